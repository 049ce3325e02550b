// The main window's rules: START's checks of the entry boxes, in order, with what each stores, and the built-in
// settings of Default.
#include "rules/start_entries.h"

#include <QTest>

#include <climits>

using namespace ixo;

// Registers std::optional<std::int16_t> with Qt's metatype system.
Q_DECLARE_METATYPE(std::optional<std::int16_t>)

namespace {

// An int column cannot hold an empty optional, so INT_MIN stands for "not stored"; it lies outside
// the int16 range that every stored value fits in.
constexpr int NotStored = INT_MIN;

// Maps the marker back to nullopt and narrows any other value to int16; for example -5 becomes
// int16 -5.
std::optional<std::int16_t> stored(int value)
{
    if (value == NotStored)
        return std::nullopt;
    return std::int16_t(value);
}

} // namespace

class StartEntriesTest : public QObject
{
    Q_OBJECT

private slots:
    // START's checks, in order: each failing step names its message and box; what the steps before it stored
    // stays stored, and a topic number that is a number but out of range is stored before its step fails.
    void checks_data()
    {
        QTest::addColumn<QString>("setup"); // "iskip", "askip", "seti2", "seta2": what the window holds besides
        QTest::addColumn<QString>("issueTopic");
        QTest::addColumn<QString>("argumentTopic");
        QTest::addColumn<QString>("issueTiming");
        QTest::addColumn<QString>("argumentTiming");
        // Holds a TextId as an int.
        QTest::addColumn<int>("message"); // 0: none
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("issueTopicNo"); // NotStored: START ended before this step
        QTest::addColumn<int>("argumentTopicNo");
        QTest::addColumn<int>("issueMinutes");
        QTest::addColumn<int>("argumentMinutes");

        const int none = NotStored;
        // The boxes are kept as ints so that they fit the lambda's int parameters.
        const int iss = int(StartBox::IssueTopic), arg = int(StartBox::ArgumentTopic);
        const int its = int(StartBox::IssueMinutes), ats = int(StartBox::ArgumentMinutes);
        // Keeps each case on one line, with the columns in the order they were added.
        const auto row = [](const char *name, const char *setup, const char *it, const char *at, const char *im,
                            const char *am, int message, int box, int itn, int atn, int imin, int amin) {
            QTest::newRow(name) << setup << it << at << im << am << message << box << itn << atn << imin << amin;
        };
        row("issue topic empty", "", "", "34", "45", "30", 31, iss, none, none, none, none);
        row("issue topic abc", "", "abc", "34", "45", "30", 31, iss, none, none, none, none);
        // A topic with a fraction loses it: 0.4 is stored as 0 and then fails the range check,
        // just like 0.
        row("issue topic 0.4", "", "0.4", "34", "45", "30", 31, iss, 0, none, none, none);
        row("issue topic 0", "", "0", "34", "45", "30", 31, iss, 0, none, none, none);
        row("issue topic -5", "", "-5", "34", "45", "30", 31, iss, -5, none, none, none);
        row("issue topic 245", "", "245", "34", "45", "30", 31, iss, 245, none, none, none);
        // 40000 does not fit in 16 bits, so unlike 245 it is not stored before the step fails.
        row("issue topic beyond 16 bits", "", "40000", "34", "45", "30", 31, iss, none, none, none, none);
        // 244 is the highest issue topic accepted; when every step passes, all four values are
        // stored.
        row("issue topic 244", "", "244", "34", "45", "30", 0, 0, 244, 34, 45, 30);
        row("issue topic 2.5", "", "2.5", "34", "45", "30", 0, 0, 2, 34, 45, 30);
        row("issue topic blanks", "", " 7 ", "34", "45", "30", 0, 0, 7, 34, 45, 30);
        row("argument topic empty", "", "12", "", "45", "30", 33, arg, 12, none, none, none);
        // The argument topics stop one lower: 243 is stored and then fails, and 242 passes.
        row("argument topic 243", "", "12", "243", "45", "30", 33, arg, 12, 243, none, none);
        row("argument topic 242", "", "12", "242", "45", "30", 0, 0, 12, 242, 45, 30);
        // A failing timing leaves both topic numbers stored, since their steps came first.
        row("issue timing empty", "", "12", "34", "", "30", 35, its, 12, 34, none, none);
        row("issue timing abc", "", "12", "34", "abc", "30", 35, its, 12, 34, none, none);
        row("argument timing abc", "", "12", "34", "45", "abc", 37, ats, 12, 34, 45, none);
        row("timing 0 is unlimited", "", "12", "34", "0", "0", 0, 0, 12, 34, -1, -1);
        row("negative timing is the default", "", "12", "34", "-5", "-5", 0, 0, 12, 34, 45, 30);
        row("timing 999", "", "12", "34", "999", "999", 0, 0, 12, 34, 999, 999);
        row("timing over 999 is cut to 999", "", "12", "34", "1000", "32767", 0, 0, 12, 34, 999, 999);
        // 2.5 is stored as 2; 0.4 becomes 0, which is stored as -1 (unlimited), like row "timing 0
        // is unlimited".
        row("timing rounds", "", "12", "34", "2.5", "0.4", 0, 0, 12, 34, 2, -1);
        // With the issue skipped, its topic is stored as 0 without being read, its minutes are not
        // stored, and the argument is still checked.
        row("skipped issue is not checked", "iskip", "abc", "34", "abc", "30", 0, 0, 0, 34, none, 30);
        row("skipped argument is not checked", "askip", "12", "x", "45", "x", 0, 0, 12, 0, 45, none);
        // A random topic is not read from its box and is stored as 0.
        row("random needs no number", "seti2 seta2", "", "", "45", "30", 0, 0, 0, 0, 45, 30);
    }
    void checks()
    {
        QFETCH(QString, setup);
        QFETCH(QString, issueTopic);
        QFETCH(QString, argumentTopic);
        QFETCH(QString, issueTiming);
        QFETCH(QString, argumentTiming);
        QFETCH(int, message);
        QFETCH(int, box);
        QFETCH(int, issueTopicNo);
        QFETCH(int, argumentTopicNo);
        QFETCH(int, issueMinutes);
        QFETCH(int, argumentMinutes);

        StartEntries entries;
        entries.issueRandom = setup.contains("seti2");
        entries.argumentRandom = setup.contains("seta2");
        entries.issueTopic = issueTopic;
        entries.argumentTopic = argumentTopic;
        entries.issueMinutes = issueTiming;
        entries.argumentMinutes = argumentTiming;
        // If a setup named both skips, iskip would win; no row does this.
        const Skip skip = setup.contains("iskip") ? Skip::Issue : setup.contains("askip") ? Skip::Argument : Skip::None;

        const StartChecks checks = CheckStartEntries(entries, skip);
        // A message of 0 means START must pass with no fault.
        if (message)
            QCOMPARE(checks.fault, (StartFault{TextId(message), StartBox(box)}));
        else
            QCOMPARE(checks.fault, std::nullopt);
        QCOMPARE(checks.issueTopicNo, stored(issueTopicNo));
        QCOMPARE(checks.argumentTopicNo, stored(argumentTopicNo));
        QCOMPARE(checks.issueMinutes, stored(issueMinutes));
        QCOMPARE(checks.argumentMinutes, stored(argumentMinutes));
    }

    // What a timing box shows for the minutes the settings file holds.
    void minutesText_data()
    {
        // Only -1 and 1 to 999 are values the checks store; every other value shows the fallback
        // text passed in.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("45") << 45 << "45";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("999") << 999 << "999";
        // -1 is shown as "0", the same text that the checks store as unlimited.
        QTest::newRow("unlimited") << -1 << "0";
        QTest::newRow("0, never stored") << 0 << "built-in";
        QTest::newRow("1000, never stored") << 1000 << "built-in";
        QTest::newRow("-2, never stored") << -2 << "built-in";
    }
    void minutesText()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(MinutesText(std::int16_t(minutes), QStringLiteral("built-in")), text);
    }

    // Default: every setting of the main window and of Advanced Options to its built-in value; the language and
    // the fields no window sets stay as they are.
    void restoreDefaults()
    {
        // Every field is set to 7, so any field Default leaves alone still holds 7 afterwards.
        SettingsRecord s;
        for (std::int16_t *field : {&s.Language, &s.Spare, &s.IssueRandom, &s.ArgumentRandom, &s.IssueMinutes,
                                    &s.ArgumentMinutes, &s.IssueSort, &s.SkipSection, &s.WordCount, &s.QuickStart,
                                    &s.FullScreen, &s.RightClickMenu, &s.HotKeys, &s.SafeMode, &s.ShowWordsAuto})
            *field = 7;
        RestoreDefaultSettings(s);

        // Fields that Default resets must match a default-constructed record, except the minutes
        // (45 and 30) and SafeMode (-1).
        SettingsRecord expected;
        expected.Language = 7;
        expected.Spare = 7;
        expected.ShowWordsAuto = 7;
        expected.IssueMinutes = 45;
        expected.ArgumentMinutes = 30;
        expected.SafeMode = -1;
        // The whole record is compared at once, so one field changed by mistake fails the test.
        QCOMPARE(s, expected);
    }
};

QTEST_GUILESS_MAIN(StartEntriesTest)
#include "tst_start_entries.moc"
