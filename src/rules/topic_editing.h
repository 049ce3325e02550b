#pragma once

#include "data/code_page.h"
#include "data/pool_format.h"
#include "data/text_table.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

// The Topic Editor's rules: how Search finds a keyword, where the found keyword stands in the text box, and what
// Modify checks and writes.

// The keyword as searched, from what the candidate typed: without double quotes, without spaces at both ends,
// in lower case. Empty: nothing to search for.
QString SearchKeyword(const QString &typed);

// Where `keyword` (as SearchKeyword gives it) first occurs in a topic's text, ignoring case: 1 for the first
// character; 0 when it does not occur.
int KeywordPosition(const QString &topicText, const QString &keyword);

// How many characters the text box marks for a keyword found: its length, at most 32767.
std::int16_t KeywordLength(const QString &keyword);

// The position in the text box of character `index` of a stored text: the box holds one position for a line
// break that the pool stores as CR LF.
int BoxPosition(const QString &storedText, qsizetype index);

// The text to store: the text as read (`shownText`) when the box still holds what it showed (`shownBoxText`),
// else the box's text with every line break as CR LF.
QString TopicTextToStore(const QString &boxText, const QString &shownBoxText, const QString &shownText);

// What Modify reads from the editor.
struct TopicEdit
{
    int recordNumber = 0; // the record selected in the list
    QString numberBox;    // tnum
    QString sortBox;      // ifl (Issue only)
    QString text;         // the text to store (TopicTextToStore)
};

// Modify's checks: an Issue topic's category must be a number, every character of the text must exist in the
// pool's code page, and the text must fit the record in that code page. Gives the record to write, or the
// message that says why not. The record keeps its own number when the number box holds none, so that the list
// stays true to the file.
struct TopicEditCheck
{
    std::optional<TextId> fault;
    QList<char32_t> missing; // for CharactersNotStored: the characters the code page lacks, in text order
    TopicRecord record;
};
TopicEditCheck CheckTopicEdit(SectionKind pool, CodePage page, const TopicEdit &edit);

// The characters a refusal names, each with its code point, so that an invisible or look-alike character can be
// found: "'ő' (U+0151), ..."; the first 20, then an ellipsis.
QString NamedCharacters(const QList<char32_t> &characters);

} // namespace ixo
