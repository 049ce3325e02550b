// The rules of the writing screens and the Issue topic selection.
#include "rules/section_clock.h"
#include "rules/topic_selection.h"
#include "rules/word_count.h"
#include "rules/writing.h"

#include <QTest>

using namespace ixo;

// The tests cover word counting, the writing countdown and its Safe Mode saves, the last five
// minutes, the Proceed steps, the second topic draw and the section clock that the topic selection
// hands on.
class WritingRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void countWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks and line breaks only") << "  \r\n \n\r  " << 0;
        QTest::newRow("one word") << "essay" << 1;
        QTest::newRow("one space") << "two words" << 2;
        QTest::newRow("spaces around and between") << "   two     words   " << 2;
        QTest::newRow("line feed") << "two\nwords" << 2;
        QTest::newRow("CR LF") << "two\r\nwords" << 2;
        QTest::newRow("tab joins") << "two\twords" << 1;
        QTest::newRow("non-breaking space joins") << QStringLiteral("two\u00a0words") << 1;
        QTest::newRow("comma joins") << "two,words" << 1;
        QTest::newRow("comma and space") << "two, words" << 2;
        QTest::newRow("lone hyphen is a word") << "well - reasoned" << 3;
        QTest::newRow("apostrophe and hyphen inside") << "candidate's well-reasoned view" << 3;
        // First, line., Second, paragraph, here. make 5 words; the empty line between them adds
        // none.
        QTest::newRow("paragraphs") << "First line.\n\nSecond paragraph here.\n" << 5;
        // A run of Chinese characters with no space in it counts as one word.
        QTest::newRow("Chinese run") << QStringLiteral("中文 作文") << 2;
    }
    void countWords()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QCOMPARE(CountWords(text), words);
    }

    void wordCountText()
    {
        // The label always says "Words", even for 1.
        QCOMPARE(WordCountText(0), QStringLiteral("0 Words"));
        QCOMPARE(WordCountText(1), QStringLiteral("1 Words"));
    }

    // Runs a countdown tick by tick and records when things happen (0: never within `ticks`).
    void countdown_data()
    {
        // limit is the section's limit in minutes, and minutes and seconds are where the clock
        // starts. firstSave, saves, blinkAt and timeUpAt are the ticks or counts expected.
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("safeMode");
        QTest::addColumn<QString>("loadText");
        QTest::addColumn<QStringList>("texts"); // the clock after ticks 1, 2, ...
        QTest::addColumn<int>("firstSave");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("blinkAt");
        QTest::addColumn<int>("timeUpAt");
        // 44:60 holds 2700 seconds. With Safe Mode a save falls every 60 ticks, 60 through 2640,
        // making 44 saves, and none falls on the time-up tick. The blink starts at 2400, when 300
        // seconds are left.
        QTest::newRow("45 minutes") << 45 << 44 << 60 << true << "00:44" << QStringList{"00:44", "00:44"} << 60 << 44
                                    << 2400 << 2700;
        // Without Safe Mode no save is ever due.
        QTest::newRow("45 minutes without Safe Mode")
            << 45 << 44 << 60 << false << "00:44" << QStringList{"00:44"} << 0 << 0 << 2400 << 2700;
        // A clock at 0:0 runs out on the first tick, with no clock text checked.
        QTest::newRow("0:0 after the topic selection ran out")
            << 45 << 0 << 0 << true << "00:00" << QStringList{} << 0 << 0 << 0 << 1;
        // 4:60 is exactly 300 seconds, so the seconds show from the first tick and the blink never
        // starts: it begins only when 300 is reached from above.
        QTest::newRow("4:60, five minutes")
            << 5 << 4 << 60 << true << "00:04" << QStringList{"00:04:59", "00:04:58"} << 60 << 4 << 0 << 300;
        QTest::newRow("0:60, one minute")
            << 1 << 0 << 60 << true << "00:00" << QStringList{"00:00:59"} << 0 << 0 << 0 << 60;
        // 5:60 is 360 seconds: after tick 1 it still shows "00:05", and the blink starts at tick
        // 60.
        QTest::newRow("5:60, six minutes")
            << 6 << 5 << 60 << true << "00:05" << QStringList{"00:05"} << 60 << 5 << 60 << 360;
        // The clock shows hours and minutes: 89 minutes appear as "01:29".
        QTest::newRow("90 minutes") << 90 << 89 << 60 << true << "01:29" << QStringList{"01:29"} << 60 << 89 << 5100
                                    << 5400;
        // Saves fall when the clock reaches a new minute, not every 60 ticks from the start: from
        // 43:45 the first save is at 45. The time is up at 43·60 + 45 = 2625, and the blink starts
        // 300 earlier, at 2325.
        QTest::newRow("43:45 after 75 s of topic selection")
            << 45 << 43 << 45 << true << "00:43" << QStringList{"00:43"} << 45 << 43 << 2325 << 2625;
        // An unlimited clock shows "Unlimited" on load and a null text on every tick, and it never
        // saves, blinks or runs out.
        QTest::newRow("unlimited") << -1 << -2 << 60 << true << "Unlimited" << QStringList{QString(), QString()} << 0
                                   << 0 << 0 << 0;
    }
    void countdown()
    {
        QFETCH(int, limit);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(bool, safeMode);
        QFETCH(QString, loadText);
        QFETCH(QStringList, texts);
        QFETCH(int, firstSave);
        QFETCH(int, saves);
        QFETCH(int, blinkAt);
        QFETCH(int, timeUpAt);

        WritingCountdown clock{std::int16_t(limit), SectionClock(std::int16_t(minutes), std::int16_t(seconds))};
        QCOMPARE(clock.loadText(), loadText);
        int seenFirstSave = 0, seenSaves = 0, seenBlink = 0, seenTimeUp = 0;
        // An unlimited section gets 6000 ticks, so that the loop ends.
        const int run = limit > 0 ? limit * 60 : 6000;
        for (int t = 1; t <= run && !seenTimeUp; ++t) {
            const WritingCountdown::Tick tick = clock.tick(safeMode);
            QCOMPARE(clock.ticks(), t);
            if (t <= texts.size()) {
                QCOMPARE(tick.clockText, texts.at(t - 1));
                // QString compares null and empty strings as equal, so nullness is checked
                // separately.
                QCOMPARE(tick.clockText.isNull(), texts.at(t - 1).isNull());
            }
            if (tick.saveDue) {
                ++seenSaves;
                if (!seenFirstSave)
                    seenFirstSave = t;
            }
            if (tick.blinkStarts) {
                // The blink may start only once.
                QCOMPARE(seenBlink, 0);
                seenBlink = t;
                QCOMPARE(clock.minutes() * 60 + clock.seconds(), 300);
            }
            if (tick.timeUp) {
                seenTimeUp = t;
                // At time up the clock shows 00:00, possibly followed by seconds, and no save is
                // due on that tick.
                QCOMPARE(tick.clockText.left(5), QStringLiteral("00:00"));
                QVERIFY(!tick.saveDue);
            }
        }
        QCOMPARE(seenFirstSave, firstSave);
        QCOMPARE(seenSaves, saves);
        QCOMPARE(seenBlink, blinkAt);
        QCOMPARE(seenTimeUp, timeUpAt);
    }

    void lastFiveMinutesShowSeconds()
    {
        WritingCountdown clock(45, SectionClock(44, 60));
        QString text;
        // After 2400 ticks of 2700, 300 seconds remain: the clock shows only "00:05" and may not
        // be hidden. Tick 2401, with 299 left, adds the seconds.
        for (int t = 1; t <= 2401; ++t) {
            text = clock.tick(true).clockText;
            if (t == 2400) {
                QCOMPARE(text, QStringLiteral("00:05"));
                QVERIFY(clock.clockCanBeHidden() == false);
            }
        }
        QCOMPARE(text, QStringLiteral("00:04:59")); // 299 seconds left
        // blinkEnds stays false through tick 2405 and turns true at tick 2406, with 294 seconds
        // left.
        for (int t = 2402; t <= 2405; ++t) {
            clock.tick(true);
            QVERIFY(!clock.blinkEnds());
        }
        QCOMPARE(clock.tick(true).clockText, QStringLiteral("00:04:54"));
        QVERIFY(clock.blinkEnds());
        for (int t = 2407; t < 2691; ++t)
            clock.tick(true);
        // 2700 − 2691 leaves 9 seconds.
        QCOMPARE(clock.tick(true).clockText, QStringLiteral("00:00:09"));
        QCOMPARE(clock.tick(true).clockText, QStringLiteral("00:00:08"));
    }

    void timeButtonRule()
    {
        // 5:01 is 301 seconds, so the clock may be hidden; at 4:60, 300 seconds, it may not. An
        // unlimited clock may never be hidden.
        QVERIFY(WritingCountdown(45, SectionClock(5, 1)).clockCanBeHidden());
        QVERIFY(!WritingCountdown(45, SectionClock(4, 60)).clockCanBeHidden());
        QVERIFY(!WritingCountdown(-1, SectionClock::start(-1)).clockCanBeHidden());
    }

    void fullLimitSeconds()
    {
        QCOMPARE(FullLimitSeconds(45), 2700);
        // The result is minutes × 60 as an int; 59940 would not fit in 16 bits.
        QCOMPARE(FullLimitSeconds(999), 59940);
    }

    void longTopic_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("topicNo");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("isLong");
        // An Issue topic is long above 290 characters and an Argument topic above 910. Argument
        // topics 149 and 180 are long whatever their length, but Issue topic 149 is not.
        QTest::newRow("Issue 290") << int(SectionKind::Issue) << 5 << 290 << false;
        QTest::newRow("Issue 291") << int(SectionKind::Issue) << 5 << 291 << true;
        QTest::newRow("Issue 149 is not special") << int(SectionKind::Issue) << 149 << 10 << false;
        QTest::newRow("Argument 910") << int(SectionKind::Argument) << 5 << 910 << false;
        QTest::newRow("Argument 911") << int(SectionKind::Argument) << 5 << 911 << true;
        QTest::newRow("Argument 149") << int(SectionKind::Argument) << 149 << 10 << true;
        QTest::newRow("Argument 180") << int(SectionKind::Argument) << 180 << 10 << true;
    }
    void longTopic()
    {
        QFETCH(int, section);
        QFETCH(int, topicNo);
        QFETCH(int, length);
        QFETCH(bool, isLong);
        QCOMPARE(IsLongTopic(SectionKind(section), topicNo, QString(length, QLatin1Char('x'))), isLong);
    }

    void proceed_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("quickStart");
        QTest::addColumn<int>("step");
        const int issue = int(SectionKind::Issue), argument = int(SectionKind::Argument);
        const int timeExpired = int(PanelKind::TimeExpired), sectionEnd = int(PanelKind::SectionEnd);
        // Time Has Expired always leads to the Section End panel, whatever the settings.
        QTest::newRow("Time Has Expired, Section 1")
            << timeExpired << issue << 0 << 0 << int(ProceedStep::ShowSectionEnd);
        QTest::newRow("Time Has Expired, Section 2")
            << timeExpired << argument << 2 << -1 << int(ProceedStep::ShowSectionEnd);
        // At the end of Section 1, SkipSection 2 goes straight to the review. Otherwise QuickStart
        // −1 opens the Argument writing screen, and any other value, 1 included, opens the
        // directions.
        QTest::newRow("Section 1 end, Argument skipped")
            << sectionEnd << issue << 2 << -1 << int(ProceedStep::OpenReview);
        QTest::newRow("Section 1 end, Quick Start")
            << sectionEnd << issue << 0 << -1 << int(ProceedStep::OpenArgumentWriting);
        QTest::newRow("Section 1 end, directions")
            << sectionEnd << issue << 0 << 0 << int(ProceedStep::OpenArgumentDirections);
        QTest::newRow("Section 1 end, Quick Start other than -1")
            << sectionEnd << issue << 0 << 1 << int(ProceedStep::OpenArgumentDirections);
        QTest::newRow("Section 2 end") << sectionEnd << argument << 2 << -1 << int(ProceedStep::ShowTestComplete);
        QTest::newRow("test complete") << int(PanelKind::TestComplete) << argument << 0 << 0
                                       << int(ProceedStep::OpenReview);
        // Only these two panels give None.
        QTest::newRow("Exit Section panel has no Proceed")
            << int(PanelKind::ExitSection) << issue << 0 << 0 << int(ProceedStep::None);
        QTest::newRow("Quit Test panel has no Proceed")
            << int(PanelKind::QuitTest) << argument << 0 << 0 << int(ProceedStep::None);
    }
    void proceed()
    {
        QFETCH(int, panel);
        QFETCH(int, section);
        QFETCH(int, skip);
        QFETCH(int, quickStart);
        QFETCH(int, step);
        SettingsRecord settings;
        settings.SkipSection = std::int16_t(skip);
        settings.QuickStart = std::int16_t(quickStart);
        QCOMPARE(int(ProceedFrom(PanelKind(panel), SectionKind(section), settings)), step);
    }

    void secondTopic_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // A draw that differs from the first topic is kept. A collision takes the number before
        // it, and 1 wraps round to the count, 244.
        QTest::newRow("different") << 5 << 17 << 5;
        QTest::newRow("collision on 1") << 1 << 1 << 244;
        QTest::newRow("collision on 100") << 100 << 100 << 99;
        QTest::newRow("collision on 244") << 244 << 244 << 243;
    }
    void secondTopic()
    {
        QFETCH(int, drawn);
        QFETCH(int, first);
        QFETCH(int, second);
        QCOMPARE(SecondTopicNumber(drawn, first, 244), second);
    }

    // The start of a section's clock: N - 1 minutes and 60 seconds; an unlimited section starts at -2.
    void sectionClockStart_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("minutes");
        QTest::newRow("45 minutes") << 45 << 44;
        QTest::newRow("1 minute") << 1 << 0;
        QTest::newRow("999 minutes") << 999 << 998;
        QTest::newRow("unlimited") << -1 << -2;
    }
    void sectionClockStart()
    {
        QFETCH(int, limit);
        QFETCH(int, minutes);
        const SectionClock clock = SectionClock::start(std::int16_t(limit));
        QCOMPARE(int(clock.minutes()), minutes);
        QCOMPARE(int(clock.seconds()), 60);
    }

    // The one countdown of the topic selection and the writing screens, as the topic selection hands it on.
    void sectionClock()
    {
        // 75 seconds from 2700 leave 2625, which is 43:45, and only one minute boundary is
        // crossed.
        SectionClock clock = SectionClock::start(45);
        int newMinutes = 0;
        for (int t = 1; t <= 75; ++t)
            newMinutes += clock.tick() == SectionClock::Tick::NewMinute;
        QCOMPARE(newMinutes, 1);
        QCOMPARE(clock.minutes(), 43);
        QCOMPARE(clock.seconds(), 45);

        // A one-minute clock, 0:60, gives SameMinute for 59 ticks and TimeUp on the 60th.
        SectionClock oneMinute = SectionClock::start(1);
        for (int t = 1; t < 60; ++t)
            QCOMPARE(oneMinute.tick(), SectionClock::Tick::SameMinute);
        QCOMPARE(oneMinute.tick(), SectionClock::Tick::TimeUp);

        // What the topic selection hands on is where the writing screen goes on counting.
        WritingCountdown writing(45, clock);
        QCOMPARE(writing.loadText(), QStringLiteral("00:43"));
        int ticks = 0;
        while (!writing.tick(true).timeUp)
            ++ticks;
        // 43:45 is 2625 seconds, but the tick that reports time up is not counted, hence the − 1.
        QCOMPARE(ticks, 43 * 60 + 45 - 1);
    }
};

QTEST_GUILESS_MAIN(WritingRulesTest)
#include "tst_writing_rules.moc"
