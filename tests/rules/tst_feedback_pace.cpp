// The pace of a section: the samples of the word count taken on the section's clock, and what they say (the
// first word, the fastest minutes, the pauses, the revision at the end), on sample series made by hand.
#include "rules/feedback/pace.h"

#include <QTest>

using namespace ixo;

namespace {

// Samples from `from` seconds to `to` seconds, one every 10 seconds, each holding f(second).
template <class F> QList<int> samplesFrom(int from, int to, F f)
{
    QList<int> samples;
    for (int second = from; second <= to; second += PaceSampleSeconds)
        samples.append(f(second));
    return samples;
}

QString pausesText(const QList<PacePause> &pauses)
{
    QStringList parts;
    for (const PacePause &p : pauses)
        parts.append(QStringLiteral("%1+%2").arg(p.from).arg(p.seconds));
    return parts.join(u';');
}

} // namespace

class FeedbackPaceTest : public QObject
{
    Q_OBJECT

private slots:
    void analyse_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("secondsUsed");
        QTest::addColumn<QList<int>>("samples"); // at 10, 20, 30 ... seconds
        QTest::addColumn<int>("endWords");
        QTest::addColumn<int>("firstWordBy"); // -1: no word
        QTest::addColumn<QList<int>>("wordsPerMinute");
        QTest::addColumn<QList<int>>("fastestMinutes");
        QTest::addColumn<int>("fastestWords");
        QTest::addColumn<QString>("pauses"); // from+seconds;...
        QTest::addColumn<int>("revisionSeconds");
        QTest::addColumn<int>("wordsRemovedAtEnd");

        const auto same = [](int second) { return second; };
        QTest::newRow("no words at all") << 5 << 300 << QList<int>(29, 0) << 0 << -1 << QList<int>{0, 0, 0, 0, 0}
                                         << QList<int>{} << 0 << "" << 0 << 0;
        QTest::newRow("writing to the end")
            << 5 << 300 << samplesFrom(10, 290, same) << 300 << 10 << QList<int>{60, 60, 60, 60, 60}
            << QList<int>{0, 1, 2, 3, 4} << 60 << "" << 0 << 0;
        // 5 words by 0:40, 20 by 1:00, then nothing new until 3:10, then 10 words every 10 seconds to the end:
        // a pause from 1:00 (the last growth) to 3:00 (the last sample before the next growth).
        QTest::newRow("a long pause") << 5 << 300
                                      << QList<int>{0, 0, 0, 5, 10, 20} + QList<int>(12, 20) +
                                             samplesFrom(190, 290, [](int s) { return s - 160; })
                                      << 140 << 40 << QList<int>{20, 0, 0, 60, 60} << QList<int>{3, 4} << 60 << "60+120"
                                      << 0 << 0;
        // A word a second to 3:20, then five still samples, then 15 words removed: 100 seconds of revision.
        QTest::newRow("revision at the end")
            << 5 << 300 << samplesFrom(10, 200, same) + QList<int>(5, 200) + QList<int>{190, 185, 185, 185} << 185 << 10
            << QList<int>{60, 60, 60, 20, -15} << QList<int>{0, 1, 2} << 60 << "" << 100 << 15;
        QTest::newRow("a still end shorter than a pause is writing to the end")
            << 5 << 300 << samplesFrom(10, 250, same) + QList<int>(4, 250) << 250 << 10
            << QList<int>{60, 60, 60, 60, 10} << QList<int>{0, 1, 2, 3} << 60 << "" << 0 << 0;
        QTest::newRow("words removed in the last seconds are revision")
            << 5 << 300 << samplesFrom(10, 290, same) << 287 << 10 << QList<int>{60, 60, 60, 60, 47}
            << QList<int>{0, 1, 2, 3} << 60 << "" << 10 << 3;
        QTest::newRow("ended before the first minute")
            << 30 << 25 << QList<int>{0, 0} << 12 << 25 << QList<int>{12} << QList<int>{0} << 12 << "" << 0 << 0;
        QTest::newRow("ended on a sample's second, the end taking its place")
            << 30 << 60 << QList<int>{0, 2, 4, 4, 6, 50} << 55 << 20 << QList<int>{55} << QList<int>{0} << 55 << "" << 0
            << 0;
        // Sampled through the first 999 minutes only; the last minute entry holds the rest of the section.
        QList<int> longMinutes(1000, 0);
        longMinutes.front() = 1;
        longMinutes.back() = 2;
        QTest::newRow("unlimited, past 999 minutes") << -1 << 70000 << QList<int>(MostPaceSamples, 1) << 3 << 10
                                                     << longMinutes << QList<int>{999} << 2 << "10+59930" << 0 << 0;
        // Samples beyond the seconds used are left out, negative counts read as 0.
        QTest::newRow("a damaged record") << 30 << 35 << QList<int>{5, -3, 7, 9, 9, 9} << -2 << 10 << QList<int>{0}
                                          << QList<int>{} << 0 << "" << 5 << 7;
        QTest::newRow("negative seconds")
            << 30 << -5 << QList<int>{3} << 4 << 0 << QList<int>{} << QList<int>{} << 0 << "" << 0 << 0;
    }
    void analyse()
    {
        QFETCH(int, limit);
        QFETCH(int, secondsUsed);
        QFETCH(QList<int>, samples);
        QFETCH(int, endWords);
        QFETCH(int, firstWordBy);
        const PaceSummary summary =
            AnalysePace(PaceRecord{static_cast<std::int16_t>(limit), secondsUsed, samples, endWords});
        QCOMPARE(summary.firstWordBy.value_or(-1), firstWordBy);
        QTEST(summary.wordsPerMinute, "wordsPerMinute");
        QTEST(summary.fastestMinutes, "fastestMinutes");
        QTEST(summary.fastestWords, "fastestWords");
        QTEST(pausesText(summary.pauses), "pauses");
        QTEST(summary.revisionSeconds, "revisionSeconds");
        QTEST(summary.wordsRemovedAtEnd, "wordsRemovedAtEnd");
        QCOMPARE(summary.secondsUsed, std::max(secondsUsed, 0));
        QCOMPARE(summary.endWords, std::max(endWords, 0));
    }

    void series()
    {
        QCOMPARE(PaceSeries(PaceRecord{30, 0, {}, 0}), (QList<PacePoint>{{0, 0}}));
        QCOMPARE(PaceSeries(PaceRecord{30, 25, {1, 2}, 3}), (QList<PacePoint>{{0, 0}, {10, 1}, {20, 2}, {25, 3}}));
        QCOMPARE(PaceSeries(PaceRecord{30, 20, {1, 2, 9}, 3}), (QList<PacePoint>{{0, 0}, {10, 1}, {20, 3}}));
        const QList<PacePoint> longest = PaceSeries(PaceRecord{-1, 90000, QList<int>(MostPaceSamples + 5, 1), 2});
        QCOMPARE(longest.size(), MostPaceSamples + 2);
        QCOMPARE(longest.at(MostPaceSamples), (PacePoint{59940, 1}));
        QCOMPARE(longest.back(), (PacePoint{90000, 2}));
    }

    void sampledEveryTenSeconds()
    {
        PaceSampler sampler(30);
        QVERIFY(!sampler.due(0));
        QVERIFY(!sampler.due(9));
        QVERIFY(sampler.due(10));
        sampler.take(10, 3);
        QVERIFY(!sampler.due(10)); // once
        QVERIFY(!sampler.due(15));
        QVERIFY(sampler.due(20));
        sampler.take(15, 99); // not due: nothing taken
        sampler.take(20, 5);
        const PaceRecord record = sampler.finish(27, 8);
        QCOMPARE(record, (PaceRecord{30, 27, {3, 5}, 8}));
    }

    // The Issue section's clock starts with the topic selection (75 seconds here), when the box is empty; the
    // writing screen's clock then ticks on, and its samples follow at the section's 80, 90 ... seconds.
    void issueSectionAfterTheTopicSelection()
    {
        PaceSampler sampler(30);
        const auto words = [](int elapsed) { return (elapsed - 75) / 2; };
        for (int elapsed = 76; elapsed <= 1800; ++elapsed) {
            if (sampler.due(elapsed))
                sampler.take(elapsed, words(elapsed));
        }
        const PaceRecord record = sampler.finish(1800, words(1800));
        QCOMPARE(record.samples.size(), 180);
        QCOMPARE(record.samples.mid(0, 8), (QList<int>{0, 0, 0, 0, 0, 0, 0, 2}));
        QCOMPARE(record.samples.back(), 862);
        QCOMPARE(record.endWords, 862);
        QCOMPARE(AnalysePace(record).firstWordBy.value_or(-1), 80);
    }

    // Ticks that never came before the end repeat the sample before them; a section ended before its first
    // sample has only its end.
    void missedTicksAndShortSections()
    {
        PaceSampler sampler(30);
        sampler.take(10, 4);
        sampler.take(20, 6);
        QCOMPARE(sampler.finish(45, 9), (PaceRecord{30, 45, {4, 6, 6, 6}, 9}));
        QCOMPARE(sampler.finish(12, 7), (PaceRecord{30, 12, {4}, 7}));
        QCOMPARE(PaceSampler(30).finish(7, 3), (PaceRecord{30, 7, {}, 3}));

        // A clock that jumps past 999 minutes fills the samples it missed, and no more.
        PaceSampler jumped(-1);
        jumped.take(20, 2);
        jumped.take(70000, 5);
        const PaceRecord record = jumped.finish(70000, 5);
        QCOMPARE(record.samples.size(), MostPaceSamples);
        QCOMPARE(record.samples.back(), 2);
        QCOMPARE(record.endWords, 5);
    }

    // The longest section the program allows, 999 minutes, holds 5,994 samples; an unlimited section stops
    // sampling there and keeps only its end.
    void bounded_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("secondsUsed");
        QTest::newRow("999 minutes") << 999 << 999 * 60;
        QTest::newRow("unlimited, 20 hours") << -1 << 20 * 3600;
    }
    void bounded()
    {
        QFETCH(int, limit);
        QFETCH(int, secondsUsed);
        QCOMPARE(MostPaceSamples, 5994);
        PaceSampler sampler(static_cast<std::int16_t>(limit));
        int taken = 0;
        for (int elapsed = 1; elapsed <= secondsUsed; ++elapsed) {
            if (sampler.due(elapsed)) {
                sampler.take(elapsed, elapsed / 60);
                ++taken;
            }
        }
        QCOMPARE(taken, MostPaceSamples);
        const PaceRecord record = sampler.finish(secondsUsed, 7);
        QCOMPARE(record.samples.size(), MostPaceSamples);
        QCOMPARE(record.samples.back(), 999);
        QCOMPARE(record.secondsUsed, secondsUsed);
        QCOMPARE(record.endWords, 7);
    }
};

QTEST_GUILESS_MAIN(FeedbackPaceTest)
#include "tst_feedback_pace.moc"
