// The summary under the practice history's list: how many tests, how many files cannot be read, and the average
// words and time of each section over the tests that took it.
#include "rules/history_summary.h"

#include <QTest>

using namespace ixo;

namespace {

HistoryEntry kept(PracticeSection issue, PracticeSection argument, TestFormat format = TestFormat::Classic)
{
    HistoryEntry entry;
    entry.fileName = QStringLiteral("kept.txt");
    entry.header.issue = issue;
    entry.header.argument = argument;
    entry.header.format = format;
    return entry;
}

HistoryEntry unreadable(HistoryProblem problem)
{
    HistoryEntry entry;
    entry.fileName = QStringLiteral("broken.txt");
    entry.problem = problem;
    return entry;
}

} // namespace

class HistorySummaryTest : public QObject
{
    Q_OBJECT

private slots:
    void empty()
    {
        const HistorySummary summary = SummarizeHistory({});
        QCOMPARE(summary.tests, 0);
        QCOMPARE(summary.unreadable, 0);
        QCOMPARE(summary.issue.tests, 0);
        QCOMPARE(summary.argument.tests, 0);
    }

    void averagesOverTheTestsThatTookASection()
    {
        const HistorySummary summary = SummarizeHistory({
            kept({1, 300, 2700}, {5, 200, 1800}),
            kept({2, 401, 2000}, {}),
            kept({}, {6, 0, 61}),
            kept({}, {}),
            unreadable(HistoryProblem::NotAReport),
            unreadable(HistoryProblem::Link),
        });
        QCOMPARE(summary.tests, 4);
        QCOMPARE(summary.unreadable, 2);
        QCOMPARE(summary.issue.tests, 2);
        QCOMPARE(summary.issue.words, 350.5);
        QCOMPARE(summary.issue.seconds, 2350.0);
        QCOMPARE(summary.argument.tests, 2); // a section taken without a word counts as taken
        QCOMPARE(summary.argument.words, 100.0);
        QCOMPARE(summary.argument.seconds, 930.5);
    }

    // Limited to one format, the averages cover that format's tests alone; the unreadable files, whose format
    // nobody knows, are counted all the same.
    void limitedToOneFormat_data()
    {
        QTest::addColumn<int>("format"); // -1: all formats
        QTest::addColumn<int>("tests");
        QTest::addColumn<int>("issueTests");
        QTest::addColumn<double>("issueWords");
        QTest::addColumn<int>("argumentTests");
        QTest::newRow("all formats") << -1 << 4 << 4 << 400.0 << 2;
        QTest::newRow("classic") << int(TestFormat::Classic) << 1 << 1 << 600.0 << 1;
        QTest::newRow("2011-2023") << int(TestFormat::From2011) << 1 << 1 << 400.0 << 1;
        QTest::newRow("today") << int(TestFormat::Today) << 2 << 2 << 300.0 << 0;
    }
    void limitedToOneFormat()
    {
        QFETCH(int, format);
        QFETCH(int, tests);
        QFETCH(int, issueTests);
        QFETCH(double, issueWords);
        QFETCH(int, argumentTests);
        const QList<HistoryEntry> entries{
            kept({1, 600, 2700}, {5, 200, 1800}, TestFormat::Classic),
            kept({2, 400, 1800}, {6, 300, 1800}, TestFormat::From2011),
            kept({3, 250, 1800}, {}, TestFormat::Today),
            kept({4, 350, 1700}, {}, TestFormat::Today),
            unreadable(HistoryProblem::NotAReport),
        };
        const HistorySummary summary =
            SummarizeHistory(entries, format < 0 ? std::nullopt : std::optional(static_cast<TestFormat>(format)));
        QCOMPARE(summary.tests, tests);
        QCOMPARE(summary.unreadable, 1);
        QCOMPARE(summary.issue.tests, issueTests);
        QCOMPARE(summary.issue.words, issueWords);
        QCOMPARE(summary.argument.tests, argumentTests);
    }

    // Running means: no sum of many long tests can overflow or lose the average.
    void manyLargeSections()
    {
        QList<HistoryEntry> entries;
        for (int i = 0; i < 10000; ++i)
            entries.append(kept({1, 2147483647, 2147483647}, {}));
        const HistorySummary summary = SummarizeHistory(entries);
        QCOMPARE(summary.issue.tests, 10000);
        QCOMPARE(summary.issue.words, 2147483647.0);
        QCOMPARE(summary.issue.seconds, 2147483647.0);
    }
};

QTEST_GUILESS_MAIN(HistorySummaryTest)
#include "tst_history_summary.moc"
