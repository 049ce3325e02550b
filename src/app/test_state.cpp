/*
 * Keeps the run's settings, test state and chosen format as function-local statics, so each is
 * built on first use and every caller shares the same one; ResetProgramState puts all three back
 * to their defaults together. When a section ends, its essay, word count and seconds are stored in
 * its own fields, and the pace samples still running are finished there and dropped, so the next
 * section starts with none.
 */
#include "app/test_state.h"

#include "app/full_screen.h"
#include "data/text_table.h"
#include "rules/word_count.h"

namespace ixo {

SettingsRecord &Settings()
{
    static SettingsRecord record;
    return record;
}

TestState &State()
{
    static TestState state;
    return state;
}

TestFormat &ChosenTestFormat()
{
    static TestFormat format = TestFormat::Classic;
    return format;
}

void ResetProgramState()
{
    Settings() = SettingsRecord{};
    ChosenTestFormat() = TestFormat::Classic;
    State() = TestState{};
    ResetFullScreen();
}

void ClearSectionResults()
{
    TestState &t = State();
    t.IssueWords = 0;
    t.ArgumentWords = 0;
    t.IssueElapsed = 0;
    t.ArgumentElapsed = 0;
    t.IssueEssay.clear();
    t.ArgumentEssay.clear();
    t.IssuePace.reset();
    t.ArgumentPace.reset();
    t.Pacing.reset();
}

void StoreSectionResult(SectionKind section, const QString &essay, std::int32_t elapsedSeconds,
                        std::int32_t clockSeconds)
{
    const std::int32_t words = CountWords(essay);
    TestState &t = State();
    std::optional<PaceRecord> pace;
    // Samples running for the other section are left as they are, and this section then keeps no
    // pace.
    if (t.Pacing && t.Pacing->section == section) {
        pace = t.Pacing->sampler.finish(clockSeconds, words);
        // Dropping the samples here keeps a later tick from adding to a pace already finished.
        t.Pacing.reset();
    }
    if (section == SectionKind::Issue) {
        t.IssueEssay = essay;
        t.IssueWords = words;
        t.IssueElapsed = elapsedSeconds;
        t.IssuePace = std::move(pace);
    } else {
        t.ArgumentEssay = essay;
        t.ArgumentWords = words;
        t.ArgumentElapsed = elapsedSeconds;
        t.ArgumentPace = std::move(pace);
    }
}

void StartPaceSamples(SectionKind section, std::int16_t limitMinutes)
{
    State().Pacing.emplace(RunningPace{section, PaceSampler(limitMinutes)});
}

std::int32_t LanguageOffsetFor(std::int16_t language)
{
    // Only the value 1 selects Chinese; any other value gives English.
    return language == 1 ? ChineseOffset : 0;
}

QString LoadText(TextId id)
{
    return TextIn(id, State().LanguageOffset);
}

} // namespace ixo
