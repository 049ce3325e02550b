/*
 * Holds the fixed English and Chinese strings of the feedback window in static tables, each
 * indexed by the integer value of an enum, so the order of the rows must follow the order of the
 * enum. Each public function picks a row, then a language, by comparing languageOffset with
 * ChineseOffset. Placeholders such as %1 are returned unfilled for the caller to replace. The
 * tables are function-local statics, built on the first call and shared by every later one.
 */
#include "rules/feedback/feedback_texts.h"

#include <algorithm>

#include "data/text_table.h"

using namespace Qt::StringLiterals;

namespace ixo {

namespace {

// One row of the measure table: the English name and explanation, then the Chinese ones.
struct MeasureTexts
{
    QString name;
    QString meaning;
    QString chineseName;
    QString chineseMeaning;
};

// Returns the row of `measure` by its enum value with no range check, so `measure` must be one of
// the enum's values. A new measure needs its row at the same position it has in the enum.
const MeasureTexts &textsOf(Measure measure)
{
    // Sized by MeasureCount: more rows than the enum fail to compile, and fewer leave the
    // remaining entries default-constructed.
    static const MeasureTexts texts[MeasureCount] = {
        {u"Words"_s,
         u"The program's own count, as on the writing screen. Longer essays tend to score higher, but length "
         u"alone is not quality."_s,
         u"字数"_s, u"本程序自己的计数，与写作界面一致。较长的文章往往得分较高，但长度本身不等于质量。"_s},
        {u"Paragraphs"_s,
         u"Lines that hold words. It shows how the essay is divided, not whether the division suits the "
         u"argument."_s,
         u"段落"_s, u"含有文字的行数。它显示文章如何分段，不说明分段是否切合论证。"_s},
        {u"Sentences"_s,
         u"Counted at . ! ? and at line ends, not after abbreviations such as e.g. or Dr. It shows structure, "
         u"not correctness."_s,
         u"句子"_s, u"按 . ! ? 和行尾计数，e.g.、Dr. 等缩写之后不算句末。它显示结构，不说明句子是否正确。"_s},
        {u"Sentence length"_s,
         u"The mean number of words per sentence and how much it varies. Varied sentences read well, but no "
         u"length is right in itself."_s,
         u"句子长度"_s,
         u"每句的平均词数及其变化幅度（标准差）。长短有变化的句子更好读，但没有哪种长度本身就是对的。"_s},
        {u"Longest sentence"_s, u"Worth rereading for clarity. A long sentence is not a fault in itself."_s,
         u"最长的句子"_s, u"值得重读，看它是否清楚。长句本身并不是错误。"_s},
        {u"Vocabulary diversity (MTLD)"_s,
         u"How many words in a row, on average, keep the vocabulary varied: higher means more varied, not better "
         u"chosen. Under about 100 words it means little."_s,
         u"词汇多样性（MTLD）"_s,
         u"用词保持多样时平均连续的词数：数值越高表示用词越多样，不表示用词越恰当。少于约 100 词时意义不大。"_s},
        {u"Long words"_s,
         u"The share of words of seven letters or more. It hints at vocabulary, not at whether the words are "
         u"well used."_s,
         u"长词"_s, u"七个字母及以上的词所占的比例。它反映词汇的一个侧面，不说明这些词用得是否恰当。"_s},
        {u"Repeated words"_s,
         u"The content words used most often. Repeating key terms can be right; other repeats may be worth "
         u"varying."_s,
         u"重复最多的词"_s, u"使用次数最多的实词。重复关键术语可能是对的；其他重复的词或许值得换一种说法。"_s},
        {u"Spelling"_s,
         u"Words the en_US dictionary does not know, and how many per 100 words. Names, technical terms and "
         u"British spellings may be listed though correct."_s,
         u"拼写"_s, u"en_US 词典不认识的词，以及每 100 词中的个数。人名、术语和英式拼写即使正确也可能被列出。"_s},
        {u"First word"_s,
         u"When the first word was in the box. Time spent planning is not lost; this does not say how well you "
         u"planned."_s,
         u"第一个词"_s, u"第一个词出现在输入框中的时间。先花时间构思并非浪费；这一项不说明构思得好坏。"_s},
        {u"Fastest minutes"_s, u"The minutes of the clock in which the most words were added. Speed is not quality."_s,
         u"写得最快的分钟"_s, u"计时中新增词数最多的分钟。速度不等于质量。"_s},
        {u"Pauses"_s,
         u"A minute or more without a new word, after the first word. Thinking is part of writing; a pause is not "
         u"a fault."_s,
         u"停顿"_s, u"写下第一个词之后，一分钟或更长时间没有新增的词。思考是写作的一部分；停顿不是过错。"_s},
        {u"Revision at the end"_s,
         u"The time at the end without new words, and the words removed in it. Time to reread is often well "
         u"spent."_s,
         u"结尾的修改"_s, u"结尾没有新增词的时间，以及其间删去的词数。留出时间重读往往是值得的。"_s},
    };
    return texts[static_cast<int>(measure)];
}

// Only the exact value ChineseOffset selects Chinese; 0 and every other offset fall back to
// English.
bool chinese(int languageOffset)
{
    return languageOffset == ChineseOffset;
}

} // namespace

// The short name shown for a measure; for example, Measure::Mtld gives "Vocabulary diversity
// (MTLD)" in English.
QString MeasureName(Measure measure, int languageOffset)
{
    const MeasureTexts &texts = textsOf(measure);
    return chinese(languageOffset) ? texts.chineseName : texts.name;
}

// The line shown beside the measure, chosen by the same language rule as the name.
QString MeasureMeaning(Measure measure, int languageOffset)
{
    const MeasureTexts &texts = textsOf(measure);
    return chinese(languageOffset) ? texts.chineseMeaning : texts.meaning;
}

QString FeedbackNoteText(FeedbackNote note, int languageOffset)
{
    // Rows follow the FeedbackNote order. The %1 of SpellingUnavailable and of
    // OtherScriptsNotChecked stays in the returned text for the caller to fill.
    static const QString english[FeedbackNoteCount] = {
        u"None of these figures is a score: they describe this essay, and a strong essay may differ on any of "
        u"them."_s,
        u"Not given: no word of the essay repeats."_s,
        u"Spelling cannot be checked: the en_US dictionary (%1) is not installed or cannot be read. Install the "
        u"package hunspell-en-us."_s,
        u"Words in other scripts, not checked: %1"_s,
        u"The pace of this section was not recorded."_s,
    };
    // Must hold the same notes in the same order as the English array, since both are read at the
    // same index.
    static const QString chineseTexts[FeedbackNoteCount] = {
        u"以下数字都不是分数：它们只描述这篇文章，优秀的文章在任何一项上都可能与之不同。"_s,
        u"未给出：文中没有重复的词。"_s,
        u"无法检查拼写：en_US 词典（%1）未安装或无法读取。请安装软件包 hunspell-en-us。"_s,
        u"其他文字的词，未检查：%1"_s,
        u"本部分的写作节奏没有记录。"_s,
    };
    // No range check: `note` must be a value of FeedbackNote.
    const int index = static_cast<int>(note);
    return chinese(languageOffset) ? chineseTexts[index] : english[index];
}

QString RatingLevelText(int level, int languageOffset)
{
    // One row per whole level from 0 to 6; column 0 is English and column 1 is Chinese.
    static const QString texts[RatingLevels][2] = {
        {u"0 - Off the task: nothing that answers the task, the topic copied out, or not in English."_s,
         u"0 - 离题：没有回应写作要求，照抄题目，或不是英文。"_s},
        {u"1 - Barely begun: a few lines on the task, nothing developed, errors throughout."_s,
         u"1 - 刚刚起笔：只有几行切题的文字，没有展开，错误随处可见。"_s},
        {u"2 - Thin: a position hard to make out, little support, no plan to follow, errors that often hide the "
         u"meaning."_s,
         u"2 - 单薄：立场难以看清，论据很少，没有可循的结构，错误常常妨碍理解。"_s},
        {u"3 - Uneven: a position, but support that is thin or partly beside the point, a plan that wanders, errors "
         u"that now and then hide the meaning."_s,
         u"3 - 不均衡：有立场，但论据单薄或部分离题，结构松散，错误有时妨碍理解。"_s},
        {u"4 - Sound: a clear position, relevant reasons and examples though some stay general, a plan that mostly "
         u"holds, errors that do not hide the meaning."_s,
         u"4 - 扎实：立场清楚，理由和例子切题但有些较笼统，结构基本连贯，错误不妨碍理解。"_s},
        {u"5 - Convincing: a clear position, well-chosen reasons and examples, a plan that holds throughout, clear "
         u"sentences with few slips."_s,
         u"5 - 有说服力：立场清楚，理由和例子选得恰当，结构始终连贯，句子清楚，失误很少。"_s},
        {u"6 - Convincing throughout: a sharp position, reasons and examples that persuade, a plan the reader never "
         u"loses, precise and varied sentences."_s,
         u"6 - 通篇有说服力：立场鲜明，理由和例子令人信服，结构让读者始终跟得上，句子准确而多样。"_s},
    };
    // Out-of-range levels are clamped, not rejected: -1 returns the text of level 0, and 9 returns
    // that of level 6. The level is an int, so a half point has no text of its own.
    return texts[std::clamp(level, 0, RatingLevels - 1)][chinese(languageOffset) ? 1 : 0];
}

QString FeedbackLabelText(FeedbackLabel label, int languageOffset)
{
    // Rows follow the FeedbackLabel order, English then Chinese. Placeholders are matched by
    // number, not by position: the Chinese LongWordsValue puts %2 before %1, yet QString::arg
    // still fills %1 with the long words and %2 with the total. The & in RatingCaption marks the
    // mnemonic letter for a Qt label.
    static const QString texts[FeedbackLabelCount][2] = {
        {u"Feedback"_s, u"反馈"_s},
        {u"Section 1: Issue"_s, u"第一部分：Issue 写作"_s},
        {u"Section 2: Argument"_s, u"第二部分：Argument 写作"_s},
        {u"Section 1: Issue, topic %1"_s, u"第一部分：Issue 写作，题目 %1"_s},
        {u"Section 2: Argument, topic %1"_s, u"第二部分：Argument 写作，题目 %1"_s},
        {u"This section was skipped: there is no essay, and no pace was recorded."_s,
         u"本部分已跳过：没有文章，也没有记录写作节奏。"_s},
        {u"This section holds no essay: the test ended before it, or it ended without a word."_s,
         u"本部分没有文章：测试在这一部分之前结束，或这一部分结束时没有写下一个词。"_s},
        {u"%1 words on average, spread %2"_s, u"平均每句 %1 词，标准差 %2"_s},
        {u"%1 words: %2"_s, u"%1 词：%2"_s},
        {u"%1 of %2 words (%3 %)"_s, u"%2 个词中有 %1 个（%3%）"_s},
        {u"%1 unknown, %2 per 100 words"_s, u"%1 个不认识的词，每 100 词 %2 个"_s},
        {u"The dictionary knows every word."_s, u"词典认识所有的词。"_s},
        {u"by %1"_s, u"%1 之前"_s},
        {u"%1-%2: %3 words"_s, u"%1-%2：%3 词"_s},
        {u"%1 from %2"_s, u"从 %2 起 %1"_s},
        {u"%1, %2 words removed"_s, u"%1，删去 %2 词"_s},
        {u"none"_s, u"无"_s},
        {u"Words in the box against the section's clock, in minutes (time limit: %1)"_s,
         u"输入框中的词数随本部分计时（分钟）的变化（时限：%1）"_s},
        {u"words"_s, u"词数"_s},
        {u"time limit"_s, u"时限"_s},
        {u"unlimited"_s, u"不限时"_s},
        {u"Unknown words"_s, u"词典不认识的词"_s},
        {u"Pace"_s, u"写作节奏"_s},
        {u"The essay of this section cannot be found in the kept report (the report was changed, or the test was "
         u"kept by an earlier version), so its figures cannot be computed."_s,
         u"在保存的报告中找不到本部分的文章（报告已被改动，或本次练习由较早的版本保存），因此无法计算其数据。"_s},
        {u"Your own &rating of this essay, 0 to 6 in half points (yours, not the program's):"_s,
         u"您对这篇文章的自评(&R)，0 到 6 分，以半分计（由您评定，不是程序给出的分数）："_s},
        {u"not rated"_s, u"未评"_s},
        {u"Kept with the test."_s, u"已随本次练习保存。"_s},
        {u"The rating could not be kept: %1"_s, u"自评未能保存：%1"_s},
        {u"the test is not in the practice history"_s, u"本次练习不在练习记录中"_s},
    };
    // No range check on `label`; the column is picked as in the other tables.
    return texts[static_cast<int>(label)][chinese(languageOffset) ? 1 : 0];
}

} // namespace ixo
