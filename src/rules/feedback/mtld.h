#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

namespace ixo {

// MTLD, the measure of textual lexical diversity (McCarthy and Jarvis 2010): the mean length, in words, of the
// stretches of text over which the type-token ratio stays above 0.72.
//
// One pass reads the words in order and keeps the stretch read since the last factor: its words (tokens) and
// its distinct words (types). After each word, when types / tokens <= 0.72 (compared exactly, as 100 * types <=
// 72 * tokens), one full factor is counted and the stretch starts again empty. At the end the stretch left over
// counts as a partial factor, (1 - types / tokens) / (1 - 0.72), or 0 when it is empty. The pass's value is the
// number of words divided by its factors (full plus partial). MTLD is the mean of the values of a forward pass
// and of a backward pass (the same words read from the last to the first).
//
// A text in which no word repeats (including an empty text and a text of one word) has no factor at all: its
// MTLD is not given. The value means little for a text of fewer than about 100 words.
//
// The words are compared as given; the feedback passes the lexical words of the essay (EssayWord::lexical,
// numbers left out) by their WordKey, so that case and the kind of apostrophe do not make a new word.
inline constexpr int MtldThresholdPercent = 72;

struct MtldPass
{
    std::int32_t fullFactors = 0;
    double partialFactor = 0;
    std::optional<double> value; // words / (fullFactors + partialFactor); none when that is 0
};

MtldPass MtldForward(const QStringList &words);
MtldPass MtldBackward(const QStringList &words);

// The mean of the two passes' values; none when they have none.
std::optional<double> Mtld(const QStringList &words);

} // namespace ixo
