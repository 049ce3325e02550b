#pragma once

#include "rules/feedback/essay_measures.h"
#include "rules/feedback/pace.h"
#include "rules/feedback/spelling.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace ixo {

// The feedback of one section, computed once when the section ends (never on a tick of the clock): what the
// essay holds and how it was written. None of it is a score.
struct EssayFeedback
{
    std::int32_t words = 0; // the program's own word count (CountWords), as on the writing screen and the review
    EssayMeasures measures;
    SpellingMeasures spelling;
    std::optional<PaceSummary> pace; // none when the pace was not recorded
};

// The version of the rules above. It changes whenever a rule changes what a measure counts, so that figures kept
// from an earlier version can be told apart from figures computed again.
inline constexpr int FeedbackRulesVersion = 1;

// The feedback on `essay` (the text of the essay box) and on the samples of its section, spelling by `checker`.
EssayFeedback ComputeFeedback(QStringView essay, const std::optional<PaceRecord> &pace, SpellChecker &checker);

// The same, with the en_US dictionary of the system.
EssayFeedback ComputeFeedback(QStringView essay, const std::optional<PaceRecord> &pace);

} // namespace ixo
