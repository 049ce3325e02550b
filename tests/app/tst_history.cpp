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
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

Q_DECLARE_METATYPE(ixo::testing::FileFault)
Q_DECLARE_METATYPE(ixo::HistoryProblem)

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

// The listed entry whose name has these bytes; an entry of that name, as if listed, when none is.
HistoryEntry listed(const QByteArray &nativeName)
{
    for (const HistoryEntry &entry : ListHistory())
        if (entry.nativeName == nativeName)
            return entry;
    HistoryEntry entry;
    entry.nativeName = nativeName;
    entry.fileName = QFile::decodeName(nativeName);
    return entry;
}

// Writes a file under a name given by its bytes, which need not be UTF-8.
void writeNative(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    FILE *file = std::fopen(path.constData(), "wb");
    QVERIFY(file);
    QCOMPARE(std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file), size_t(bytes.size()));
    QCOMPARE(std::fclose(file), 0);
}

bool existsNative(const QString &folder, const QByteArray &name)
{
    struct stat info = {};
    return ::lstat((QFile::encodeName(folder) + '/' + name).constData(), &info) == 0;
}

void makeOld(const QString &folder, const QByteArray &name)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, (QFile::encodeName(folder) + '/' + name).constData(), times, AT_SYMLINK_NOFOLLOW),
             0);
}

QByteArray header(const QByteArray &issue, const QByteArray &argument = "argument none")
{
    return "IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n" + issue + "\r\n" + argument + "\r\n\r\n";
}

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
        ReviewReport report;
        report.text = QStringLiteral("text");
        const PracticeRecord r = PracticeFromState(state, Ended, report);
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

    // A rating replaces the file under its name with the rating line changed and every other byte as it was; a
    // file of the first version becomes one of this version with its report as it was; what cannot be rated
    // fails with the file unchanged.
    void ratingKeptInTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<int>("rating");       // -1: none
        QTest::addColumn<QByteArray>("after"); // empty: refused, the file unchanged
        const QByteArray version2 = HistoryFileBytes(record(Ended, {12, 3, 60}, {34, 2, 30}));
        const QByteArray report = "TOPIC: ISSUE12 - A topic.\r\n\r\nAn essay.";
        QTest::newRow("Issue rated") << version2 << false << 9
                                     << QByteArray(version2).replace("issue rating none", "issue rating 9");
        QTest::newRow("Argument rated 0")
            << version2 << true << 0 << QByteArray(version2).replace("argument rating none", "argument rating 0");
        QTest::newRow("rated 6") << version2 << false << 12
                                 << QByteArray(version2).replace("issue rating none", "issue rating 12");
        const QByteArray rated = QByteArray(version2).replace("issue rating none", "issue rating 9");
        QTest::newRow("rating taken away") << rated << false << -1 << version2;
        QTest::newRow("line breaks of an editor stay")
            << QByteArray(version2).replace("\r\n", "\n") << false << 3
            << QByteArray(version2).replace("\r\n", "\n").replace("issue rating none", "issue rating 3");
        const QByteArray version1 = "IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n"
                                    "issue topic 12 words 3 seconds 60\r\nargument none\r\n\r\n" +
                                    report;
        QByteArray upgraded = HistoryFileBytes(record(Ended, {12, 3, 60}, {}));
        upgraded.replace("issue rating none", "issue rating 5");
        QTest::newRow("a file of the first version") << version1 << false << 5 << upgraded;
        QTest::newRow("the first version, its report kept byte for byte, lone LF and all")
            << version1 + "\nmore" << false << 5 << upgraded + "\nmore";
        QTest::newRow("a section not taken")
            << HistoryFileBytes(record(Ended, {12, 3, 60}, {})) << true << 4 << QByteArray();
        QTest::newRow("beyond 6") << version2 << false << 13 << QByteArray();
        QTest::newRow("below 0") << version2 << false << -2 << QByteArray();
        QTest::newRow("not a kept test") << QByteArray("Dear diary") << false << 4 << QByteArray();
        QTest::newRow("a later version") << QByteArray("IXO practice history 3\r\n") << false << 4 << QByteArray();
    }
    void ratingKeptInTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, argument);
        QFETCH(int, rating);
        QFETCH(QByteArray, after);
        ProgramFolderFixture fixture;
        writeHistoryFile(QStringLiteral("2007-08-16 14-05-09.txt"), before);
        const HistoryEntry entry = listed("2007-08-16 14-05-09.txt");
        const auto rated = RateKeptTest(entry, argument ? SectionKind::Argument : SectionKind::Issue,
                                        rating == -1 ? std::nullopt : std::optional(std::int8_t(rating)));
        QCOMPARE(rated.ok(), !after.isEmpty());
        QCOMPARE(readHistoryFile(QStringLiteral("2007-08-16 14-05-09.txt")), after.isEmpty() ? before : after);
        QCOMPARE(historyNames(), QStringList{QStringLiteral("2007-08-16 14-05-09.txt")});
        if (rated.ok()) {
            const PracticeSection &section = argument ? listed("2007-08-16 14-05-09.txt").header.argument
                                                      : listed("2007-08-16 14-05-09.txt").header.issue;
            QCOMPARE(section.ratingHalfPoints, rating == -1 ? std::nullopt : std::optional(std::int8_t(rating)));
        } else {
            QVERIFY(!rated.error().reason.isEmpty());
        }
    }

    // A rating whose write fails says why and leaves the file as it was, nothing beside it.
    void failedRatingKeepsTheFile()
    {
        ProgramFolderFixture fixture;
        const QByteArray bytes = HistoryFileBytes(record(Ended, {12, 3, 60}, {}));
        writeHistoryFile(QStringLiteral("2007-08-16 14-05-09.txt"), bytes);
        const HistoryEntry entry = listed("2007-08-16 14-05-09.txt");
        testing::FailNextFileWrites(1);
        const auto rated = RateKeptTest(entry, SectionKind::Issue, std::int8_t(8));
        testing::FailNextFileWrites(0);
        QVERIFY(!rated.ok());
        QVERIFY2(rated.error().reason.contains(QStringLiteral("No space left on device")),
                 qPrintable(rated.error().reason));
        QCOMPARE(readHistoryFile(QStringLiteral("2007-08-16 14-05-09.txt")), bytes);
        QCOMPARE(historyNames(), QStringList{QStringLiteral("2007-08-16 14-05-09.txt")});
    }

    // The kept test of a test just finished is found once its file is written, among the tests of that second,
    // by the clock's moment with its milliseconds, which the file does not keep.
    void keptTestFoundByItsMomentAndReport()
    {
        ProgramFolderFixture fixture;
        const QDateTime Ended = ::Ended.addMSecs(250);
        QCOMPARE(FindKeptTest(Ended, QStringLiteral("mine")), std::nullopt);
        QVERIFY(KeepPractice(record(Ended, {12, 3, 60}, {}, QStringLiteral("another\r\n"))).ok());
        QCOMPARE(FindKeptTest(Ended, QStringLiteral("mine")), std::nullopt);
        QVERIFY(KeepPractice(record(Ended, {12, 3, 60}, {}, QStringLiteral("mine\n"))).ok());
        const std::optional<HistoryEntry> found = FindKeptTest(Ended, QStringLiteral("mine\n"));
        QVERIFY(found.has_value());
        QCOMPARE(found->fileName, QStringLiteral("2007-08-16 14-05-09 (2).txt"));
        QCOMPARE(FindKeptTest(Ended.addSecs(1), QStringLiteral("mine\n")), std::nullopt);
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

    // The list opens each file once and reads its header only; a report is read when asked for.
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
        QCOMPARE(entries.first().header.issue, (PracticeSection{12, 24, 60}));
        QCOMPARE(ReadKeptTest(entries.first()).text, QStringLiteral("report 24"));
        QCOMPARE(HistoryFileReadsForTesting() - before, 26);
    }

    void deleteEntry()
    {
        ProgramFolderFixture fixture;
        QVERIFY(KeepPractice(record(Ended, {12, 3, 60}, {})).ok());
        QDir(HistoryFolder()).mkpath(QStringLiteral("full/inside"));
        const HistoryEntry kept = listed("2007-08-16 14-05-09.txt");
        QVERIFY(kept.readable());
        QVERIFY(DeleteHistoryEntry(kept).ok());
        QCOMPARE(DeleteHistoryEntry(kept).error().kind, FileError::Kind::Missing); // already gone
        QVERIFY(!DeleteHistoryEntry(listed("full")).ok()); // a folder with something in it stays
        QVERIFY(QFileInfo::exists(QDir(HistoryFolder()).filePath("full/inside")));
        QVERIFY(!DeleteHistoryEntry(listed("../history")).ok()); // only names within the folder
        QVERIFY(!DeleteHistoryEntry(listed("..")).ok());
        QVERIFY(QFileInfo(HistoryFolder()).isDir());
        QCOMPARE(DeleteHistoryEntry(listed("full/inside")).error().reason,
                 QString("full/inside is no entry of the history folder"));
    }

    // Hostile and odd files of the history folder: each is listed with a clear outcome (or, for the writer's
    // temporary files, not listed), its report read or refused when shown, and each listed one can be deleted.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<HistoryProblem>("inList");    // what the header alone gives
        QTest::addColumn<HistoryProblem>("whenShown"); // what reading the whole file gives
        const QByteArray name = "2007-08-16 14-05-09.txt";
        const auto none = HistoryProblem::None;
        const auto notAReport = HistoryProblem::NotAReport;
        const QByteArray report = "TOPIC: ISSUE12 - A topic.\r\n\r\nAn essay.";
        const auto issue = [](const char *words, const char *seconds) {
            return QByteArray("issue topic 12 words ") + words + " seconds " + seconds;
        };
        QTest::newRow("words claimed 2147483647")
            << name << header(issue("2147483647", "2700")) + report << true << notAReport << notAReport;
        QTest::newRow("words past a report of 4 MiB")
            << name << header(issue("2097153", "2700")) + report << true << notAReport << notAReport;
        QTest::newRow("words of a report of 4 MiB")
            << name << header(issue("2097152", "2700")) + report << true << none << none;
        QTest::newRow("argument words claimed 2147483647")
            << name << header(issue("3", "60"), "argument topic 4 words 2147483647 seconds 60") + report << true
            << notAReport << notAReport;
        QTest::newRow("seconds of 999 minutes") << name << header(issue("3", "59940")) + report << true << none << none;
        QTest::newRow("seconds of a month, unlimited")
            << name << header(issue("3", "2678400")) + report << true << none << none;
        QTest::newRow("seconds past a month")
            << name << header(issue("3", "2678401")) + report << true << notAReport << notAReport;
        QTest::newRow("seconds claimed 2147483647")
            << name << header(issue("3", "2147483647")) + report << true << notAReport << notAReport;
        QTest::newRow("a report part not UTF-8, found when shown")
            << name << header(issue("3", "60")) + "An essay \xe9t\xe9" << true << none << notAReport;
        QTest::newRow("a name not UTF-8")
            << QByteArray("2007-08-16 \xff\xfe.txt") << header(issue("3", "60")) + report << true << none << none;
        QTest::newRow("a name not UTF-8, no report")
            << QByteArray("notes \xe9t\xe9.txt") << QByteArray("mine") << true << notAReport << notAReport;
        QTest::newRow("larger than any report")
            << name << header(issue("3", "60")) + QByteArray(MaxHistoryFileBytes, 'x') << true
            << HistoryProblem::TooLarge << HistoryProblem::TooLarge;
        QTest::newRow("the writer's temporary file")
            << name + ".Ab3dE9.saving" << header(issue("3", "60")) + report << false << none << none;
        QTest::newRow("the writer's temporary file, cut")
            << name + ".x0Y1z2.saving" << QByteArray("IXO practice his") << false << none << none;
        QTest::newRow("another .saving file")
            << QByteArray("draft.saving") << header(issue("3", "60")) + report << true << none << none;
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, listed);
        QFETCH(HistoryProblem, inList);
        QFETCH(HistoryProblem, whenShown);
        ProgramFolderFixture fixture;
        writeNative(HistoryFolder(), name, bytes);
        const QList<HistoryEntry> entries = ListHistory();
        if (!listed) {
            QCOMPARE(entries.size(), 0);
            return;
        }
        QCOMPARE(entries.size(), 1);
        const HistoryEntry &entry = entries.first();
        QCOMPARE(entry.nativeName, name);
        QCOMPARE(entry.problem, inList);
        QCOMPARE(ReadKeptTest(entry).problem, whenShown);
        QVERIFY(DeleteHistoryEntry(entry).ok());
        QVERIFY(!existsNative(HistoryFolder(), name));
    }

    // The listing's index of headers: a file unchanged since the last listing is not opened again; any change of
    // a file, however made, and any damage of the index make the file read again; the index is never listed.
    void indexIsNeverTrustedOverTheFiles_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("reads");      // files opened by the second listing
        QTest::addColumn<int>("issueWords"); // the first test's Issue words in the second listing
        QTest::addColumn<int>("entries");
        QTest::newRow("nothing changed") << "none" << 0 << 3 << 3;
        QTest::newRow("rewritten in place, same size, times set back") << "rewrite" << 1 << 7 << 3;
        QTest::newRow("replaced by another file") << "replace" << 1 << 8 << 3;
        QTest::newRow("a test deleted") << "delete" << 0 << 4 << 2;
        QTest::newRow("a test added") << "add" << 1 << 3 << 4;
        QTest::newRow("index cut") << "cut index" << 3 << 3 << 3;
        QTest::newRow("index foreign") << "foreign index" << 3 << 3 << 3;
        QTest::newRow("index gone") << "no index" << 3 << 3 << 3;
        // Whole, but written for files of the first version: its headers are not taken over.
        QTest::newRow("index of the first version") << "old index" << 3 << 3 << 3;
        QTest::newRow("a folder in the index's place") << "index folder" << 3 << 3 << 3;
    }
    void indexIsNeverTrustedOverTheFiles()
    {
        QFETCH(QString, change);
        QFETCH(int, reads);
        QFETCH(int, issueWords);
        QFETCH(int, entries);
        ProgramFolderFixture fixture;
        for (int i = 0; i < 3; ++i)
            QVERIFY(KeepPractice(record(Ended.addSecs(-60 * i), {12, std::int32_t(3 + i), 60}, {})).ok());
        const QString first = QDir(HistoryFolder()).filePath(QStringLiteral("2007-08-16 14-05-09.txt"));
        const QString index = QDir(HistoryFolder()).filePath(QLatin1String(HistoryIndexName));
        QCOMPARE(ListHistory().size(), 3);
        QVERIFY(QFileInfo(index).isFile());

        if (change == QLatin1String("rewrite")) {
            struct stat before = {};
            QCOMPARE(::stat(QFile::encodeName(first).constData(), &before), 0);
            QByteArray bytes = readHistoryFile(QStringLiteral("2007-08-16 14-05-09.txt"));
            bytes.replace("words 3 ", "words 7 ");
            QFile file(first);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(bytes), bytes.size());
            file.close();
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(first).constData(), times, 0), 0);
        } else if (change == QLatin1String("replace")) {
            const QByteArray bytes = HistoryFileBytes(record(Ended, {12, 8, 60}, {}));
            QVERIFY(WriteFileAtomically(first, bytes).ok());
        } else if (change == QLatin1String("delete")) {
            QVERIFY(QFile::remove(first));
        } else if (change == QLatin1String("add")) {
            QVERIFY(KeepPractice(record(Ended.addSecs(60), {5, 1, 60}, {})).ok());
        } else if (change == QLatin1String("cut index")) {
            QVERIFY(QFile::resize(index, QFileInfo(index).size() / 2));
        } else if (change == QLatin1String("foreign index")) {
            QFile file(index);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("IXO history index 1\n\xff\xff\xff\xff\xff\xff\xff\x7f");
        } else if (change == QLatin1String("old index")) {
            QFile file(index);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("IXO history index 2\n"));
            bytes[18] = '1';
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(bytes), bytes.size());
        } else if (change == QLatin1String("no index")) {
            QVERIFY(QFile::remove(index));
        } else if (change == QLatin1String("index folder")) {
            QVERIFY(QFile::remove(index));
            QVERIFY(QDir(HistoryFolder()).mkdir(QLatin1String(HistoryIndexName)));
        }

        const std::int64_t before = HistoryFileReadsForTesting();
        const QList<HistoryEntry> listed = ListHistory();
        QCOMPARE(HistoryFileReadsForTesting() - before, reads);
        QCOMPARE(listed.size(), entries);
        for (const HistoryEntry &entry : listed) {
            QVERIFY(entry.readable());
            QVERIFY(entry.nativeName != HistoryIndexName);
        }
        const auto found =
            std::find_if(listed.begin(), listed.end(), [](const HistoryEntry &e) { return e.header.ended == Ended; });
        QCOMPARE(found != listed.end() ? found->header.issue.words : 4, issueWords);
        // The listing after that one opens nothing: the index is whole again (but where a folder takes its place).
        const std::int64_t again = HistoryFileReadsForTesting();
        QCOMPARE(ListHistory().size(), entries);
        QCOMPARE(HistoryFileReadsForTesting() - again, change == QLatin1String("index folder") ? entries : 0);
    }

    // At start, what writes cut short left in the program's folders goes: only the temporary files of the
    // program's own writer, for files the program writes there, and none that a write may still be making.
    void leftoverWritesRemovedAtStart_data()
    {
        QTest::addColumn<QString>("folder"); // within the program folder
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("removed");
        QTest::newRow("settings") << "data" << QByteArray("conf.dat.Ab3dE9.saving") << true << true;
        QTest::newRow("the test format") << "data" << QByteArray("format.txt.Ab3dE9.saving") << true << true;
        QTest::newRow("a pool") << "data" << QByteArray("issue.dat.Zz0000.saving") << true << true;
        QTest::newRow("another file's in data") << "data" << QByteArray("mine.dat.Ab3dE9.saving") << true << false;
        QTest::newRow("an autosave") << "review" << QByteArray("autosave1.txt.Ab3dE9.saving") << true << true;
        QTest::newRow("a saved report") << "review" << QByteArray("2007-08-16 Issue12.txt.q1W2e3.saving") << true
                                        << true;
        QTest::newRow("a kept test") << "review/history" << QByteArray("2007-08-16 14-05-09.txt.Ab3dE9.saving") << true
                                     << true;
        QTest::newRow("a write under way")
            << "review/history" << QByteArray("2007-08-16 14-05-09.txt.Ab3dE9.saving") << false << false;
        QTest::newRow("no drawn part") << "review" << QByteArray("notes.txt.saving") << true << false;
        QTest::newRow("five drawn letters") << "review" << QByteArray("autosave1.txt.Ab3dE.saving") << true << false;
        QTest::newRow("a sign in the drawn part")
            << "review" << QByteArray("autosave1.txt.Ab3d-9.saving") << true << false;
        QTest::newRow("another kind of file in review")
            << "review" << QByteArray("photo.png.Ab3dE9.saving") << true << false;
    }
    void leftoverWritesRemovedAtStart()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, name);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        ProgramFolderFixture fixture;
        const QString path = QDir(fixture.path()).filePath(folder);
        writeNative(path, name, "half a write");
        writeNative(path, "autosave2.txt", "kept");
        if (old)
            makeOld(path, name);
        RemoveLeftoverWrites();
        QCOMPARE(existsNative(path, name), !removed);
        QVERIFY(existsNative(path, "autosave2.txt"));
    }

    // A link or a folder under a temporary file's name is never removed, nor what a link points to.
    void leftoverRemovalTakesOnlyFiles()
    {
        ProgramFolderFixture fixture;
        const QString review = ReviewFolder();
        const QString outside = QDir(fixture.path()).filePath(QStringLiteral("outside.txt"));
        writeNative(fixture.path(), "outside.txt", "not ours");
        QVERIFY(QFile::link(outside, QDir(review).filePath("autosave1.txt.Ab3dE9.saving")));
        makeOld(review, "autosave1.txt.Ab3dE9.saving");
        QVERIFY(QDir(review).mkdir(QStringLiteral("autosave2.txt.Ab3dE9.saving")));
        makeOld(review, "autosave2.txt.Ab3dE9.saving");
        RemoveLeftoverWrites();
        QVERIFY(existsNative(review, "autosave1.txt.Ab3dE9.saving"));
        QVERIFY(existsNative(review, "autosave2.txt.Ab3dE9.saving"));
        QVERIFY(QFileInfo::exists(outside));
    }
};

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
