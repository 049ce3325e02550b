// The practice history without a window: the file name rule, the file format byte by byte and by round trips,
// keeping a test (free names, failures), the order of the list and the summary.
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "failing_file_calls.h"
#include "rules/history_summary.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <cstring>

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

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QDateTime>("ended");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("name");
        QTest::newRow("first in its second") << Ended << 1 << "2007-08-16 14-05-09.txt";
        QTest::newRow("second in the same second") << Ended << 2 << "2007-08-16 14-05-09 (2).txt";
        QTest::newRow("tenth") << Ended << 10 << "2007-08-16 14-05-09 (10).txt";
        QTest::newRow("midnight, one-digit month")
            << QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0), Qt::UTC) << 1 << "2024-01-02 00-00-00.txt";
        QTest::newRow("the clock where the test ended")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), QTimeZone(-5 * 3600)) << 1
            << "2024-12-31 23-59-59.txt";
    }
    void fileName()
    {
        QFETCH(QDateTime, ended);
        QFETCH(int, copy);
        QFETCH(QString, name);
        QCOMPARE(HistoryFileName(ended, copy), name);
    }

    void fileBytes_data()
    {
        QTest::addColumn<PracticeSection>("issue");
        QTest::addColumn<PracticeSection>("argument");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = "IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n";
        QTest::newRow("both sections")
            << PracticeSection{12, 312, 2700} << PracticeSection{34, 4, 1799}
            << QString::fromUtf8(
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \u00e9\u4e2d")
            << head + "issue topic 12 words 312 seconds 2700\r\nargument topic 34 words 4 seconds 1799\r\n\r\n" +
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \xc3\xa9\xe4\xb8\xad";
        QTest::newRow("Issue skipped") << PracticeSection{} << PracticeSection{34, 4, 1799} << "\r\n\r\n\r\nTOPIC"
                                       << head + "issue none\r\nargument topic 34 words 4 seconds 1799\r\n\r\n" +
                                              "\r\n\r\n\r\nTOPIC";
        QTest::newRow("no words anywhere: the header alone tells the test")
            << PracticeSection{7, 0, 125} << PracticeSection{} << QString()
            << head + "issue topic 7 words 0 seconds 125\r\nargument none\r\n\r\n";
        QTest::newRow("every line break of an essay becomes CR LF")
            << PracticeSection{1, 2, 3} << PracticeSection{} << QString::fromUtf8("a\nb\rc\u2028d\u2029e\r\nf\n")
            << head + "issue topic 1 words 2 seconds 3\r\nargument none\r\n\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
        QTest::newRow("largest numbers") << PracticeSection{32767, 2147483647, 2147483647} << PracticeSection{} << "x"
                                         << head + "issue topic 32767 words 2147483647 seconds 2147483647\r\n"
                                                   "argument none\r\n\r\nx";
    }
    void fileBytes()
    {
        QFETCH(PracticeSection, issue);
        QFETCH(PracticeSection, argument);
        QFETCH(QString, report);
        QFETCH(QByteArray, bytes);
        const PracticeRecord written = record(Ended, issue, argument, report);
        QCOMPARE(HistoryFileBytes(written), bytes);

        // Read back: the same header, and the report part as in the file.
        PracticeHeader header;
        QByteArray reportUtf8;
        QCOMPARE(ParseHistoryFile(bytes, header, reportUtf8), HistoryProblem::None);
        QCOMPARE(header.ended, Ended);
        QCOMPARE(header.ended.offsetFromUtc(), 2 * 3600);
        QCOMPARE(header.issue, issue);
        QCOMPARE(header.argument, argument);
        QCOMPARE(reportUtf8, bytes.mid(bytes.indexOf("\r\n\r\n") + 4));
    }

    void endedInUtc()
    {
        const QDateTime utc(QDate(2007, 8, 16), QTime(14, 5, 9), Qt::UTC);
        const QByteArray bytes = HistoryFileBytes(record(utc, {}, {}, {}));
        QVERIFY(bytes.contains("\r\nended 2007-08-16T14:05:09Z\r\n"));
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, header, report), HistoryProblem::None);
        QCOMPARE(header.ended.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
    }

    // Anything but a whole header of this version followed by UTF-8 is refused; a later version is named so.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryProblem>("problem");
        const QByteArray kind = "IXO practice history 1\r\n";
        const QByteArray ended = "ended 2007-08-16T14:05:09+02:00\r\n";
        const QByteArray sections = "issue topic 12 words 312 seconds 2700\r\nargument none\r\n";
        const QByteArray whole = kind + ended + sections + "\r\nreport";
        const auto notAReport = HistoryProblem::NotAReport;
        QTest::newRow("whole") << whole << HistoryProblem::None;
        QTest::newRow("LF line breaks from an editor")
            << QByteArray(whole).replace("\r\n", "\n") << HistoryProblem::None;
        QTest::newRow("empty") << QByteArray() << notAReport;
        QTest::newRow("header cut") << kind + ended + "issue topic 12 wo" << notAReport;
        QTest::newRow("no empty line") << kind + ended + sections + "report" << notAReport;
        QTest::newRow("no line break at the end of the header") << kind + ended + sections << notAReport;
        QTest::newRow("foreign text") << QByteArray("Dear diary,\r\ntoday I wrote an essay.\r\n") << notAReport;
        QTest::newRow("a saved report") << QByteArray("TOPIC: ISSUE12 - A topic.\r\nWORDS: 3\r\n") << notAReport;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notAReport;
        QTest::newRow("a later version") << QByteArray("IXO practice history 2\r\nwhatever comes\r\n")
                                         << HistoryProblem::NewerFormat;
        QTest::newRow("version 0") << QByteArray(whole).replace("history 1", "history 0") << notAReport;
        QTest::newRow("version with a leading zero")
            << QByteArray(whole).replace("history 1", "history 01") << notAReport;
        QTest::newRow("version not a number") << QByteArray(whole).replace("history 1", "history one") << notAReport;
        QTest::newRow("no such date") << QByteArray(whole).replace("08-16", "02-30") << notAReport;
        QTest::newRow("no end time") << kind + sections + "\r\nreport" << notAReport;
        QTest::newRow("sections swapped")
            << kind + ended + "argument none\r\nissue topic 12 words 312 seconds 2700\r\n\r\n"
            << notAReport;
        QTest::newRow("topic 0") << QByteArray(whole).replace("topic 12", "topic 0") << notAReport;
        QTest::newRow("topic beyond 16 bits") << QByteArray(whole).replace("topic 12", "topic 32768") << notAReport;
        QTest::newRow("negative words") << QByteArray(whole).replace("words 312", "words -312") << notAReport;
        QTest::newRow("leading zero") << QByteArray(whole).replace("words 312", "words 0312") << notAReport;
        QTest::newRow("seconds beyond 32 bits") << QByteArray(whole).replace("2700", "2147483648") << notAReport;
        QTest::newRow("two spaces") << QByteArray(whole).replace("words 312", "words  312") << notAReport;
        QTest::newRow("a field more") << QByteArray(whole).replace("2700", "2700 extra 1") << notAReport;
        QTest::newRow("none with numbers")
            << QByteArray(whole).replace("argument none", "argument none 1 2") << notAReport;
        QTest::newRow("report not UTF-8") << kind + ended + sections + "\r\nessay \xe9t\xe9" << notAReport;
        QTest::newRow("a character cut at the end") << kind + ended + sections + "\r\nessay \xe4\xb8" << notAReport;
        QTest::newRow("a long first line") << QByteArray(300, 'I') + "\r\n" << notAReport;
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryProblem, problem);
        PracticeHeader header;
        QByteArray report = "untouched";
        QCOMPARE(ParseHistoryFile(bytes, header, report), problem);
        if (problem == HistoryProblem::None) {
            QCOMPARE(report, QByteArray("report"));
            QCOMPARE(header.issue, (PracticeSection{12, 312, 2700}));
            QVERIFY(!header.argument.taken());
        } else {
            QCOMPARE(report, QByteArray("untouched"));
        }
    }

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
        QCOMPARE(KeepPractice(first), std::nullopt); // the folder is created
        QCOMPARE(KeepPractice(second), std::nullopt);
        // A dangling link holds its name as well: the third test goes past it.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/ixo-history-target"),
                            QDir(HistoryFolder()).filePath("2007-08-16 14-05-09 (3).txt")));
        QCOMPARE(KeepPractice(first), std::nullopt);
        QCOMPARE(historyNames(), (QStringList{"2007-08-16 14-05-09 (2).txt", "2007-08-16 14-05-09 (3).txt",
                                              "2007-08-16 14-05-09 (4).txt", "2007-08-16 14-05-09.txt"}));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09.txt"), HistoryFileBytes(first));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09 (2).txt"), HistoryFileBytes(second));
        QCOMPARE(readHistoryFile("2007-08-16 14-05-09 (4).txt"), HistoryFileBytes(first));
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
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(reason), qPrintable(*error));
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
        QVERIFY(!KeepPractice(earlier));
        const QStringList before = historyNames();
        std::optional<QString> error;
        {
            const testing::FailingFileCalls calls(fault);
            error = KeepPractice(record(Ended, {13, 5, 90}, {}));
        }
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(QString::fromLocal8Bit(std::strerror(testing::FaultErrno(fault)))),
                 qPrintable(*error));
        QCOMPARE(historyNames(), before);
        QCOMPARE(readHistoryFile(before.first()), HistoryFileBytes(earlier));
        QVERIFY(!KeepPractice(record(Ended, {13, 5, 90}, {})));
        QCOMPARE(historyNames().size(), 2);
    }

    void missingFolderIsAnEmptyHistory()
    {
        ProgramFolderFixture fixture;
        QVERIFY(ListHistory().isEmpty());
        QVERIFY(QDir(fixture.path()).rmdir(QStringLiteral("review")));
        QVERIFY(ListHistory().isEmpty());
        const HistorySummary summary = SummarizeHistory({});
        QCOMPARE(summary.tests, 0);
        QCOMPARE(summary.issue.tests, 0);
        QVERIFY(!QFileInfo::exists(HistoryFolder())); // looking creates nothing
    }

    // Newest first by the end in the header; several tests of one second by their number; a file that cannot
    // be read in the place its name gives, and after every test when its name gives no time.
    void order()
    {
        ProgramFolderFixture fixture;
        const QDateTime later = Ended.addSecs(60);
        QVERIFY(!KeepPractice(record(Ended, {1, 1, 1}, {})));
        for (int i = 0; i < 10; ++i)
            QVERIFY(!KeepPractice(record(later, {2, 1, 1}, {})));
        QVERIFY(!KeepPractice(record(Ended.addDays(-1), {3, 1, 1}, {})));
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

    void summary()
    {
        ProgramFolderFixture fixture;
        QVERIFY(!KeepPractice(record(Ended, {1, 300, 2700}, {5, 200, 1800})));
        QVERIFY(!KeepPractice(record(Ended, {2, 401, 2000}, {})));
        QVERIFY(!KeepPractice(record(Ended, {}, {6, 0, 61})));
        QVERIFY(!KeepPractice(record(Ended, {}, {})));
        writeHistoryFile("broken.txt", "broken");
        const HistorySummary summary = SummarizeHistory(ListHistory());
        QCOMPARE(summary.tests, 4);
        QCOMPARE(summary.unreadable, 1);
        QCOMPARE(summary.issue.tests, 2);
        QCOMPARE(summary.issue.words, 350.5);
        QCOMPARE(summary.issue.seconds, 2350.0);
        QCOMPARE(summary.argument.tests, 2); // a section taken without a word counts as taken
        QCOMPARE(summary.argument.words, 100.0);
        QCOMPARE(summary.argument.seconds, 930.5);
    }

    // The list opens each file once and keeps the report from that read.
    void eachFileReadOnce()
    {
        ProgramFolderFixture fixture;
        for (int i = 0; i < 25; ++i)
            QVERIFY(!KeepPractice(record(Ended.addSecs(i), {12, i, 60}, {}, QStringLiteral("report %1").arg(i))));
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
        QVERIFY(!KeepPractice(record(Ended, {12, 3, 60}, {})));
        QDir(HistoryFolder()).mkpath(QStringLiteral("full/inside"));
        QCOMPARE(DeleteHistoryEntry("2007-08-16 14-05-09.txt"), std::nullopt);
        QVERIFY(DeleteHistoryEntry("2007-08-16 14-05-09.txt").has_value()); // already gone
        QVERIFY(DeleteHistoryEntry("full").has_value());                    // a folder with something in it stays
        QVERIFY(QFileInfo::exists(QDir(HistoryFolder()).filePath("full/inside")));
        QVERIFY(DeleteHistoryEntry("../history").has_value()); // only names within the folder
        QVERIFY(DeleteHistoryEntry("..").has_value());
        QVERIFY(QFileInfo(HistoryFolder()).isDir());
        QCOMPARE(DeleteHistoryEntry("full/inside"), QString("full/inside is no entry of the history folder"));
    }
};

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
