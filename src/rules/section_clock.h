#pragma once

#include <cstdint>

namespace ixo {

// The countdown of a section, handed from screen to screen: whole minutes plus the seconds of the current minute,
// which run from 60 down to 1. A section of N minutes starts at N - 1 minutes and 60 seconds; an unlimited section
// (stored as -1 minutes) starts at -2 and is never counted down. The Issue topic selection and both writing
// screens count with it, and the topic selection hands its clock on to the Issue writing screen.
class SectionClock final
{
public:
    SectionClock() = default;
    SectionClock(std::int16_t minutes, std::int16_t seconds) : m_minutes(minutes), m_seconds(seconds) {}

    // The clock at the start of a section of `limitMinutes` minutes.
    static SectionClock start(std::int16_t limitMinutes)
    {
        return {static_cast<std::int16_t>(limitMinutes - 1), SecondsOfAMinute};
    }

    // One second. The minutes change when the seconds of the minute run out; the time is up when the minutes
    // fall below zero.
    enum class Tick { SameMinute, NewMinute, TimeUp };
    Tick tick();

    std::int16_t minutes() const { return m_minutes; }
    std::int16_t seconds() const { return m_seconds; }

    static constexpr std::int16_t SecondsOfAMinute = 60;

private:
    std::int16_t m_minutes = 0;
    std::int16_t m_seconds = 0;
};

} // namespace ixo
