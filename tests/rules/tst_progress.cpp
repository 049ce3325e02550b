// Progress across the kept tests: the series of one measure chosen by section kind, format and dates, worked out by
// hand on a small history, and the table the history is exported as.
#include "rules/progress.h"

#include <QTest>

using namespace ixo;

// A type used in a QTest data column has to be registered as a metatype, otherwise addColumn and
// QFETCH cannot hold a ProgressChoice.
Q_DECLARE_METATYPE(ixo::ProgressChoice)

namespace {

// No time spec is given, so the result is in local time; the year is fixed at 2026.
QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// wordsPerMinute is taken as words / minutes, so sample d gives 0 / 12.5 = 0. topicNo is fixed at
// 7, and MTLD, spelling and self-rating keep their defaults unless a caller sets them.
ProgressSample sample(const QDateTime &ended, SectionKind section, std::optional<TestFormat> format, double words,
                      double minutes)
{
    ProgressSample s;
    s.ended = ended;
    s.section = section;
    s.format = format;
    s.topicNo = 7;
    s.words = words;
    s.minutesUsed = minutes;
    s.wordsPerMinute = words / minutes;
    return s;
}

// Five sections of four tests, newest first as the history lists them. The test of 10 January has no format
// recorded (kept before the formats); only two sections have MTLD recorded.
QList<ProgressSample> history()
{
    // e ends at midnight on 11 January and d at 23:30 on 10 January, so together they mark the
    // edge of the date ranges below. b and c end at the same moment but belong to different
    // sections.
    ProgressSample e = sample(local(1, 11, 0, 0), SectionKind::Issue, TestFormat::Today, 500, 25);
    e.mtld = 80;
    ProgressSample d = sample(local(1, 10, 23, 30), SectionKind::Issue, std::nullopt, 0, 12.5);
    ProgressSample a = sample(local(1, 5, 10, 0), SectionKind::Issue, TestFormat::Classic, 300, 45);
    ProgressSample b = sample(local(1, 3, 9, 0), SectionKind::Issue, TestFormat::From2011, 410, 30);
    b.mtld = 72.5;
    ProgressSample c = sample(local(1, 3, 9, 0), SectionKind::Argument, TestFormat::From2011, 250, 30);
    return {e, d, a, b, c};
}

ProgressChoice choose(ProgressMeasure measure, SectionKind section, std::optional<TestFormat> format = std::nullopt)
{
    ProgressChoice choice;
    choice.measure = measure;
    choice.section = section;
    choice.format = format;
    return choice;
}

} // namespace

class ProgressTest : public QObject
{
    Q_OBJECT

private slots:
    // The Issue samples in time order are b (3 Jan, 410), a (5 Jan, 300), d (10 Jan, 0) and e (11
    // Jan, 500); c is the only Argument sample.
    void series_data()
    {
        QTest::addColumn<ProgressChoice>("choice");
        QTest::addColumn<QList<double>>("values"); // oldest first
        QTest::addColumn<int>("notRecorded");

        using M = ProgressMeasure;
        // The input is newest first, but the series comes back as b, a, d, e.
        QTest::newRow("words, every format, oldest first")
            << choose(M::Words, SectionKind::Issue) << QList<double>{410, 300, 0, 500} << 0;
        QTest::newRow("the other section kind") << choose(M::Words, SectionKind::Argument) << QList<double>{250} << 0;
        // 410 / 30 is about 13.67, 300 / 45 is about 6.67, 0 / 12.5 is 0 and 500 / 25 is 20.
        QTest::newRow("words per minute")
            << choose(M::WordsPerMinute, SectionKind::Issue) << QList<double>{410 / 30.0, 300 / 45.0, 0, 20} << 0;
        // Only b and e have MTLD, so a and d are counted as notRecorded (2) and are not drawn.
        QTest::newRow("MTLD where recorded") << choose(M::Mtld, SectionKind::Issue) << QList<double>{72.5, 80} << 2;
        // No sample sets selfRating, so all four Issue samples are counted as notRecorded.
        QTest::newRow("nothing rated") << choose(M::SelfRating, SectionKind::Issue) << QList<double>{} << 4;
        // Only a is Classic; d has no format, so it matches no chosen format.
        QTest::newRow("one format leaves out the test without one")
            << choose(M::Words, SectionKind::Issue, TestFormat::Classic) << QList<double>{300} << 0;
        QTest::newRow("2011-2023") << choose(M::MinutesUsed, SectionKind::Issue, TestFormat::From2011)
                                   << QList<double>{30} << 0;

        // 23:30 on the last day is within it; midnight after it is not.
        ProgressChoice dates = choose(M::Words, SectionKind::Issue);
        // The range takes in a (5 Jan 10:00) and d (10 Jan 23:30) but not e (11 Jan 00:00).
        ChooseDates(dates, QDate(2026, 1, 5), QDate(2026, 1, 10));
        QTest::newRow("from 5 to 10 January") << dates << QList<double>{300, 0} << 0;
        ProgressChoice from = choose(M::Mtld, SectionKind::Issue);
        // An invalid end date leaves the range open. From 4 January on, a, d and e are in range;
        // only e has MTLD, and a and d make notRecorded 2.
        ChooseDates(from, QDate(2026, 1, 4), QDate());
        QTest::newRow("from 4 January on") << from << QList<double>{80} << 2;
        ProgressChoice week = choose(M::Words, SectionKind::Issue);
        // Seven days ending 11 January start on 5 January, which gives a, d and e.
        ChooseLastDays(week, QDate(2026, 1, 11), 7);
        QTest::newRow("the last 7 days: 5 to 11 January") << week << QList<double>{300, 0, 500} << 0;
        ProgressChoice today = choose(M::Words, SectionKind::Issue);
        // One day ending 10 January holds only d.
        ChooseLastDays(today, QDate(2026, 1, 10), 1);
        QTest::newRow("the last day") << today << QList<double>{0} << 0;
        ProgressChoice before = choose(M::Words, SectionKind::Issue);
        // Ninety days ending 31 December 2025 come before every sample, so nothing is drawn and
        // nothing is counted as notRecorded.
        ChooseLastDays(before, QDate(2025, 12, 31), 90);
        QTest::newRow("nothing in range") << before << QList<double>{} << 0;
    }

    // Besides the values, the points must rise in time, and lowest and highest must equal the
    // minimum and maximum of the values, or 0 when there are none.
    void series()
    {
        QFETCH(ProgressChoice, choice);
        QFETCH(QList<double>, values);
        QFETCH(int, notRecorded);

        const ProgressSeries series = SeriesOf(history(), choice);
        QList<double> drawn;
        for (const ProgressPoint &point : series.points)
            drawn.append(point.value);
        QCOMPARE(drawn, values);
        QCOMPARE(series.notRecorded, notRecorded);
        for (qsizetype i = 1; i < series.points.size(); ++i)
            QVERIFY(series.points.at(i - 1).ended <= series.points.at(i).ended);
        QCOMPARE(series.lowest, values.isEmpty() ? 0 : *std::min_element(values.cbegin(), values.cend()));
        QCOMPARE(series.highest, values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend()));
    }

    void momentsAcrossOffsets()
    {
        // Two tests kept under different offsets from UTC go by the moment they ended: 09:00 at +08:00 is 01:00
        // UTC, before 02:00 UTC.
        ProgressSample east = sample(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600),
                                     SectionKind::Issue, TestFormat::Today, 100, 10);
        ProgressSample utc =
            sample(QDateTime(QDate(2026, 3, 1), QTime(2, 0), Qt::UTC), SectionKind::Issue, TestFormat::Today, 200, 10);
        // The input is passed with utc first. By wall clock (02:00 before 09:00) utc would stay
        // first, so east coming first shows the sort goes by instant.
        const ProgressSeries series = SeriesOf({utc, east}, choose(ProgressMeasure::Words, SectionKind::Issue));
        QCOMPARE(series.points.size(), 2);
        QCOMPARE(series.points.at(0).value, 100.0);
        QCOMPARE(series.points.at(1).value, 200.0);
    }

    // The pace is worked out from seconds: words * 60 / seconds, so 300 in 1800 s gives 10 and 7
    // in 45 s gives about 9.33.
    void wordsPerMinute_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("expected"); // -1: not recorded

        QTest::newRow("300 in 30 minutes") << 300 << 1800 << 10.0;
        QTest::newRow("7 in 45 seconds") << 7 << 45 << 7 * 60 / 45.0;
        QTest::newRow("time without words") << 0 << 60 << 0.0;
        // Zero seconds gives no value at all, rather than a division by zero.
        QTest::newRow("no time used") << 100 << 0 << -1.0;
    }

    void wordsPerMinute()
    {
        QFETCH(int, words);
        QFETCH(int, seconds);
        QFETCH(double, expected);
        const std::optional<double> pace = WordsPerMinute(words, seconds);
        if (expected < 0)
            QVERIFY(!pace);
        else
            QCOMPARE(pace.value(), expected);
    }

    void table()
    {
        // An offset of 3600 s is written as +01:00 in the Ended column, and a UTC time is written
        // with Z.
        ProgressSample full = sample(QDateTime(QDate(2026, 1, 3), QTime(9, 0, 5), Qt::OffsetFromUTC, 3600),
                                     SectionKind::Argument, TestFormat::From2011, 412, 29.5);
        full.topicNo = 180;
        full.mtld = 71.25;
        full.spellingPer100Words = 1.456;
        full.selfRating = 4.5;
        // A default sample: its section comes out as Issue, and every field it does not set comes
        // out as an empty cell. Words set to 0 is still written as "0".
        ProgressSample sparse;
        sparse.ended = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::UTC);
        sparse.topicNo = 12;
        sparse.words = 0;

        const QList<QStringList> expected = {
            {"Ended", "Section", "Format", "Topic", "Words", "Minutes used", "Words per minute", "MTLD",
             "Misspelled per 100 words", "Self-rating"},
            {"2026-01-03T09:00:05+01:00", "Argument", "2011-2023", "180", "412", "29.50", "14.0", "71.3", "1.46",
             "4.5"},
            {"2025-12-31T23:59:59Z", "Issue", "", "12", "0", "", "", "", "", ""},
        };
        // The header row comes first, then one row per sample in the order given.
        QCOMPARE(ProgressTable({full, sparse}), expected);
    }
};

QTEST_GUILESS_MAIN(ProgressTest)
#include "tst_progress.moc"
