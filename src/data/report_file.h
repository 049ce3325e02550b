#pragma once

#include <QByteArray>
#include <QString>

namespace ixo {

// What a saved report file holds: the box text with every line break as CR LF, then CR LF, in UTF-8.
QByteArray ReportFileBytes(const QString &boxText);

} // namespace ixo
