/*
 * Starts a practice test and picks the screens along its road. StartPracticeTest stores the
 * checked entries in the settings and the test state, and stops there if a check failed. Otherwise
 * it applies the options and Full Screen, clears earlier results and opens the dictionary ahead.
 * FirstScreenAfterStart then chooses the opening screen and starts the clock of the section it
 * counts down, through StartSectionClock. ScreenAfterIssueDirections draws the Issue topic when
 * the format offers only one and no number was given.
 */
#include "app/road.h"

#include "app/full_screen.h"
#include "app/random.h"
#include "app/test_feedback.h"
#include "app/test_state.h"
#include "data/pool_format.h"
#include "rules/test_format.h"
#include "rules/writing.h"

namespace ixo {

Screen ScreenAfterIssueDirections()
{
    if (ChoosesBetweenIssueTopics(ChosenTestFormat()))
        return Screen::Pro3;
    TestState &t = State();
    // Topic 0 means none was given by number. The clock reseed comes before the draw.
    if (t.IssueTopicNo == 0) {
        ReseedRandomFromClock();
        t.IssueTopicNo = static_cast<std::int16_t>(DrawTopicNumber(IssuePoolSize));
    }
    return Screen::Pro4;
}

Screen FirstScreenAfterStart()
{
    const SettingsRecord &s = Settings();
    const TestFormat format = ChosenTestFormat();
    // With the Issue skipped, a quick start passes the Section 2 directions and starts the
    // Argument clock here.
    if (SkipIn(format, s.skip()) == Skip::Issue) {
        if (s.quickStart()) {
            StartSectionClock(SectionKind::Argument);
            return Screen::Pro7;
        }
        return Screen::Pro6; // the Section 2 directions start its clock themselves
    }
    StartSectionClock(SectionKind::Issue);
    if (s.quickStart()) {
        if (!ChoosesBetweenIssueTopics(format))
            return ScreenAfterIssueDirections();
        // In a format that offers two topics, a random start goes to the choice; a topic given by
        // number goes straight to writing.
        return s.issueRandom() ? Screen::Pro3 : Screen::Pro4;
    }
    return Screen::Pro1;
}

StartOutcome StartPracticeTest(const StartEntries &entries)
{
    SettingsRecord &s = Settings();
    TestState &t = State();
    StartOutcome outcome;
    const TestFormat format = ChosenTestFormat();
    const StartChecks checks = CheckStartEntries(entries, SkipIn(format, s.skip()), format);
    // The checks' values are stored before the fault test, so values that checked out are kept
    // even when START stops.
    if (checks.issueTopicNo)
        t.IssueTopicNo = *checks.issueTopicNo;
    if (checks.argumentTopicNo)
        t.ArgumentTopicNo = *checks.argumentTopicNo;
    if (checks.issueMinutes)
        s.IssueMinutes = *checks.issueMinutes;
    if (checks.argumentMinutes)
        s.ArgumentMinutes = *checks.argumentMinutes;
    if (checks.fault) {
        outcome.fault = checks.fault;
        return outcome;
    }

    s.setIssueRandom(entries.issueRandom);
    s.setArgumentRandom(entries.argumentRandom);
    s.setIssueSort(entries.issueSort);
    s.setWordCount(entries.wordCount);
    s.setQuickStart(entries.quickStart);
    s.setFullScreen(entries.fullScreen);

    // Without a 640 by 480 mode the test runs in the current display mode.
    if (s.fullScreen() && EnterFullScreen() == FullScreenWay::Unavailable) {
        s.setFullScreen(false);
        outcome.fullScreenUnavailable = true;
    }

    ClearSectionResults();
    OpenDictionaryAhead();
    outcome.firstScreen = FirstScreenAfterStart();
    return outcome;
}

SectionClock StartSectionClock(SectionKind section)
{
    const std::int16_t limit = SectionLimit(section, Settings());
    const SectionClock clock = SectionClock::start(limit);
    TestState &t = State();
    // The next timed screen counts down from these fields; the pace samples start with the same
    // limit.
    t.MinutesLeft = clock.minutes();
    t.SecondsLeft = clock.seconds();
    StartPaceSamples(section, limit);
    return clock;
}

} // namespace ixo
