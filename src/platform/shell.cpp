/*
 * Opens addresses in the default browser through Qt, keeping the latest one in a static record
 * that tests read after switching the real opening off.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace ixo {

namespace {
struct BrowserHooks
{
    bool testMode = false;
    QString last;
};
BrowserHooks &hooks()
{
    static BrowserHooks h;
    return h;
}
} // namespace

void OpenInBrowser(const QString &address)
{
    hooks().last = address;
    if (!hooks().testMode)
        QDesktopServices::openUrl(QUrl(address));
}

void RecordBrowserCallsForTesting(bool on)
{
    hooks().testMode = on;
    // Cleared on each switch, so a test sees only the addresses given after it.
    hooks().last.clear();
}

QString LastOpenedAddressForTesting()
{
    return hooks().last;
}

} // namespace ixo
