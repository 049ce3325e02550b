// ixo_backdrop_driver: Full Screen on the display the driver is started on, driven through the program's own
// windows and handlers, for displays that nothing outside can send input to (a Wayland compositor).
//
// Usage: ixo_backdrop_driver PROGRAM_FOLDER [--refusing-display] [--wait-for-typing]
// Opens the main window of the program folder, sets up a practice test with Issue topic 12, Argument topic 34,
// Quick Start and Full Screen, presses START and reports what the screen shows, one line:
//   started fullscreen=WAY backdrop=SHOWN exposed=E state=S size=WxH screen=WxH on=NAME centred=C dpr=R
// then confirms Quit Test on the writing screen and reports again:
//   review shown=V window=W backdrop=SHOWN
// and ends with status 0 (1 when a window did not appear in time).
//   --refusing-display   a display that lists 640 by 480 and refuses the switch, as XWayland does (for an X
//                        server, where the real display would switch or say that it has no such mode)
//   --wait-for-typing    after "started", waits for a line on standard input (the essay was typed from outside)
//                        and reports "essay focus=NAME text=TEXT" before Quit Test
#include "app/data_files.h"
#include "app/full_screen.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "display_scripted.h"
#include "platform/display_mode.h"
#include "ui/screens.h"
#include "ui/test/backdrop.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;

namespace {
// Without a keyboard on the compositor's seat, Qt's Wayland text input must not see key events: the text is set
// as a paste would set it.
void typeInto(QWidget *form, const char *name, const QString &text)
{
    Child<QLineEdit>(form, name)->setText(text);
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
    if (args.size() < 2) {
        std::fputs("Usage: ixo_backdrop_driver PROGRAM_FOLDER [--refusing-display] [--wait-for-typing]\n", stderr);
        return 2;
    }
    if (args.contains(QStringLiteral("--refusing-display")))
        UseScriptedDisplay({0, 0, 60}, {{640, 480, 60}}).refuseSwitches(true);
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
    Child<QAbstractButton>(form, "op_quick")->setChecked(true);
    Child<QAbstractButton>(form, "op_full")->setChecked(true);
    Click(form, "start");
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

    if (args.contains(QStringLiteral("--wait-for-typing"))) {
        bool typed = false;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
            char buffer[64];
            typed = ::read(STDIN_FILENO, buffer, sizeof buffer) >= 0;
            input.setEnabled(false);
        });
        (void)QTest::qWaitFor([&] { return typed; }, 60000);
        const QWidget *focus = QApplication::focusWidget();
        std::printf("essay focus=%s text=%s\n", focus ? qPrintable(focus->objectName()) : "none",
                    qPrintable(Child<QPlainTextEdit>(on, "tin")->toPlainText()));
        std::fflush(stdout);
    }

    Click(on, "tquit");
    Click(on, "Image3");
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
