// The practice history as the program keeps it, without a window: the test just finished from the test state,
// keeping a test (free names, failures), the order of the list, deleting an entry.
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "failing_file_calls.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <chrono>
#include <cstring>
#include <thread>

Q_DECLARE_METATYPE(ixo::testing::FileFault)

using namespace ixo;
using ixo::testing::ProgramFolderFixture;

namespace {

const QDateTime Ended(QDate(2007, 8, 16), QTime(14, 5, 9), QTimeZone(2 * 3600));

PracticeRecord record(const QDateTime &ended, PracticeSection issue, PracticeSection argument,
                      const QString &report = QStringLiteral("TOPIC: ISSUE12 - A topic.\r\n\r\nAn essay."))
{
    return {{ended, issue, argument}, report};
}

void writeHistoryFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(HistoryFolder());
    QFile file(QDir(HistoryFolder()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readHistoryFile(const QString &name)
{
    QFile file(QDir(HistoryFolder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList historyNames()
{
    return QDir(HistoryFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// File calls whose fsync takes a while, as on a slow disk; in place while the object lives.
class SlowSync final : public FileCalls
{
public:
    SlowSync() { SetFileCallsForTesting(this); }
    ~SlowSync() override { SetFileCallsForTesting(nullptr); }
    int sync(int fd) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return FileCalls::sync(fd);
    }
};

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    // The test just finished, from the test state: a section is taken when it has a topic and words or time.
    void fromState_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<PracticeSection>("section");
        QTest::newRow("written") << 34 << 4 << 1799 << PracticeSection{34, 4, 1799};
        QTest::newRow("time without words") << 34 << 0 << 120 << PracticeSection{34, 0, 120};
        QTest::newRow("words without a second") << 34 << 2 << 0 << PracticeSection{34, 2, 0};
        QTest::newRow("skipped: no topic, whatever an earlier test left") << 0 << 99 << 60 << PracticeSection{};
        QTest::newRow("chosen at START, never reached") << 34 << 0 << 0 << PracticeSection{};
    }
    void fromState()
    {
        QFETCH(int, topic);
        QFETCH(int, words);
        QFETCH(int, seconds);
        QFETCH(PracticeSection, section);
        TestState state;
        state.IssueTopicNo = 12;
        state.IssueWords = 3;
        state.IssueElapsed = 60;
        state.ArgumentTopicNo = std::int16_t(topic);
        state.ArgumentWords = words;
        state.ArgumentElapsed = seconds;
        const PracticeRecord r = PracticeFromState(state, Ended, QStringLiteral("text"));
        QCOMPARE(r.header.ended, Ended);
        QCOMPARE(r.header.issue, (PracticeSection{12, 3, 60}));
        QCOMPARE(r.header.argument, section);
        QCOMPARE(r.report, QStringLiteral("text"));
    }

    void keepFindsAFreeName()
    {
        ProgramFolderFixture fixture;
        QVERIFY(!QFileInfo::exists(HistoryFolder()));
        const PracticeRecord first = record(Ended, {12, 3, 60}, {});
        const PracticeRecord second = record(Ended, {}, {34, 4, 70});
        QVERIFY(KeepPractice(first).ok()); // the folder is created
        QVERIFY(KeepPractice(second).ok());
        // A dangling link holds its name as well: the third test goes past it.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/ixo-history-target"),
                            QDir(HistoryFolder()).filePath("2007-08-16 14-05-09 (3).txt")));
        QVERIFY(KeepPractice(first).ok());
        QCOMPARE(historyNames(), (QStringList{"2007-08-16 14-05-09 (2).txt", "2007-08-16 14-05-09 (3).txt",
                                              "2007-08-16 14-05-09 (4).txt", "2007-08-16 14-05-09.txt"}));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09.txt"), HistoryFileBytes(first));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09 (2).txt"), HistoryFileBytes(second));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09 (4).txt"), HistoryFileBytes(first));
    }

    // Two writers that end a test in the same second on a slow disk (another copy of the program, another user's
    // in a shared folder): while each waits for its file to reach the disk, both have chosen the same free name.
    // Each must still find its own test kept, under a name of its own.
    void twoWritersInTheSameSecond()
    {
        ProgramFolderFixture fixture;
        const PracticeRecord first = record(Ended, {12, 3, 60}, {}, QStringLiteral("The first candidate's essay."));
        const PracticeRecord second = record(Ended, {}, {34, 4, 70}, QStringLiteral("The second candidate's essay."));
        std::optional<FileResult<void>> keptFirst;
        std::optional<FileResult<void>> keptSecond;
        {
            const SlowSync slow;
            std::thread other([&] { keptFirst = KeepPractice(first); });
            keptSecond = KeepPractice(second);
            other.join();
        }
        QVERIFY(keptFirst->ok());
        QVERIFY(keptSecond->ok());
        const QStringList names = historyNames();
        QCOMPARE(names, (QStringList{"2007-08-16 14-05-09 (2).txt", "2007-08-16 14-05-09.txt"}));
        const QSet<QByteArray> kept{readHistoryFile(names[0]), readHistoryFile(names[1])};
        QCOMPARE(kept, (QSet<QByteArray>{HistoryFileBytes(first), HistoryFileBytes(second)}));
        for (const QString &name : names)
            QCOMPARE(QFileInfo(QDir(HistoryFolder()).filePath(name)).permissions() & 0x0077, QFile::Permissions());
    }

    void keepFails_data()
    {
        QTest::addColumn<QString>("blocker"); // what stands in the way
        QTest::addColumn<QString>("reason");  // a part of the reason given
        QTest::newRow("the disk is full") << ""
                                          << "No space left on device";
        QTest::newRow("review is a file") << "review"
                                          << "review/history";
        QTest::newRow("review/history is a file") << "review/history"
                                                  << "review/history";
    }
    void keepFails()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        ProgramFolderFixture fixture;
        if (blocker.isEmpty()) {
            testing::FailNextFileWrites(1);
        } else {
            QDir(fixture.path()).rmdir(QStringLiteral("review"));
            QDir(fixture.path()).mkpath(QFileInfo(blocker).path());
            QFile file(QDir(fixture.path()).filePath(blocker));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("in the way");
        }
        const auto error = KeepPractice(record(Ended, {12, 3, 60}, {}));
        testing::FailNextFileWrites(0);
        QVERIFY(!error.ok());
        QVERIFY2(error.error().reason.contains(reason), qPrintable(error.error().reason));
        // Nothing kept, nothing else changed.
        QVERIFY(historyNames().isEmpty());
        if (!blocker.isEmpty())
            QCOMPARE(fixture.readFile(QDir(fixture.path()).filePath(blocker)), QByteArray("in the way"));
    }

    // Every way a write can fail: the test is not kept, the tests kept before stay whole, and nothing is left
    // beside them; the next test is kept again.
    void failedWriteKeepsTheHistoryAsItWas_data()
    {
        QTest::addColumn<testing::FileFault>("fault");
        QTest::newRow("short write") << testing::FileFault::ShortWrite;
        QTest::newRow("write fails") << testing::FileFault::WriteFails;
        QTest::newRow("flush fails") << testing::FileFault::SyncFails;
        QTest::newRow("close fails") << testing::FileFault::CloseFails;
        QTest::newRow("rename fails") << testing::FileFault::RenameFails;
    }
    void failedWriteKeepsTheHistoryAsItWas()
    {
        QFETCH(testing::FileFault, fault);
        ProgramFolderFixture fixture;
        const PracticeRecord earlier = record(Ended.addSecs(-3600), {12, 3, 60}, {});
        QVERIFY(KeepPractice(earlier).ok());
        const QStringList before = historyNames();
        std::optional<FileResult<void>> kept;
        {
            const testing::FailingFileCalls calls(fault);
            kept = KeepPractice(record(Ended, {13, 5, 90}, {}));
        }
        QVERIFY(!kept->ok());
        QCOMPARE(kept->error(), FileError::fromErrno(testing::FaultErrno(fault)));
        QCOMPARE(historyNames(), before);
        QCOMPARE(readHistoryFile(before.first()), HistoryFileBytes(earlier));
        QVERIFY(KeepPractice(record(Ended, {13, 5, 90}, {})).ok());
        QCOMPARE(historyNames().size(), 2);
    }

    void missingFolderIsAnEmptyHistory()
    {
        ProgramFolderFixture fixture;
        QVERIFY(ListHistory().isEmpty());
        QVERIFY(QDir(fixture.path()).rmdir(QStringLiteral("review")));
        QVERIFY(ListHistory().isEmpty());
        QVERIFY(!QFileInfo::exists(HistoryFolder())); // looking creates nothing
    }

    // Newest first by the end in the header; several tests of one second by their number; a file that cannot
    // be read in the place its name gives, and after every test when its name gives no time.
    void order()
    {
        ProgramFolderFixture fixture;
        const QDateTime later = Ended.addSecs(60);
        QVERIFY(KeepPractice(record(Ended, {1, 1, 1}, {})).ok());
        for (int i = 0; i < 10; ++i)
            QVERIFY(KeepPractice(record(later, {2, 1, 1}, {})).ok());
        QVERIFY(KeepPractice(record(Ended.addDays(-1), {3, 1, 1}, {})).ok());
        // Named as a local time between the first and the later test, and no report.
        const QString between = Ended.addSecs(30).toLocalTime().toString("yyyy-MM-dd HH-mm-ss") + ".txt";
        writeHistoryFile(between, "damaged");
        writeHistoryFile("notes.txt", "mine");

        QStringList names;
        for (const HistoryEntry &entry : ListHistory())
            names << entry.fileName;
        QCOMPARE(names, (QStringList{"2007-08-16 14-06-09 (10).txt", "2007-08-16 14-06-09 (9).txt",
                                     "2007-08-16 14-06-09 (8).txt", "2007-08-16 14-06-09 (7).txt",
                                     "2007-08-16 14-06-09 (6).txt", "2007-08-16 14-06-09 (5).txt",
                                     "2007-08-16 14-06-09 (4).txt", "2007-08-16 14-06-09 (3).txt",
                                     "2007-08-16 14-06-09 (2).txt", "2007-08-16 14-06-09.txt", between,
                                     "2007-08-16 14-05-09.txt", "2007-08-15 14-05-09.txt", "notes.txt"}));
    }

    // The list opens each file once and keeps the report from that read.
    void eachFileReadOnce()
    {
        ProgramFolderFixture fixture;
        for (int i = 0; i < 25; ++i)
            QVERIFY(KeepPractice(record(Ended.addSecs(i), {12, i, 60}, {}, QStringLiteral("report %1").arg(i))).ok());
        QDir(HistoryFolder()).mkdir(QStringLiteral("a folder")); // never opened
        const std::int64_t before = HistoryFileReadsForTesting();
        const QList<HistoryEntry> entries = ListHistory();
        QCOMPARE(HistoryFileReadsForTesting() - before, 25);
        QCOMPARE(entries.size(), 26);
        QCOMPARE(entries.first().report(), QStringLiteral("report 24"));
    }

    void deleteEntry()
    {
        ProgramFolderFixture fixture;
        QVERIFY(KeepPractice(record(Ended, {12, 3, 60}, {})).ok());
        QDir(HistoryFolder()).mkpath(QStringLiteral("full/inside"));
        QVERIFY(DeleteHistoryEntry("2007-08-16 14-05-09.txt").ok());
        QVERIFY(!DeleteHistoryEntry("2007-08-16 14-05-09.txt").ok()); // already gone
        QVERIFY(!DeleteHistoryEntry("full").ok());                    // a folder with something in it stays
        QVERIFY(QFileInfo::exists(QDir(HistoryFolder()).filePath("full/inside")));
        QVERIFY(!DeleteHistoryEntry("../history").ok()); // only names within the folder
        QVERIFY(!DeleteHistoryEntry("..").ok());
        QVERIFY(QFileInfo(HistoryFolder()).isDir());
        QCOMPARE(DeleteHistoryEntry("full/inside").error().reason,
                 QString("full/inside is no entry of the history folder"));
    }
};

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
