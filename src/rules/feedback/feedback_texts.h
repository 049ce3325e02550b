#pragma once

#include <QString>

namespace ixo {

// The texts the feedback shows beside its figures: the name of each measure and one line on what it means and
// what it does not, in English and in Chinese. They live beside the measures they explain, not in the numbered
// text table, so that a change of a measure's rule and of its explanation go together. The language is chosen
// as in the text table: languageOffset 0 for English, ChineseOffset (data/text_table.h) for Chinese; any other
// value gives English.

enum class Measure {
    Words,
    Paragraphs,
    Sentences,
    SentenceLength,
    LongestSentence,
    Mtld,
    LongWords,
    RepeatedWords,
    Spelling,
    FirstWord,
    FastestMinutes,
    Pauses,
    RevisionAtEnd,
};
inline constexpr int MeasureCount = static_cast<int>(Measure::RevisionAtEnd) + 1;

enum class FeedbackNote {
    NotAScore,
    MtldNotGiven,
    SpellingUnavailable,    // %1: the dictionary's path
    OtherScriptsNotChecked, // %1: how many words
    PaceNotRecorded,
};
inline constexpr int FeedbackNoteCount = static_cast<int>(FeedbackNote::PaceNotRecorded) + 1;

// The words of the Feedback window around the figures.
enum class FeedbackLabel {
    WindowTitle,
    IssueTab,
    ArgumentTab,
    IssueSection,    // %1: the topic number
    ArgumentSection, // %1: the topic number
    SectionSkipped,
    SectionNotWritten,
    SentenceLengthValue, // %1: mean words, %2: spread
    LongestValue,        // %1: words, %2: the sentence
    LongWordsValue,      // %1: long words, %2: words, %3: per cent
    SpellingValue,       // %1: unknown words, %2: per 100 words
    NoUnknownWords,
    FirstWordValue, // %1: the clock's time
    FastestValue,   // %1: from, %2: to (the clock's times), %3: words
    PauseValue,     // %1: how long, %2: from when
    RevisionValue,  // %1: how long, %2: words removed
    NoneValue,
    ChartCaption, // %1: the time limit
    ChartWordsAxis,
    ChartTimeLimit,
    Unlimited,
    UnknownWordsHeading,
    PaceHeading,
    SectionNotFound, // a kept test whose essay cannot be found in its report
    RatingCaption,   // with the mnemonic of the rating's choice
    NotRated,
    RatingKept,
    RatingNotKept, // %1: why
    TestNotKept,
};
inline constexpr int FeedbackLabelCount = static_cast<int>(FeedbackLabel::TestNotKept) + 1;

// The candidate's own rating of an essay goes from 0 to 6 in half points; each whole level has a short
// description of what an essay at that level does, in the program's own words.
inline constexpr int RatingLevels = 7;
QString RatingLevelText(int level, int languageOffset);

QString MeasureName(Measure measure, int languageOffset);
QString MeasureMeaning(Measure measure, int languageOffset);
QString FeedbackNoteText(FeedbackNote note, int languageOffset);
QString FeedbackLabelText(FeedbackLabel label, int languageOffset);

} // namespace ixo
