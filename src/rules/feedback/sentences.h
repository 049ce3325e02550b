#pragma once

#include "rules/feedback/essay_words.h"

#include <QList>
#include <QStringView>

#include <cstdint>

namespace ixo {

// The sentences of an essay, as a reader would count them.
//
// A sentence ends at the end of the text, at every line break (a heading or a paragraph without a full stop is
// a sentence too), and at a closing mark that a reader would take as the end:
//   - a closing mark is a run of ". ! ? …" (also "..." and the spaced ". . ."), or of the Chinese "。！？",
//     followed by any closing quotes and brackets (" ' ” ’ » › ) ] }), and then by a space, a line break or the
//     end of the text; the Chinese marks need no space after them. A full stop inside a word ("3.5", "e.g",
//     "end.The") is never one.
//   - Whether it ends the sentence depends on the next word (the first word after it) and on the word it is
//     attached to (the word that ends right before it):
//     1. no next word: it ends the sentence;
//     2. the next word begins with a small letter or a digit: it does not ("\"Why?\" she asked", "e.g. the",
//        "No. 5", "I thought... maybe");
//     3. a single full stop after a title or a Latin abbreviation that always leads on (Mr, Mrs, Ms, Dr, Prof,
//        Rev, Hon, Gen, Gov, Sen, Rep, Capt, Col, Lt, Sgt, e.g, i.e, cf, vs, viz): it does not
//        ("Dr. Smith", "e.g. Paris");
//     4. a single full stop after an abbreviation that may close a sentence (etc, al, Inc, Ltd, Co, Corp, Jr,
//        Sr, St, Mt, Ave, No, Vol, Fig, approx, ca, esp, dept, the short month names), after a word with a full
//        stop inside it ("U.S.", "a.m.", "Ph.D.") or after a single letter (an initial, "J. K. Rowling"): it
//        ends the sentence only when the next word is a function word that commonly opens a sentence (The, It,
//        This, However, In, ...: the program's stop words). So "the U.S. Senate" and "George W. Bush" are one
//        sentence, "in the U.S. It is" and "books, films, etc. The" are two;
//     5. otherwise it ends the sentence.
// A sentence that holds no word (a line of dashes, "!!!") is not counted.
struct SentenceSpan
{
    qsizetype start = 0;    // offset in the essay of its first character (after the previous end)
    qsizetype end = 0;      // offset one past its closing mark and closing quotes
    std::int32_t words = 0; // essay words (EssayWord) in it, numbers included
};

// The sentences of `essay`, whose words are `words` (EssayWords(essay)).
QList<SentenceSpan> EssaySentences(QStringView essay, const QList<EssayWord> &words);

} // namespace ixo
