/*
 * Judges which essay words a Hunspell dictionary does not know and tallies them. CheckSpelling
 * first asks the checker whether it is available, which opens the dictionary once behind a
 * once-flag; if it is not available, nothing else runs. It then finds the stretches that hold web
 * or e-mail addresses, walks the words in order, skips those inside an address or flagged as not
 * to be checked, and checks each hyphen-separated part. Each part's answer is cached for the
 * essay. Unknown words are gathered under a case-folded key and ranked. Calls into Hunspell are
 * serialised by a mutex, since several threads may share one checker.
 */
#include "rules/feedback/spelling.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ixo {

namespace {

// Parts longer than this many characters count as unknown without asking Hunspell; capitals-only
// parts and parts with fewer than two letters are still left alone first.
constexpr qsizetype LongestCheckedWord = 100;

// The stretches between spaces that hold a web or e-mail address, as [start, end) offsets in order.
QList<std::pair<qsizetype, qsizetype>> addresses(QStringView essay)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    const qsizetype n = essay.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && essay[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !essay[i].isSpace())
            ++i;
        if (start == i)
            continue;
        QStringView chunk = essay.sliced(start, i - start);
        while (!chunk.isEmpty() && !chunk.front().isLetterOrNumber())
            chunk = chunk.sliced(1);
        // `at > 0` demands at least one character before the "@", and the full stop must come
        // after it; a lone leading "@" does not mark an address.
        const qsizetype at = chunk.indexOf(u'@');
        if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive) ||
            (at > 0 && chunk.indexOf(u'.', at) > at))
            found.append({start, i});
    }
    return found;
}

// Whether a part of a word (between hyphens) is left alone: a single letter, or capitals only.
bool leftAlone(QStringView part)
{
    std::int32_t letters = 0;
    bool capitalsOnly = true;
    // Working in UCS-4 makes a letter outside the Basic Multilingual Plane count once, not as two
    // halves of a surrogate pair.
    for (const char32_t c : part.toUcs4()) {
        if (!QChar::isLetter(c))
            continue;
        ++letters;
        if (!QChar::isUpper(c))
            capitalsOnly = false;
    }
    // Zero letters also counts as left alone, so an empty part between two hyphens, or one made
    // only of marks, never makes a word unknown.
    return letters < 2 || capitalsOnly;
}

} // namespace

SpellChecker::SpellChecker(QString affixPath, QString dictionaryPath)
    : m_affixPath(std::move(affixPath)), m_dictionaryPath(std::move(dictionaryPath))
{
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::open()
{
    const QFileInfo affix(m_affixPath), dictionary(m_dictionaryPath);
    // On any failure m_hunspell stays null. Because open() runs under call_once, the checker then
    // stays unavailable for the rest of the run.
    if (!affix.isFile() || !affix.isReadable() || !dictionary.isFile() || !dictionary.isReadable())
        return;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(m_affixPath).constData(),
                                               QFile::encodeName(m_dictionaryPath).constData());
    const char *encoding = hunspell->get_dic_encoding();
    // Only a UTF-8 dictionary is kept, because knows() hands Hunspell the UTF-8 bytes of the word.
    if (encoding == nullptr || std::strcmp(encoding, "UTF-8") != 0)
        return;
    m_hunspell = std::move(hunspell);
}

bool SpellChecker::available()
{
    // Concurrent first callers all wait for the one open(); a failed open is not retried.
    std::call_once(m_opened, [this] { open(); });
    return m_hunspell != nullptr;
}

bool SpellChecker::knows(const QString &word)
{
    if (!available())
        return false;
    const std::string utf8 = word.toStdString();
    // The conversion to UTF-8 happens before the lock, keeping the locked section to the Hunspell
    // call alone.
    const std::lock_guard<std::mutex> lock(m_use);
    return m_hunspell->spell(utf8);
}

SpellChecker &EnglishSpellChecker()
{
    // A function-local static is built on the first call; the files themselves are opened only at
    // the first available() or knows().
    static SpellChecker checker(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                                QStringLiteral("/usr/share/hunspell/en_US.dic"));
    return checker;
}

SpellingMeasures CheckSpelling(QStringView essay, const QList<EssayWord> &words, std::int32_t wordCount,
                               SpellChecker &checker)
{
    SpellingMeasures result;
    result.available = checker.available();
    if (!result.available)
        return result;

    // Both the spans and the words run in offset order, so the cursor `address` only moves
    // forward: a single merge walk over the two lists.
    const QList<std::pair<qsizetype, qsizetype>> skipped = addresses(essay);
    qsizetype address = 0;
    QHash<QString, bool> known; // each distinct part asked once
    struct Unknown
    {
        QString written;
        std::int32_t count = 0;
        qsizetype first = 0;
    };
    QHash<QString, Unknown> unknown;

    for (qsizetype w = 0; w < words.size(); ++w) {
        const EssayWord &word = words.at(w);
        while (address < skipped.size() && skipped.at(address).second <= word.start)
            ++address;
        // Earlier spans that end at or before this word were passed above; the word lies inside
        // the current span when the span starts at or before it.
        if (address < skipped.size() && skipped.at(address).first <= word.start)
            continue;
        if (!word.lexical() || word.digits || word.internalStop)
            continue;
        if (word.otherScript) {
            ++result.otherScriptWords;
            continue;
        }
        const QString written = WrittenForm(essay, word);
        bool wordKnown = true;
        for (const QStringView part : QStringView(written).tokenize(u'-')) {
            const QString partText = part.toString();
            auto it = known.find(partText);
            if (it == known.end()) {
                // The cache is keyed by the exact part text, so "Well" and "well" are asked
                // separately. A part that leftAlone accepts never reaches Hunspell.
                it = known.insert(partText, leftAlone(part) ||
                                                (partText.size() <= LongestCheckedWord && checker.knows(partText)));
            }
            if (!*it) {
                wordKnown = false;
                break;
            }
        }
        if (wordKnown)
            continue;
        // Keying by the case-folded form puts "Teh" and "teh" in one tally. The form and index
        // kept are those of the first occurrence.
        Unknown &u = unknown[written.toCaseFolded()];
        if (u.count++ == 0) {
            u.written = written;
            u.first = w;
        }
        ++result.unknownCount;
    }

    std::vector<Unknown> ranked;
    ranked.reserve(static_cast<std::size_t>(unknown.size()));
    for (const Unknown &u : std::as_const(unknown))
        ranked.push_back(u);
    // QHash iteration order is arbitrary, so equal counts are ordered by the index of the first
    // occurrence to give a fixed result.
    std::sort(ranked.begin(), ranked.end(), [](const Unknown &a, const Unknown &b) {
        return a.count != b.count ? a.count > b.count : a.first < b.first;
    });
    for (const Unknown &u : ranked)
        result.unknown.append({u.written, u.count});
    // With no counted words the rate stays 0. For example, 3 unknown occurrences in 250 words give
    // 100 × 3 / 250 = 1.2.
    if (wordCount > 0)
        result.per100Words = 100.0 * result.unknownCount / wordCount;
    return result;
}

} // namespace ixo
