#pragma once

#include "data/history_file.h"
#include "data/section_kind.h"
#include "data/settings.h"
#include "rules/feedback/feedback.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

struct TestState;

// What the feedback says of one section of a finished test.
enum class SectionOutcome {
    Written,    // the report holds its essay: the feedback's figures are there
    Skipped,    // the settings left it out
    NotWritten, // not reached, or ended without a word
    NotFound,   // a kept test's essay that cannot be found in its report: nothing can be computed
};

struct SectionFeedback
{
    SectionKind section = SectionKind::Issue;
    SectionOutcome outcome = SectionOutcome::NotWritten;
    std::int16_t topicNo = 0;
    EssayFeedback feedback;         // the figures, when written
    std::optional<PaceRecord> pace; // the samples its figures of pace come from, when recorded
};

// The feedback on a finished test: the Issue section, then the Argument section.
struct TestFeedback
{
    QList<SectionFeedback> sections;
    QString dictionaryPath; // the dictionary the spelling was checked with (or would have been)
};

// The feedback on the sections of the test in `state` (their essays, words and paces), as `settings` ran it, the
// spelling checked by `checker`. A section is written as the report counts it: a topic and a word at least.
TestFeedback FeedbackOnTest(const TestState &state, const SettingsRecord &settings, SpellChecker &checker);

// The feedback on a kept test, computed again from its report and its kept pace. A section with an essay is
// computed when the essay is found at its place in the report and counts the words its header gives; a test kept
// by the first version, whose file gives no places, when the report's layout gives its essays in exactly one way
// with those counts. Otherwise (a report changed by hand) it is NotFound.
TestFeedback FeedbackOnKeptTest(const HistoryReport &kept, SpellChecker &checker);

// Opens the en_US dictionary on a worker thread, so that the first test's end does not wait for it (it takes
// about a tenth of a second). At most once per run; the end of the test waits for it if it is not yet open.
void OpenDictionaryAhead();

} // namespace ixo
