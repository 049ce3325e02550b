/*
 * Computes MTLD by first mapping each word to a small integer, then running the same pass code
 * over those numbers forwards and backwards. Mtld maps the words once and reuses the numbers for
 * both passes, while MtldForward and MtldBackward each map them afresh.
 */
#include "rules/feedback/mtld.h"

#include <QHash>

#include <vector>

namespace ixo {

namespace {

// The words as small numbers, one per distinct word, so that a pass compares integers.
std::vector<std::int32_t> typeNumbers(const QStringList &words, std::int32_t &types)
{
    QHash<QString, std::int32_t> numbers;
    numbers.reserve(words.size());
    std::vector<std::int32_t> result;
    result.reserve(static_cast<std::size_t>(words.size()));
    for (const QString &word : words) {
        const auto it = numbers.constFind(word);
        if (it != numbers.cend()) {
            result.push_back(*it);
        } else {
            // A new word gets the current count as its number, so numbers run from 0 in order of
            // first appearance: "a b a c" becomes 0 1 0 2, with 3 types.
            const auto number = static_cast<std::int32_t>(numbers.size());
            numbers.insert(word, number);
            result.push_back(number);
        }
    }
    types = static_cast<std::int32_t>(numbers.size());
    return result;
}

template <class It> MtldPass pass(It first, It last, std::int32_t typeCount)
{
    MtldPass result;
    // seenIn[t]: the number of the stretch in which type t was last met; a new stretch needs no clearing.
    std::vector<std::int32_t> seenIn(static_cast<std::size_t>(typeCount), -1);
    std::int32_t stretch = 0;
    std::int64_t tokens = 0;
    std::int64_t types = 0;
    std::int64_t words = 0;
    for (It it = first; it != last; ++it) {
        ++words;
        ++tokens;
        std::int32_t &seen = seenIn[static_cast<std::size_t>(*it)];
        if (seen != stretch) {
            seen = stretch;
            ++types;
        }
        // Example: "a a" gives 1 type in 2 tokens, and 100 <= 144, so the second word closes a
        // full factor. A lone first word never does, since 100 > 72.
        if (100 * types <= MtldThresholdPercent * tokens) {
            ++result.fullFactors;
            ++stretch;
            tokens = 0;
            types = 0;
        }
    }
    if (tokens > 0)
        result.partialFactor = (1.0 - double(types) / double(tokens)) / (1.0 - MtldThresholdPercent / 100.0);
    const double factors = result.fullFactors + result.partialFactor;
    // When no word repeats, types equal tokens in every stretch. That gives no full factor and a
    // partial factor of 0, so the value stays empty.
    if (factors > 0)
        result.value = double(words) / factors;
    return result;
}

} // namespace

MtldPass MtldForward(const QStringList &words)
{
    std::int32_t types = 0;
    const std::vector<std::int32_t> numbers = typeNumbers(words, types);
    return pass(numbers.cbegin(), numbers.cend(), types);
}

MtldPass MtldBackward(const QStringList &words)
{
    std::int32_t types = 0;
    const std::vector<std::int32_t> numbers = typeNumbers(words, types);
    return pass(numbers.crbegin(), numbers.crend(), types);
}

std::optional<double> Mtld(const QStringList &words)
{
    std::int32_t types = 0;
    const std::vector<std::int32_t> numbers = typeNumbers(words, types);
    const MtldPass forward = pass(numbers.cbegin(), numbers.cend(), types);
    const MtldPass backward = pass(numbers.crbegin(), numbers.crend(), types);
    // If either pass has no value, the whole measure is absent rather than half a mean.
    if (!forward.value || !backward.value)
        return std::nullopt;
    return (*forward.value + *backward.value) / 2;
}

} // namespace ixo
