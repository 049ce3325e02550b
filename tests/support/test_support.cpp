#include "test_support.h"

#include "app/clock.h"
#include "app/data_files.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_state.h"
#include "failing_file_calls.h"
#include "platform/display_mode.h"
#include "platform/shell.h"
#include "ui/message_box.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace ixo::testing {

namespace {

// Every test seam of the program back to its start: the real clock, random generator, display, browser and file
// calls; no message box shown; the program's state all zero.
void resetSeams()
{
    ResetProgramState();
    ScriptRandomForTesting({});
    SetCurrentDateTimeForTesting({});
    msg::AnswerForTesting(true);
    SetDisplayBackendForTesting(nullptr);
    RecordBrowserCallsForTesting(false);
    FailNextFileWrites(0);
    SetFileCallsForTesting(nullptr);
    SetPoolCodePage(CodePage::Windows1252);
}

} // namespace

ProgramFolderFixture::ProgramFolderFixture()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("review"));
    SetProgramFolderForTesting(m_dir.path());
    resetSeams();
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    // A test kept on the history's thread goes to this folder, through the file calls of this test.
    WaitForHistoryWrites();
    CloseAllWindows();
    CloseDataFiles();
    SetProgramFolderForTesting({});
    // Whatever a test put in place, also when it failed halfway, is gone before the next test.
    resetSeams();
}

QString ProgramFolderFixture::dataPath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data/") + name);
}

QString ProgramFolderFixture::reviewPath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("review/") + name);
}

void ProgramFolderFixture::writeDataFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(dataPath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray ProgramFolderFixture::readFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void CloseAllWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WritingScreen *OpenIssueWritingScreen(int topicNo, int minutes, const QString &essay)
{
    State().IssueTopicNo = static_cast<std::int16_t>(topicNo);
    State().MinutesLeft = static_cast<std::int16_t>(minutes - 1);
    State().SecondsLeft = 60;
    auto *screen = qobject_cast<WritingScreen *>(ShowScreen(Screen::Pro4));
    if (!screen)
        return nullptr;
    if (auto *timer1 = screen->findChild<QTimer *>(QStringLiteral("Timer1")))
        timer1->stop();
    if (auto *tin = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin")))
        tin->setPlainText(essay);
    return screen;
}

bool WaitUntilKeptShown(QWidget *review)
{
    const auto *window = qobject_cast<over *>(review);
    return window && QTest::qWaitFor([&] { return window->keptShown(); });
}

} // namespace ixo::testing
