/*
 * Holds the writing screens' rules for timing and for moving on. WritingCountdown wraps a
 * SectionClock handed over by the previous screen. Each tick counts into m_ticks, builds the clock
 * text from the reading before the clock steps, and then reports one of these: time up, a Safe
 * Mode save due at a new minute, or the five-minute blink. ProceedFrom maps the panel shown, the
 * format and the settings to the next step.
 */
#include "rules/writing.h"

#include "rules/clock_text.h"
#include "rules/test_format.h"

namespace ixo {

std::int16_t SectionLimit(SectionKind section, const SettingsRecord &settings)
{
    return section == SectionKind::Issue ? settings.IssueMinutes : settings.ArgumentMinutes;
}

std::int32_t FullLimitSeconds(std::int16_t limitMinutes)
{
    // The value is widened before multiplying, because 999 minutes gives 59940 seconds, which is
    // past the 16-bit range.
    return static_cast<std::int32_t>(limitMinutes) * 60;
}

bool IsLongTopic(SectionKind section, int topicNo, const QString &text)
{
    if (section == SectionKind::Issue)
        return text.size() > 290;
    return text.size() > 910 || topicNo == 149 || topicNo == 180;
}

WritingCountdown::WritingCountdown(std::int16_t limitMinutes, SectionClock clock)
    : m_limit(limitMinutes), m_clock(clock)
{
}

QString WritingCountdown::loadText() const
{
    return LoadedClockText(m_limit, minutes());
}

std::int32_t WritingCountdown::clockSeconds() const
{
    // An unlimited clock only counts ticks, so the elapsed seconds are the tick count.
    if (unlimited())
        return m_ticks;
    // Example: with a 30-minute limit and 12 minutes 40 seconds left, this gives 1800 - 760 = 1040
    // seconds.
    return FullLimitSeconds(m_limit) - (std::int32_t(minutes()) * SectionClock::SecondsOfAMinute + seconds());
}

WritingCountdown::Tick WritingCountdown::tick(bool safeMode)
{
    Tick result;
    ++m_ticks;
    if (unlimited())
        return result;

    // The clock shows the minute that is running, with the second just begun in the last five minutes.
    const std::int16_t minute = minutes();
    // The text uses the reading before the tick, one second down: a clock at 3 minutes 60 seconds
    // gives 3 and 59.
    const std::int16_t second = static_cast<std::int16_t>(seconds() - 1);
    result.clockText = minute <= 4 ? ClockText(minute, second) : ClockText(minute);

    switch (m_clock.tick()) {
    case SectionClock::Tick::TimeUp:
        result.timeUp = true;
        // Time up returns before the blink check, so the last tick never reports a blink.
        return result;
    case SectionClock::Tick::NewMinute:
        result.saveDue = safeMode;
        break;
    case SectionClock::Tick::SameMinute:
        break;
    }
    // The blink starts on the tick that leaves the clock at 4 minutes and 60 seconds.
    result.blinkStarts = seconds() == SectionClock::SecondsOfAMinute && minutes() == 4;
    return result;
}

ProceedStep ProceedFrom(PanelKind shown, SectionKind section, const SettingsRecord &settings, TestFormat format)
{
    switch (shown) {
    case PanelKind::TimeExpired:
        return ProceedStep::ShowSectionEnd;
    case PanelKind::SectionEnd:
        // A last section goes to the closing panel before any skip or Quick Start is considered.
        if (section == SectionKind::Argument || !HasArgumentSection(format))
            return ProceedStep::ShowTestComplete;
        if (settings.skip() == Skip::Argument)
            return ProceedStep::OpenReview;
        if (settings.quickStart())
            return ProceedStep::OpenArgumentWriting;
        return ProceedStep::OpenArgumentDirections;
    case PanelKind::TestComplete:
        return ProceedStep::OpenReview;
    case PanelKind::None:
    case PanelKind::ExitSection:
    case PanelKind::QuitTest:
        break;
    }
    return ProceedStep::None;
}

} // namespace ixo
