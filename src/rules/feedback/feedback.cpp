/*
 * Builds the feedback of one section from the essay text. The word count, the measures and the
 * spelling all share one split of the text into words, and the pace is analysed only when a record
 * was given.
 */
#include "rules/feedback/feedback.h"

#include "rules/word_count.h"

namespace ixo {

EssayFeedback ComputeFeedback(QStringView essay, const std::optional<PaceRecord> &pace, SpellChecker &checker)
{
    EssayFeedback feedback;
    feedback.words = CountWords(essay);
    const QList<EssayWord> words = EssayWords(essay);
    feedback.measures = MeasureEssay(essay, words);
    // Spelling is handed the word count set just above, so that count must be filled in first.
    feedback.spelling = CheckSpelling(essay, words, feedback.words, checker);
    if (pace)
        feedback.pace = AnalysePace(*pace);
    return feedback;
}

EssayFeedback ComputeFeedback(QStringView essay, const std::optional<PaceRecord> &pace)
{
    return ComputeFeedback(essay, pace, EnglishSpellChecker());
}

} // namespace ixo
