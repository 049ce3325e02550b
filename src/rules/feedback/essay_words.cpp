/*
 * Splits an essay into words by classifying each code point and scanning runs. A letter or digit
 * starts a word. Marks extend it, and a joining punctuation mark extends it when the characters on
 * both sides allow. Anything else ends it. Han and kana characters each form a word of their own,
 * together with the marks after them. Offsets are in UTF-16 units, so WrittenForm and WordKey must
 * be given the same text that EssayWords scanned.
 */
#include "rules/feedback/essay_words.h"

#include <QChar>

namespace ixo {

namespace {

enum class Kind { Letter, Ideograph, Mark, Digit, Apostrophe, Hyphen, FullStop, Comma, Other };

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019' || c == U'\u02bc';
}

bool isHyphen(char32_t c)
{
    return c == U'-' || c == U'\u2010' || c == U'\u2011';
}

bool isIdeographicScript(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
           script == QChar::Script_Bopomofo;
}

Kind kindOf(char32_t c)
{
    // The joiners first: U+02BC is a modifier letter to Unicode, but an apostrophe to a writer.
    if (isApostrophe(c))
        return Kind::Apostrophe;
    if (isHyphen(c))
        return Kind::Hyphen;
    if (c == U'.')
        return Kind::FullStop;
    if (c == U',')
        return Kind::Comma;
    // ASCII is classified directly. OR-ing in 0x20 maps A-Z onto a-z, so one range test covers
    // both cases.
    if (c < 0x80) {
        if ((c | 0x20) >= U'a' && (c | 0x20) <= U'z')
            return Kind::Letter;
        if (c >= U'0' && c <= U'9')
            return Kind::Digit;
        return Kind::Other;
    }
    if (QChar::isLetter(c))
        return isIdeographicScript(QChar::script(c)) ? Kind::Ideograph : Kind::Letter;
    // A Mark only extends a word, never starts one.
    if (QChar::isMark(c))
        return Kind::Mark;
    if (QChar::isNumber(c))
        return Kind::Digit;
    return Kind::Other;
}

// The code point at `i` and how many UTF-16 units it takes; a lone surrogate reads as U+FFFD.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype &units)
{
    const char16_t c = text[i].unicode();
    // A high surrogate is paired only when a low surrogate follows within the view. Any other
    // surrogate takes one unit and reads as U+FFFD, which kindOf classes as Other.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1].unicode());
    }
    units = 1;
    return QChar::isSurrogate(c) ? U'\ufffd' : c;
}

bool joins(Kind before, Kind joiner, Kind after)
{
    const bool alnumBefore = before == Kind::Letter || before == Kind::Digit;
    const bool alnumAfter = after == Kind::Letter || after == Kind::Digit;
    switch (joiner) {
    case Kind::Apostrophe:
    case Kind::Hyphen:
        return alnumBefore && alnumAfter;
    // A full stop joins only like with like: "3.5" and "e.g" join, but "a.5" splits in two.
    case Kind::FullStop:
        return (before == Kind::Letter && after == Kind::Letter) || (before == Kind::Digit && after == Kind::Digit);
    case Kind::Comma:
        return before == Kind::Digit && after == Kind::Digit;
    default:
        return false;
    }
}

void addLetter(EssayWord &word, char32_t c, bool &capitalsOnly)
{
    ++word.letters;
    // ASCII letters are Latin, so only code points from 0x80 up need a script check.
    if (c >= 0x80) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Latin && script != QChar::Script_Common && script != QChar::Script_Inherited)
            word.otherScript = true;
    }
    // Digits never reach here, so "COVID-19" still counts as all capitals.
    if (!QChar::isUpper(c))
        capitalsOnly = false;
}

} // namespace

bool IsLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

QList<EssayWord> EssayWords(QStringView essay)
{
    QList<EssayWord> words;
    const qsizetype n = essay.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype units = 0;
        const char32_t c = codePointAt(essay, i, units);
        const Kind kind = kindOf(c);
        if (kind != Kind::Letter && kind != Kind::Digit && kind != Kind::Ideograph) {
            i += units;
            continue;
        }
        EssayWord word;
        word.start = i;
        word.startsLowercase = QChar::isLower(c);
        word.startsWithDigit = kind == Kind::Digit;
        bool capitalsOnly = true;
        if (kind == Kind::Digit)
            word.digits = true;
        else
            addLetter(word, c, capitalsOnly);
        qsizetype pos = i + units;
        if (kind != Kind::Ideograph) {
            // last holds the kind of the latest letter or digit. Marks leave it unchanged, so a
            // letter with a combining accent can still be followed by a joiner.
            Kind last = kind;
            while (pos < n) {
                qsizetype nextUnits = 0;
                const char32_t next = codePointAt(essay, pos, nextUnits);
                const Kind nextKind = kindOf(next);
                if (nextKind == Kind::Letter) {
                    addLetter(word, next, capitalsOnly);
                    last = nextKind;
                } else if (nextKind == Kind::Digit) {
                    word.digits = true;
                    last = nextKind;
                } else if (nextKind == Kind::Mark) {
                    word.marks = true;
                } else if (nextKind == Kind::Apostrophe || nextKind == Kind::Hyphen || nextKind == Kind::FullStop ||
                           nextKind == Kind::Comma) {
                    // A joiner at the very end of the essay ends the word: "end-" gives "end".
                    if (pos + nextUnits >= n)
                        break;
                    qsizetype afterUnits = 0;
                    // Looks one code point past the joiner. In "don't" the t lets it join; in
                    // "students' work" the space ends the word before the apostrophe.
                    const Kind afterKind = kindOf(codePointAt(essay, pos + nextUnits, afterUnits));
                    // Two joiners in a row never join, since the second is not a letter or digit:
                    // "a--b" gives "a" and "b".
                    if (!joins(last, nextKind, afterKind))
                        break;
                    if (nextKind == Kind::FullStop)
                        word.internalStop = true;
                } else {
                    break;
                }
                pos += nextUnits;
            }
        } else {
            // The marks that belong to the character.
            while (pos < n) {
                qsizetype nextUnits = 0;
                if (kindOf(codePointAt(essay, pos, nextUnits)) != Kind::Mark)
                    break;
                word.marks = true;
                pos += nextUnits;
            }
        }
        word.end = pos;
        // A lone capital such as "I" is not all capitals, because two letters are required.
        word.allCapitals = capitalsOnly && word.letters >= 2;
        words.append(word);
        // Resuming at the word's end means a joiner that ended the word is skipped on the next
        // pass as a separator.
        i = pos;
    }
    return words;
}

QString WrittenForm(QStringView essay, const EssayWord &word)
{
    QString form = essay.sliced(word.start, word.length()).toString();
    // Each replacement swaps one UTF-16 unit for one, so the form keeps the word's length until
    // normalization.
    for (QChar &c : form) {
        const char16_t u = c.unicode();
        if (u == u'\u2019' || u == u'\u02bc')
            c = QLatin1Char('\'');
        else if (u == u'\u2010' || u == u'\u2011')
            c = QLatin1Char('-');
    }
    // NFC runs only for words that hold a combining mark, so "e" followed by a combining acute
    // gives the same form as a precomposed "é".
    if (word.marks)
        form = form.normalized(QString::NormalizationForm_C);
    return form;
}

QString WordKey(QStringView essay, const EssayWord &word)
{
    return WrittenForm(essay, word).toCaseFolded();
}

} // namespace ixo
