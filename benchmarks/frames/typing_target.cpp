// ixo_typing_target: the Issue writing screen of the program with a long essay in its box, for the typing
// measurement of the frame benchmarks (measure_frames.py types into it through a real X server). Word Count is
// on and counts as the candidate types (Auto); the one-second clock stands still, so that nothing but the typing
// changes the screen, and nothing is saved while it runs.
//
// Usage: ixo_typing_target PROGRAM_FOLDER ESSAY   (ESSAY: words:N or chars:N; the folder holds data/issue.dat)
// Runs until it is killed.
#include "app/clock.h"
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "essay_text.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

using namespace ixo;

int main(int argc, char **argv)
{
    ReadLocalTimeZoneOnce(); // as the program does at its start
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("Usage: ixo_typing_target PROGRAM_FOLDER words:N|chars:N\n", stderr);
        return 2;
    }
    SetProgramFolderForTesting(args.at(1));
    SetPoolCodePage(CodePageForLocale(QLocale::system()));
    OpenDataFiles();
    SettingsRecord &settings = Settings();
    settings.IssueMinutes = 45;
    settings.setWordCount(true);
    settings.setShowWordsAuto(true);
    State().IssueTopicNo = 12;
    State().MinutesLeft = 44;
    State().SecondsLeft = 60;
    auto *screen = qobject_cast<WritingScreen *>(ShowScreen(Screen::Pro4));
    if (!screen)
        return 3;
    screen->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    auto *box = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
    box->setPlainText(bench::EssayNamed(args.at(2)));
    box->moveCursor(QTextCursor::End);
    box->setFocus();
    return QApplication::exec();
}
