#pragma once

#include "data/section_kind.h"
#include "data/settings.h"
#include "data/test_format.h"
#include "data/text_table.h"
#include "rules/feedback/pace.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

// The samples of the pace of the section whose clock runs.
struct RunningPace
{
    SectionKind section;
    PaceSampler sampler;
};

// The globals that carry one practice test from the main window through the test screens to the Test
// Review. All zero when the program starts.
struct TestState
{
    std::int32_t LanguageOffset = 0;
    std::int16_t MinutesLeft = 0;
    std::int16_t SecondsLeft = 0;
    std::int16_t IssueTopicNo = 0;
    std::int16_t ArgumentTopicNo = 0;
    std::int32_t IssueWords = 0;
    std::int32_t ArgumentWords = 0;
    std::int32_t IssueElapsed = 0;
    std::int32_t ArgumentElapsed = 0;
    QString IssueEssay;
    QString ArgumentEssay;
    std::int16_t SavedWidth = 0;
    std::int16_t SavedHeight = 0;
    std::int16_t SavedRefreshRate = 0;
    // The pace of each section that was written: the words in the box at every 10 seconds of the section's
    // clock and at its end, as kept with the test. None for a section that never ran (skipped, not reached) or
    // that ended without its clock's samples.
    std::optional<PaceRecord> IssuePace;
    std::optional<PaceRecord> ArgumentPace;
    // The samples of the section being written; none between sections.
    std::optional<RunningPace> Pacing;
};

// The settings record held in memory for the whole run.
SettingsRecord &Settings();
// The state of the practice test.
TestState &State();
// The test format chosen in the main window, kept with the settings (in its own file beside them).
TestFormat &ChosenTestFormat();

// All back to zero, the Classic format, and no full screen (program start; tests).
void ResetProgramState();

// The results of the sections (words, seconds used and essays) back to none. START calls it: a new practice
// test must not carry the essay of an earlier one into its Test Review and practice history through a section
// it never reaches (a test quit in Section 1 with the Argument topic chosen by number).
void ClearSectionResults();

// Stores the results of a section when it ends: the essay (line breaks as LF), its words and the seconds used
// (`elapsedSeconds`, as the report gives them), and ends the samples of its pace at `clockSeconds`, the
// section's clock since the section began (the Issue topic selection's time included).
void StoreSectionResult(SectionKind section, const QString &essay, std::int32_t elapsedSeconds,
                        std::int32_t clockSeconds);

// The pace of a section, sampled on its clock's tick and nowhere else: the samples start with the section's clock
// (StartSectionClock) and end with its results (StoreSectionResult).
void StartPaceSamples(SectionKind section, std::int16_t limitMinutes);
// A tick of the clock of `section`, at `clockSeconds` since the section began: takes a sample when one is due,
// with the words that `words` counts then (called only then: the box's text is not read on the other ticks).
template <typename CountWordsNow>
void SamplePace(SectionKind section, std::int32_t clockSeconds, CountWordsNow &&words);

// The text `id` in the current language: the table's entry at the English number plus LanguageOffset.
QString LoadText(TextId id);

// The language offset that a Language value selects: 1000 for Chinese, 0 for English and for any value the
// program never writes.
std::int32_t LanguageOffsetFor(std::int16_t language);

template <typename CountWordsNow> void SamplePace(SectionKind section, std::int32_t clockSeconds, CountWordsNow &&words)
{
    std::optional<RunningPace> &pacing = State().Pacing;
    if (pacing && pacing->section == section && pacing->sampler.due(clockSeconds))
        pacing->sampler.take(clockSeconds, words());
}

} // namespace ixo
