#pragma once

#include <QString>

namespace ixo {

// Opens an address in the default web browser; the outcome is not reported.
void OpenInBrowser(const QString &address);

// Test seam: when on, addresses are recorded instead of opened.
void RecordBrowserCallsForTesting(bool on);
QString LastOpenedAddressForTesting();

} // namespace ixo
