// The summary under the practice history's list: how many tests, how many files cannot be read, and the average
// words and time of each section over the tests that took it.
#include "rules/history_summary.h"

#include <QTest>

using namespace ixo;

namespace {

HistoryEntry kept(PracticeSection issue, PracticeSection argument)
{
    HistoryEntry entry;
    entry.fileName = QStringLiteral("kept.txt");
    entry.header.issue = issue;
    entry.header.argument = argument;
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
