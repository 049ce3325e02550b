#pragma once

#include "data/section_kind.h"
#include "data/settings.h"
#include "data/test_format.h"
#include "rules/section_clock.h"

#include <QString>

#include <cstdint>

namespace ixo {

// The dialog panel a writing screen shows or last showed.
enum class PanelKind : std::int16_t {
    None = 0,
    ExitSection = 1,
    QuitTest = 2,
    TimeExpired = 3,
    SectionEnd = 4,
    TestComplete = 5, // the closing panel of Section 2
};

// The section's time limit in minutes as set in the main window (-1: unlimited).
std::int16_t SectionLimit(SectionKind section, const SettingsRecord &settings);

// The seconds stored as the time used when the section runs out: the full limit, in 32 bits.
std::int32_t FullLimitSeconds(std::int16_t limitMinutes);

// Whether a topic is too long for the topic label's usual height: Issue topics over 290 characters,
// Argument topics over 910 characters and the Argument topics 149 and 180.
bool IsLongTopic(SectionKind section, int topicNo, const QString &text);

// The countdown of a writing screen. It starts from the section's clock as the previous screen handed it over
// (a section of N minutes arrives as N - 1 and 60) and counts down once a second. The clock reads hours and
// minutes while five minutes or more remain, and hours, minutes and seconds in the last five minutes.
class WritingCountdown final
{
public:
    WritingCountdown() = default;
    WritingCountdown(std::int16_t limitMinutes, SectionClock clock);

    // What one tick brings.
    struct Tick
    {
        QString clockText;        // the clock's new text; null in an unlimited section
        bool saveDue = false;     // a new minute began and Safe Mode is on
        bool blinkStarts = false; // exactly five minutes remain
        bool timeUp = false;      // the section has run out
    };
    Tick tick(bool safeMode);

    // The clock's text when the screen loads.
    QString loadText() const;

    bool unlimited() const { return m_limit == SettingsRecord::UnlimitedMinutes; }
    std::int16_t limitMinutes() const { return m_limit; }
    std::int16_t minutes() const { return m_clock.minutes(); }
    std::int16_t seconds() const { return m_clock.seconds(); }
    std::int32_t ticks() const { return m_ticks; }
    // The seconds of the section's clock since the section began: in a timed section its limit less the time
    // left, which takes in the time of the Issue topic selection before this screen; in an unlimited section, whose
    // clock runs on this screen alone, the ticks.
    std::int32_t clockSeconds() const;

    // The Time button hides or shows the clock only while more than four whole minutes are left.
    bool clockCanBeHidden() const { return minutes() > 4; }
    // The last five minutes of a timed section, in which the clock is always shown.
    bool inLastFiveMinutes() const { return !unlimited() && minutes() <= 4; }
    // The five-minute blink ends when the seconds of the minute read 54.
    bool blinkEnds() const { return seconds() == 54; }

private:
    std::int16_t m_limit = SettingsRecord::UnlimitedMinutes;
    SectionClock m_clock;
    std::int32_t m_ticks = 0;
};

// What Proceed on a panel leads to.
enum class ProceedStep {
    None,                   // no Proceed button on this panel
    ShowSectionEnd,         // Time Has Expired -> End of Section
    ShowTestComplete,       // the last section: End of Section -> the closing panel
    OpenReview,             // the Test Review (the display restored first when full screen)
    OpenArgumentWriting,    // Quick Start: straight to the Section 2 writing screen
    OpenArgumentDirections, // the Section 2 directions
};
// In today's test the Issue section is the last: its End of Section leads to the closing panel, as Section 2's does.
ProceedStep ProceedFrom(PanelKind shown, SectionKind section, const SettingsRecord &settings,
                        TestFormat format = TestFormat::Classic);

} // namespace ixo
