// Every writer of the program on a disk that is really full: the settings at the main window's close, Save to
// File in the Test Review, Export CSV in the Practice History, the essay autosave, a pool record, and ixo-pool import.
// A failed write is reported (the autosave excepted) and leaves the old file whole, with nothing else left beside it.
//
// As root the disk is a small tmpfs mounted for each test and filled up. Otherwise each test runs in a child
// process whose file size limit (RLIMIT_FSIZE) stops every file from growing past the free bytes, as a full
// disk would; SIGXFSZ is ignored there, so the write fails with EFBIG. A test that can do neither skips.
#include "app/autosave.h"
#include "app/clock.h"
#include "app/data_files.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "data/autosave_file.h"
#include "data/code_page.h"
#include "data/settings.h"
#include "data/topic_pool.h"
#include "test_support.h"
#include "ui/main/form1.h"
#include "ui/message_box.h"
#include "ui/review/over.h"
#include "ui/review/practice_history.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ixo;
using ixo::testing::ProgramFolderFixture;

namespace {

// A folder on a full disk. Files are put in place first (put), then the disk is filled (fill), then the body
// of the test runs on it (run).
class FullDisk
{
public:
    FullDisk()
    {
        m_path = m_dir.filePath(QStringLiteral("disk"));
        QDir().mkpath(m_path);
        if (::geteuid() == 0 &&
            ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=256k,mode=0755") == 0) {
            m_mounted = true;
            return;
        }
        // Any process may lower its own file size limit.
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            m_skipReason = "neither a tmpfs (needs root) nor a file size limit can be had here";
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(FullDisk)

    const char *skipReason() const { return m_skipReason; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(filePath(name)).path());
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Leaves `freeBytes` free: the rest of the tmpfs is taken by a filler file. Without a tmpfs the child's
    // files cannot grow past `sizeLimit` bytes instead (by default the free bytes).
    void fill(qint64 freeBytes, qint64 sizeLimit = -1)
    {
        m_free = sizeLimit >= 0 ? sizeLimit : freeBytes;
        if (!m_mounted)
            return;
        QFile filler(QDir(m_dir.path()).filePath(QStringLiteral("disk/.filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - freeBytes)));
    }

    // Names the files on the disk besides the filler.
    QStringList files(const QString &folder = {}) const
    {
        QStringList names =
            QDir(filePath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

    // The reason a write meets here, as the system words it.
    QString reason() const { return QString::fromLocal8Bit(std::strerror(m_mounted ? ENOSPC : EFBIG)); }

    // Runs `body` with the disk full: in this process on the tmpfs; in a child process under the file size
    // limit otherwise, whose failures fail the test.
    void run(const std::function<void()> &body) const
    {
        if (m_mounted) {
            body();
            return;
        }
        std::fflush(stdout);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            limitFileSize(m_free);
            body();
            std::fflush(stdout);
            ::_exit(QTest::currentTestFailed() ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the body failed on the full disk (see above)");
    }

    // Starts `process` with the disk full.
    void prepare(QProcess &process) const
    {
        if (m_mounted)
            return;
        const qint64 free = m_free;
        process.setChildProcessModifier([free] { limitFileSize(free); });
    }

private:
    static void limitFileSize(qint64 bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
    const char *m_skipReason = nullptr;
    qint64 m_free = 0;
};

#define SKIP_WITHOUT(disk)                                                                                             \
    if ((disk).skipReason())                                                                                           \
    QSKIP((disk).skipReason())

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pool(SectionKind kind, int topics)
{
    QByteArray bytes;
    for (int n = 1; n <= topics; ++n)
        bytes += EncodeRecord(kind, {std::int16_t(n), QStringLiteral("Topic %1.").arg(n), 1, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

// A program folder on the full disk: data/ with small pools and review/.
void putProgramFolder(FullDisk &disk)
{
    disk.put(QStringLiteral("data/issue.dat"), pool(SectionKind::Issue, 20));
    disk.put(QStringLiteral("data/argue.dat"), pool(SectionKind::Argument, 20));
    QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("review")));
}

} // namespace

class FullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    // The main window writes the settings when it closes: one message naming the file and the reason; the
    // settings file keeps its 30 bytes.
    void settingsAtClose()
    {
        ProgramFolderFixture fixture;
        FullDisk disk;
        SKIP_WITHOUT(disk);
        putProgramFolder(disk);
        SettingsRecord old;
        old.IssueMinutes = 45;
        old.ArgumentMinutes = 30;
        old.SafeMode = -1;
        disk.put(QStringLiteral("data/conf.dat"), old.toBytes());
        SetProgramFolderForTesting(disk.path());
        disk.fill(0);
        disk.run([&] {
            QPointer<Form1> form = qobject_cast<Form1 *>(ShowScreen(Screen::Form1));
            QVERIFY(form);
            Settings().QuickStart = -1;
            form->close();
            const QList<msg::Shown> shown = msg::TakeShownForTesting();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().text.contains(QDir::toNativeSeparators(SettingsFilePath())),
                     qPrintable(shown.first().text));
            QVERIFY2(shown.first().text.contains(disk.reason()), qPrintable(shown.first().text));
            QCOMPARE(readFile(disk.filePath(QStringLiteral("data/conf.dat"))), old.toBytes());
            QCOMPARE(disk.files(QStringLiteral("data")), (QStringList{"argue.dat", "conf.dat", "issue.dat"}));
        });
    }

    // Save to File says that the report was not saved, with the reason; an older report stays as it was.
    void reportSaveToFile()
    {
        ProgramFolderFixture fixture;
        FullDisk disk;
        SKIP_WITHOUT(disk);
        putProgramFolder(disk);
        SetCurrentDateTimeForTesting(QDateTime(QDate(2007, 8, 16), QTime(10, 0)));
        const QString name = QStringLiteral("2007-08-16 Issue12.txt");
        const QByteArray old = "an older report\r\n";
        disk.put(QStringLiteral("review/") + name, old);
        SetProgramFolderForTesting(disk.path());
        OpenDataFiles();
        State().IssueTopicNo = 12;
        State().IssueWords = 3;
        State().IssueEssay =
            QStringLiteral("My issue essay, long enough to need more room than the disk has. ").repeated(40);
        disk.fill(0);
        disk.run([&] {
            auto *window = qobject_cast<over *>(ShowTestReview(FinishTest()));
            QVERIFY(window);
            QVERIFY(testing::WaitUntilKeptShown(window));
            msg::QueueAnswerForTesting(msg::Button::Yes); // overwrite the older report
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("save")), Qt::LeftButton);
            const QList<msg::Shown> shown = msg::TakeShownForTesting();
            QCOMPARE(shown.size(), 2);
            QVERIFY2(!shown.last().text.startsWith(QStringLiteral("File saved to")), qPrintable(shown.last().text));
            QVERIFY2(shown.last().text.contains(disk.reason()), qPrintable(shown.last().text));
            QCOMPARE(readFile(disk.filePath(QStringLiteral("review/") + name)), old);
            // The practice history could not keep the test either: its folder holds nothing, not even a
            // temporary file, and the Test Review says so in its line.
            QCOMPARE(disk.files(QStringLiteral("review")), (QStringList{name, QStringLiteral("history")}));
            QCOMPARE(disk.files(QStringLiteral("review/history")), QStringList());
            auto *note = window->findChild<QLabel *>(QStringLiteral("historyNote"));
            QVERIFY(note);
            QVERIFY2(note->toolTip().contains(disk.reason()), qPrintable(note->toolTip()));
        });
    }

    // Export CSV of the Practice History says that the file was not saved, with the reason; nothing is left in the
    // review folder.
    void historyCsv()
    {
        ProgramFolderFixture fixture;
        FullDisk disk;
        SKIP_WITHOUT(disk);
        putProgramFolder(disk);
        SetProgramFolderForTesting(disk.path());
        SetCurrentDateTimeForTesting(QDateTime(QDate(2007, 8, 16), QTime(10, 0)));
        for (int test = 0; test < 20; ++test)
            QVERIFY(KeepPractice({{QDateTime(QDate(2007, 8, 15), QTime(10, test)), {12, 300, 2700}, {34, 250, 1800}},
                                  QStringLiteral("TOPIC: ISSUE12\r\n\r\nEssay.")})
                        .ok());
        disk.fill(0);
        disk.run([&] {
            OpenPracticeHistory();
            PracticeHistory *window = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *history = qobject_cast<PracticeHistory *>(w))
                    window = history;
            QVERIFY(window);
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("csv")), Qt::LeftButton);
            const QList<msg::Shown> shown = msg::TakeShownForTesting();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(
                shown.first().text.startsWith(QStringLiteral("The file Practice history 2007-08-16.csv could not")),
                qPrintable(shown.first().text));
            QVERIFY2(shown.first().text.contains(disk.reason()), qPrintable(shown.first().text));
            QCOMPARE(disk.files(QStringLiteral("review")), QStringList{QStringLiteral("history")});
        });
    }

    // The autosave says nothing and leaves the previous autosave whole.
    void autosave()
    {
        ProgramFolderFixture fixture;
        FullDisk disk;
        SKIP_WITHOUT(disk);
        putProgramFolder(disk);
        const QByteArray old = "ISSUE12 - Topic 12.\r\n\r\nThe previous essay.\r\n\r\n(date)\r\n";
        disk.put(QStringLiteral("review/autosave1.txt"), old);
        SetProgramFolderForTesting(disk.path());
        OpenDataFiles();
        State().IssueTopicNo = 12;
        Settings().SafeMode = -1;
        Settings().IssueMinutes = 45;
        State().MinutesLeft = 44;
        State().SecondsLeft = 60;
        disk.fill(0);
        disk.run([&] {
            auto *screen = qobject_cast<WritingScreen *>(ShowScreen(Screen::Pro4));
            QVERIFY(screen);
            QTest::keyClicks(screen->findChild<QPlainTextEdit *>(QStringLiteral("tin")),
                             QStringLiteral("A new essay that does not fit."));
            for (int i = 0; i < 60; ++i)
                screen->Timer1_Timer();
            QVERIFY(msg::TakeShownForTesting().isEmpty());
            QCOMPARE(readFile(disk.filePath(QStringLiteral("review/autosave1.txt"))), old);
            QCOMPARE(disk.files(QStringLiteral("review")), QStringList{QStringLiteral("autosave1.txt")});
            QVERIFY(!SaveDraft(SectionKind::Issue, 12, QStringLiteral("Topic 12."), QStringLiteral("x")).ok());
            QCOMPARE(readFile(disk.filePath(QStringLiteral("review/autosave1.txt"))), old);
            QCOMPARE(disk.files(QStringLiteral("review")), QStringList{QStringLiteral("autosave1.txt")});
        });
    }

    // A record that grows the pool file past the room on the disk is refused, and the file keeps its size;
    // a record rewritten in place needs no room.
    void poolRecordPastTheEnd()
    {
        FullDisk disk;
        SKIP_WITHOUT(disk);
        const QByteArray old = pool(SectionKind::Issue, 3);
        disk.put(QStringLiteral("issue.dat"), old);
        disk.fill(0, old.size());
        disk.run([&] {
            TopicPool topics(SectionKind::Issue);
            QVERIFY(topics.open(disk.filePath(QStringLiteral("issue.dat")), CodePage::Windows1252).ok());
            QVERIFY(topics.write(2, {2, QStringLiteral("Rewritten in place."), 4, RecordInUse}).ok());
            // Record 20 lies on a page of the tmpfs that the file does not have yet.
            const auto error = topics.write(20, {20, QStringLiteral("A topic far out."), 4, RecordInUse});
            QVERIFY(!error.ok());
            QVERIFY2(error.error().reason.contains(disk.reason()), qPrintable(error.error().reason));
            QCOMPARE(error.error().kind, FileError::Kind::Full);
            topics.close();
            QByteArray expected = old;
            expected.replace(410, 410,
                             EncodeRecord(SectionKind::Issue,
                                          {2, QStringLiteral("Rewritten in place."), 4, RecordInUse},
                                          CodePage::Windows1252));
            QCOMPARE(readFile(disk.filePath(QStringLiteral("issue.dat"))), expected);
        });
    }

    // ixo-pool import onto a full disk exits 2 with the reason and leaves the old pool whole: with no room
    // at all, and with room for part of the new pool.
    void poolImport_data()
    {
        QTest::addColumn<int>("freeBytes");
        QTest::addColumn<int>("topics");
        QTest::newRow("no room, one topic over 41 topics") << 0 << 1;
        QTest::newRow("4 KB free, 40 topics over 41 topics") << 4096 << 40;
    }
    void poolImport()
    {
        QFETCH(int, freeBytes);
        QFETCH(int, topics);
        FullDisk disk;
        SKIP_WITHOUT(disk);
        const QByteArray old = pool(SectionKind::Argument, 41);
        QCOMPARE(old.size(), 41000);
        disk.put(QStringLiteral("argue.dat"), old);
        QTemporaryDir sourceDir;
        QFile source(sourceDir.filePath(QStringLiteral("argument.txt")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        for (int n = 1; n <= topics; ++n)
            source.write(QStringLiteral("== %1\nA new topic %1.\n\n").arg(n).toUtf8());
        source.close();
        disk.fill(freeBytes);

        QProcess tool;
        disk.prepare(tool);
        tool.start(QStringLiteral(IXO_POOL_TOOL), {QStringLiteral("import"), QStringLiteral("argument"),
                                                   source.fileName(), disk.filePath(QStringLiteral("argue.dat"))});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 2, qPrintable(QString::fromLocal8Bit(tool.readAllStandardOutput()) + err));
        QVERIFY2(err.contains(disk.reason()), qPrintable(err));
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());
        QCOMPARE(readFile(disk.filePath(QStringLiteral("argue.dat"))), old);
        QCOMPARE(disk.files(), QStringList{QStringLiteral("argue.dat")});
    }
};

QTEST_MAIN(FullDiskTest)
#include "tst_full_disk.moc"
