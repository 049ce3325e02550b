#pragma once

#include <QString>

namespace ixo {

// Whether `word` (case-folded, apostrophes written ') is one of the English function words that carry the
// grammar of a sentence rather than its content: articles, pronouns and their contractions, prepositions,
// conjunctions, auxiliary and modal verbs, and the common adverbs and connectives ("however", "therefore",
// "also", "very"). The list is the program's own. The feedback leaves these words out of the content words
// repeated most, and reads them as the usual first words of a sentence after an abbreviation.
bool IsStopWord(const QString &word);

} // namespace ixo
