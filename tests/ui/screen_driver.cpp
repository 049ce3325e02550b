// ixo_screen_driver: opens one screen of the practice test in a program folder and leaves it open, so that it can
// be looked at, or photographed, at any display scale (QT_SCALE_FACTOR); scripts/scaled_screenshots.sh uses it.
//
// Usage: ixo_screen_driver PROGRAM_FOLDER VIEW
//   VIEW  pro3                   the Issue topic selection, topics 1 and 123
//         pro4                   the Issue writing screen with a few lines of an essay
//         pro4-exit-section      the same with its Exit Section panel open
//         pro6-more-directions   the Section 2 directions with their More Directions box
// The folder must hold data/issue.dat. Runs until it is killed.
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "test_support.h"
#include "ui/screens.h"
#include "ui/test/directions_screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

using namespace ixo;

namespace {

const QString Essay = QStringLiteral(
    "A habit is tested only when it becomes inconvenient. Anyone can keep a promise that costs nothing; the "
    "character of a person shows in the promise kept on a tired evening, when breaking it would go unnoticed.\n\n"
    "Consider the student who rehearses an essay every week under a real clock.");

// The clock stands still: every picture of the same view is the same.
WritingScreen *openIssueSection()
{
    return testing::OpenIssueWritingScreen(1, 45, Essay);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QStringList views{QStringLiteral("pro3"), QStringLiteral("pro4"), QStringLiteral("pro4-exit-section"),
                            QStringLiteral("pro6-more-directions")};
    if (args.size() != 3 || !views.contains(args.at(2))) {
        std::fputs("Usage: ixo_screen_driver PROGRAM_FOLDER pro3|pro4|pro4-exit-section|pro6-more-directions\n",
                   stderr);
        return 2;
    }
    const QString view = args.at(2);

    SetProgramFolderForTesting(args.at(1));
    SetPoolCodePage(CodePage::Windows1252);
    OpenDataFiles();
    Settings().IssueMinutes = 45;
    Settings().ArgumentMinutes = 30;

    if (view == QLatin1String("pro3")) {
        State().IssueTopicNo = 1;
        State().MinutesLeft = 44;
        State().SecondsLeft = 60;
        ScriptRandomForTesting({0.5}); // the second topic: 123 of 244
        if (!ShowScreen(Screen::Pro3))
            return 3;
    } else if (view == QLatin1String("pro6-more-directions")) {
        auto *screen = qobject_cast<DismissibleDirections *>(ShowScreen(Screen::Pro6));
        if (!screen)
            return 3;
        screen->dismiss_Click();
    } else {
        WritingScreen *screen = openIssueSection();
        if (!screen)
            return 3;
        if (view == QLatin1String("pro4-exit-section"))
            screen->squit_Click();
    }
    return QApplication::exec();
}
