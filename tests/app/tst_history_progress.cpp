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

    // A test kept by version 2 of the history file gives its format, its figures and the candidate's rating; a
    // figure it could not compute (no dictionary, no repeated word) and a section not rated stay not recorded.
    void samplesOfVersion2()
    {
        HistoryEntry entry;
        entry.header = {QDateTime(QDate(2026, 5, 1), QTime(9, 30), Qt::UTC), {12, 300, 1800}, {34, 20, 600}};
        entry.header.fileVersion = 2;
        entry.header.format = TestFormat::From2011;
        entry.header.issue.figures = PracticeFigures{1, 18, 7241, 3, 96};
        entry.header.issue.ratingHalfPoints = 9;
        entry.header.argument.figures = PracticeFigures{1, 2, std::nullopt, std::nullopt, 0};

        const QList<ProgressSample> samples = ProgressSamples({entry});
        QCOMPARE(samples.size(), 2);
        QCOMPARE(samples.at(0).format, TestFormat::From2011);
        QCOMPARE(samples.at(0).mtld, 72.41);
        QCOMPARE(samples.at(0).spellingPer100Words, 0.96);
        QCOMPARE(samples.at(0).selfRating, 4.5);
        QCOMPARE(samples.at(1).format, TestFormat::From2011);
        QVERIFY(!samples.at(1).mtld && !samples.at(1).spellingPer100Words && !samples.at(1).selfRating);
    }
};

QTEST_GUILESS_MAIN(HistoryProgressTest)
#include "tst_history_progress.moc"
