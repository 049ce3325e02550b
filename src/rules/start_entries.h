#pragma once

#include "data/settings.h"
#include "data/test_format.h"
#include "data/text_table.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

// The main window's rules for START and for Default: how the entry boxes are read and checked, and the
// built-in settings.

inline constexpr std::int16_t DefaultIssueMinutes = 45;
inline constexpr std::int16_t DefaultArgumentMinutes = 30;
// The most minutes a timing box stores; a larger number is cut to it.
inline constexpr std::int16_t MostMinutes = 999;

// What START reads from the main window.
struct StartEntries
{
    bool issueRandom = false; // Random (seti2) rather than a topic by number (seti1)
    QString issueTopic;       // iss
    bool argumentRandom = false;
    QString argumentTopic; // arg
    QString issueMinutes;  // its
    QString argumentMinutes;
    bool issueSort = false;
    bool wordCount = false;
    bool quickStart = false;
    bool fullScreen = false;
};

// The entry box a failed check names: START reports the message and puts the focus there.
enum class StartBox { IssueTopic, ArgumentTopic, IssueMinutes, ArgumentMinutes };

struct StartFault
{
    TextId message;
    StartBox box;

    friend bool operator==(const StartFault &, const StartFault &) = default;
};

// What START's checks store, in their order: the Issue topic number, the Argument topic number, the Issue minutes,
// the Argument minutes. Each step stores what it has read at once; a failing step ends START, so the steps after
// it store nothing (nullopt). A topic number that is a number but out of range is stored before the step fails.
// A topic number is 0 for a topic drawn at random or a skipped section; the minutes of a skipped section are not
// stored.
struct StartChecks
{
    std::optional<std::int16_t> issueTopicNo;
    std::optional<std::int16_t> argumentTopicNo;
    std::optional<std::int16_t> issueMinutes;
    std::optional<std::int16_t> argumentMinutes;
    std::optional<StartFault> fault;

    friend bool operator==(const StartChecks &, const StartChecks &) = default;
};

// START's checks of the entries, for the section `skip` leaves out: a topic by number must be a number from 1 to
// the pool's size; a timing must be a number, where a negative one means the section's default in `format`, 0
// unlimited, and more than MostMinutes is cut to it.
StartChecks CheckStartEntries(const StartEntries &entries, Skip skip, TestFormat format = TestFormat::Classic);

// The minutes stored for a timing entry read as `entered`: a negative entry means `defaultMinutes`, 0 means
// unlimited, more than MostMinutes is cut to it.
std::int16_t StoredMinutes(std::int16_t entered, std::int16_t defaultMinutes);

// What a timing box shows for stored minutes: the number, "0" for unlimited, and `builtIn` (the box's own text)
// for any value the program never stores (a hand-edited file).
QString MinutesText(std::int16_t minutes, const QString &builtIn);

// Default: the built-in settings in place of the candidate's, with the timings of `format`, but for the language
// and the fields no window sets (Spare, ShowWordsAuto).
void RestoreDefaultSettings(SettingsRecord &settings, TestFormat format = TestFormat::Classic);

} // namespace ixo
