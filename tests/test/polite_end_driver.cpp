// ixo_polite_end_driver: runs one screen of a practice test in a program folder, with the program's own
// handling of the ways out installed as the program's start installs it, and waits to be ended by a signal.
//
// Usage: ixo_polite_end_driver PROGRAM_FOLDER SCREEN SAFE_MODE
//   SCREEN: pro4, pro7 (the writing screens, with an essay typed in), pro4-quit (the Quit Test panel open
//   over the essay), pro4-ended (Exit Section confirmed: the section is over), pro4-backdrop (Full Screen on a
//   display that refuses the switch: the writing screen stands on the backdrop), over (the Test Review) or
//   form1 (the main window, its language changed to Chinese from the menu); over-held (the Test Review, its test
//   still being kept in the history when the signal comes) or over-quit (the same, its Quit clicked at once: the
//   driver ends by itself).
//   SAFE_MODE: on or off.
// The folder must hold data/issue.dat and data/argue.dat. Prints "ready backdrop=shown" (or "=none") once the
// screen is up; then runs until it is ended, and prints "ended backdrop=shown" (or "=none") as the very last
// thing the program does before it ends.
#include "app/data_files.h"
#include "app/full_screen.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "display_scripted.h"
#include "platform/display_mode.h"
#include "platform/polite_end.h"
#include "polite_end_essay.h"
#include "ui/main/form1.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "ui/test/backdrop.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace ixo;

namespace {

void sayBackdrop(const char *when)
{
    const QWidget *backdrop = CurrentBackdrop();
    std::printf("%s backdrop=%s\n", when, backdrop && backdrop->isVisible() ? "shown" : "none");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("Usage: ixo_polite_end_driver PROGRAM_FOLDER SCREEN SAFE_MODE\n", stderr);
        return 2;
    }
    // Registered before the program's own handling, so that it runs after all of it.
    const PoliteEndAction sayAtTheEnd([] { sayBackdrop("ended"); });
    InstallDisplayRestoreOnExit();
    SetProgramFolderForTesting(args.at(1));
    SetPoolCodePage(CodePage::Windows1252);
    OpenDataFiles();
    const QString screenName = args.at(2);
    Settings().SafeMode = args.at(3) == QLatin1String("on") ? -1 : 0;
    Settings().IssueMinutes = 45;
    Settings().ArgumentMinutes = 30;
    State().IssueTopicNo = politetest::IssueTopicNo;
    State().ArgumentTopicNo = politetest::ArgumentTopicNo;
    State().MinutesLeft = 44;
    State().SecondsLeft = 60;

    if (screenName.endsWith(QLatin1String("-backdrop"))) {
        ScriptedDisplayBackend &display = UseScriptedDisplay({1024, 768, 60}, {{640, 480, 60}});
        display.refuseSwitches(true);
        Settings().setFullScreen(true);
        if (EnterFullScreen() != FullScreenWay::Backdrop) {
            std::fputs("ixo_polite_end_driver: Full Screen did not take the backdrop\n", stderr);
            return 3;
        }
    }
    // The history's writer held until the end begins, and busy a while longer then: the test is still being kept
    // when the program is asked to end.
    QSemaphore endBegun;
    std::optional<PoliteEndAction> releaseAtTheSignal;
    if (screenName == QLatin1String("over")) {
        ShowTestReview(FinishTest());
    } else if (screenName.startsWith(QLatin1String("over-"))) {
        StartHistoryWrite([&endBegun] {
            endBegun.acquire();
            QThread::msleep(300);
        });
        over *review = ShowTestReview(FinishTest());
        if (screenName == QLatin1String("over-quit")) {
            QTimer::singleShot(0, review, [review, &endBegun] {
                endBegun.release();
                review->quit_Click();
            });
        } else {
            // Registered last, so it runs first of the polite end's actions.
            releaseAtTheSignal.emplace([&endBegun] { endBegun.release(); });
        }
    } else if (screenName == QLatin1String("form1")) {
        auto *form = qobject_cast<Form1 *>(ShowScreen(Screen::Form1));
        if (!form) {
            std::fputs("ixo_polite_end_driver: the main window is missing\n", stderr);
            return 3;
        }
        form->m_s_lan_c_Click();
    } else {
        const bool issue = screenName.startsWith(QLatin1String("pro4"));
        auto *screen = qobject_cast<WritingScreen *>(ShowScreen(issue ? Screen::Pro4 : Screen::Pro7));
        auto *tin = screen ? screen->findChild<QPlainTextEdit *>(QStringLiteral("tin")) : nullptr;
        if (!tin) {
            std::fputs("ixo_polite_end_driver: the writing screen or its essay box is missing\n", stderr);
            return 3;
        }
        tin->insertPlainText(politetest::Essay);
        if (screenName.endsWith(QLatin1String("-quit")))
            screen->tquit_Click();
        if (screenName.endsWith(QLatin1String("-ended"))) {
            screen->squit_Click();
            screen->Image2_Click();
            tin->setEnabled(true);
            tin->insertPlainText(QStringLiteral(" after the end")); // never saved: the section is over
        }
    }
    sayBackdrop("ready");
    return QApplication::exec();
}
