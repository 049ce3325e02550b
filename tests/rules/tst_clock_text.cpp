// Every clock the program shows: the test screens' countdown, the time used in the review and the history.
#include "rules/clock_text.h"

#include <QTest>

using namespace ixo;

// Each _data slot fills a table of rows, and its twin slot without the suffix runs once per row,
// with QFETCH reading that row's columns by name.
class ClockTextTest : public QObject
{
    Q_OBJECT

private slots:
    void twoDigits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("7") << 7 << "07";
        QTest::newRow("10") << 10 << "10";
        // Padding only widens: a three-digit value comes back whole and is not cut to two digits.
        QTest::newRow("100") << 100 << "100";
    }
    void twoDigits()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(TwoDigits(value), text);
    }

    // The clock of the test screens reads hours and minutes.
    void hoursAndMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("9") << 9 << "00:09";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("75") << 75 << "01:15";
        QTest::newRow("600") << 600 << "10:00";
        // 998 minutes is 16 hours and 38 minutes (16 * 60 = 960, plus 38).
        QTest::newRow("998") << 998 << "16:38";
        QTest::newRow("999") << 999 << "16:39";
    }
    void hoursAndMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        // Both the single string and the separately formatted parts are checked, so the parts
        // joined with a colon must give the same text for each row.
        QCOMPARE(ClockText(minutes), text);
        const ClockParts parts = FormatClock(minutes);
        QCOMPARE(parts.HoursText + u':' + parts.MinutesText, text);
    }

    // In the last five minutes the writing screens add the seconds of the minute.
    void withSeconds_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // The result reads hours:minutes:seconds, so 4 minutes 59 seconds is 00:04:59 and 75
        // minutes 30 seconds carries into the hour as 01:15:30.
        QTest::newRow("five minutes left") << 4 << 59 << "00:04:59";
        QTest::newRow("last second") << 0 << 1 << "00:00:01";
        QTest::newRow("time up") << 0 << 0 << "00:00:00";
        QTest::newRow("past an hour") << 75 << 30 << "01:15:30";
    }
    void withSeconds()
    {
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ClockText(minutes, seconds), text);
    }

    // What a screen's clock reads when it loads: "Unlimited" only for a section without a limit.
    void loadedClockText_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("45-minute section, 44 left") << 45 << 44 << "00:44";
        QTest::newRow("90-minute section in its directions") << 90 << 90 << "01:30";
        QTest::newRow("time up after the topic selection") << 45 << 0 << "00:00";
        // A limit of -1 reads Unlimited, and the minute count given with it, -2, is not formatted.
        QTest::newRow("unlimited") << -1 << -2 << "Unlimited";
    }
    void loadedClockText()
    {
        QFETCH(int, limit);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        // The limit column is an int in the table and is narrowed to std::int16_t before the call.
        QCOMPARE(LoadedClockText(std::int16_t(limit), minutes), text);
    }

    // The time a section used, from its seconds.
    void formatElapsed_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "00:00:00";
        QTest::newRow("nine seconds") << 9 << "00:00:09";
        QTest::newRow("second short of an hour") << 3599 << "00:59:59";
        QTest::newRow("an hour") << 3600 << "01:00:00";
        QTest::newRow("45 minutes") << 2700 << "00:45:00";
        // Hours are not capped at two digits: 360000 seconds is 100 hours and reads 100:00:00.
        QTest::newRow("a hundred hours") << 360000 << "100:00:00";
        // A negative count is clamped to zero, so no minus sign ever appears.
        QTest::newRow("negative reads as none") << -5 << "00:00:00";
    }
    void formatElapsed()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormatElapsed(seconds), text);
    }
};

// QTEST_GUILESS_MAIN supplies a main that runs the slots under a QCoreApplication with no GUI; the
// moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(ClockTextTest)
#include "tst_clock_text.moc"
