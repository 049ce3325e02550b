#include "test_support.h"

#include "app/clock.h"
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_state.h"
#include "ui/message_box.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

namespace ixo::testing {

ProgramFolderFixture::ProgramFolderFixture()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("review"));
    SetProgramFolderForTesting(m_dir.path());
    SetPoolCodePage(CodePage::Windows1252);
    ResetProgramState();
    ScriptRandomForTesting({});
    SetCurrentDateTimeForTesting({});
    msg::AnswerForTesting(true);
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    CloseAllWindows();
    CloseDataFiles();
    SetProgramFolderForTesting({});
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

} // namespace ixo::testing
