// The practice history as progress samples: what each kept test's header says of the sections sat.
#include "app/progress.h"

#include <QTest>

using namespace ixo;

class HistoryProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void samplesOfTheSectionsSat()
    {
        const QDateTime ended(QDate(2026, 5, 1), QTime(9, 30), Qt::OffsetFromUTC, -4 * 3600);
        HistoryEntry both;
        both.header = {ended, {12, 300, 1800}, {34, 0, 61}}; // sat a minute without a word
        HistoryEntry argument;
        argument.header = {ended.addDays(-1), {}, {5, 45, 0}}; // no Issue section; no time, no words per minute
        HistoryEntry broken;
        broken.problem = HistoryProblem::NotAReport;
        broken.header = {ended, {1, 1, 1}, {}};

        const QList<ProgressSample> samples = ProgressSamples({both, broken, argument});
        QCOMPARE(samples.size(), 3);
        const ProgressSample &issue = samples.at(0);
        QCOMPARE(issue.ended, ended);
        QCOMPARE(issue.section, SectionKind::Issue);
        QCOMPARE(issue.topicNo, 12);
        QCOMPARE(issue.words, 300.0);
        QCOMPARE(issue.minutesUsed, 30.0);
        QCOMPARE(issue.wordsPerMinute, 10.0);
        // What the header does not keep is not recorded, never 0.
        QVERIFY(!issue.format && !issue.mtld && !issue.spellingPer100Words && !issue.selfRating);

        QCOMPARE(samples.at(1).section, SectionKind::Argument);
        QCOMPARE(samples.at(1).topicNo, 34);
        QCOMPARE(samples.at(1).words, 0.0);
        QCOMPARE(samples.at(1).wordsPerMinute, 0.0);

        QCOMPARE(samples.at(2).topicNo, 5);
        QCOMPARE(samples.at(2).minutesUsed, 0.0);
        QVERIFY(!samples.at(2).wordsPerMinute);
    }
};

QTEST_GUILESS_MAIN(HistoryProgressTest)
#include "tst_history_progress.moc"
