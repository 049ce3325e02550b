// ixo_backdrop_driver: Full Screen on the display the driver is started on, driven through the program's own
// windows and handlers, for displays that nothing outside can send input to (a Wayland compositor).
//
// Usage: ixo_backdrop_driver PROGRAM_FOLDER
// Opens the main window of the program folder, sets up a practice test with Issue topic 12, Argument topic 34,
// Quick Start and Full Screen, presses START and reports what the screen shows, one line:
//   started fullscreen=WAY backdrop=SHOWN exposed=E state=S size=WxH screen=WxH on=NAME centred=C dpr=R
// then confirms Quit Test on the writing screen and reports again:
//   review shown=V window=W backdrop=SHOWN
// and ends with status 0 (1 when a window did not appear in time).
#include "app/data_files.h"
#include "app/full_screen.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "platform/display_mode.h"
#include "ui/screens.h"
#include "ui/test/backdrop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdio>

using namespace ixo;

namespace {

template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!found) {
        std::fprintf(stderr, "ixo_backdrop_driver: no control %s\n", name);
        std::exit(1);
    }
    return found;
}

void click(QWidget *window, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

// Without a keyboard on the compositor's seat, Qt's Wayland text input must not see key events: the text is set
// as a paste would set it.
void typeInto(QWidget *form, const char *name, const QString &text)
{
    child<QLineEdit>(form, name)->setText(text);
}

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("Usage: ixo_backdrop_driver PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    InstallDisplayRestoreOnExit();
    SetProgramFolderForTesting(args.at(1));
    SetPoolCodePage(CodePageForLocale(QLocale::system()));

    QWidget *form = ShowScreen(Screen::Form1);
    if (!QTest::qWaitForWindowExposed(form, 10000)) {
        std::fputs("ixo_backdrop_driver: the main window was not shown\n", stderr);
        return 1;
    }
    typeInto(form, "iss", QStringLiteral("12"));
    typeInto(form, "arg", QStringLiteral("34"));
    // Checked from code, which reacts as a click does, whatever the settings file of an earlier run holds.
    child<QAbstractButton>(form, "op_quick")->setChecked(true);
    child<QAbstractButton>(form, "op_full")->setChecked(true);
    click(form, "start");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget *backdrop = CurrentBackdrop();
    const bool exposed = backdrop && QTest::qWaitForWindowExposed(backdrop, 10000);
    // The compositor answers the full-screen request with a configure event: wait for the screen's size.
    QWidget *on = nullptr;
    QRect screen;
    if (backdrop) {
        screen = backdrop->screen()->geometry();
        (void)QTest::qWaitFor([&] { return backdrop->size() == screen.size(); }, 10000);
        on = backdrop->findChild<QWidget *>(QStringLiteral("pro4"), Qt::FindDirectChildrenOnly);
    }
    std::printf("started fullscreen=%s backdrop=%s exposed=%s state=%s size=%dx%d screen=%dx%d on=%s centred=%s "
                "dpr=%g\n",
                TestScreensOnBackdrop() ? "backdrop" : "other", yesNo(backdrop && backdrop->isVisible()),
                yesNo(exposed), backdrop && backdrop->isFullScreen() ? "fullscreen" : "normal",
                backdrop ? backdrop->width() : 0, backdrop ? backdrop->height() : 0, screen.width(), screen.height(),
                on ? qPrintable(on->objectName()) : "nothing",
                yesNo(on && backdrop && on->geometry().center() == backdrop->rect().center()),
                backdrop ? backdrop->devicePixelRatioF() : 0.0);
    std::fflush(stdout);
    if (!on)
        return 1;

    click(on, "tquit");
    click(on, "Image3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *review = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("over") && window->isVisible())
            review = window;
    const bool reviewShown = review && QTest::qWaitForWindowExposed(review, 10000);
    std::printf("review shown=%s window=%s backdrop=%s\n", yesNo(reviewShown), yesNo(review && review->isWindow()),
                yesNo(CurrentBackdrop() != nullptr));
    std::fflush(stdout);
    return reviewShown ? 0 : 1;
}
