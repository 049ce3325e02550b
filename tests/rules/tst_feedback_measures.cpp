// The measures of an essay's text: its words as the feedback reads them, its sentences, paragraphs, sentence
// lengths, MTLD, long words and the content words repeated most; and the texts that explain them.
#include "data/text_table.h"
#include "rules/feedback/essay_measures.h"
#include "rules/feedback/essay_words.h"
#include "rules/feedback/feedback.h"
#include "rules/feedback/feedback_texts.h"
#include "rules/feedback/mtld.h"
#include "rules/feedback/sentences.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace ixo;
using namespace Qt::StringLiterals;

namespace {

// Turns each word span the tokenizer finds into its written form, so rows can compare plain
// strings; the written forms already carry the normalisations the rows expect, such as straight
// apostrophes and composed accents.
QStringList writtenForms(const QString &essay)
{
    QStringList forms;
    for (const EssayWord &word : EssayWords(essay))
        forms.append(WrittenForm(essay, word));
    return forms;
}

// Renders each tally as word:count in list order, so a comparison checks both the counts and the
// ranking.
QStringList tallies(const QList<WordTally> &list)
{
    QStringList result;
    for (const WordTally &t : list)
        result.append(t.word + u':' + QString::number(t.count));
    return result;
}

// Cuts each sentence out of the essay by its start and end offsets, trims it, and joins the
// sentences with |; an essay with no sentences gives an empty string.
QString sentencesOf(const QString &essay)
{
    QStringList parts;
    for (const SentenceSpan &s : EssaySentences(essay, EssayWords(essay)))
        parts.append(essay.mid(s.start, s.end - s.start).trimmed());
    return parts.join(u'|');
}

// A checker whose dictionary is not there: these tests measure the text, not its spelling.
SpellChecker &noDictionary()
{
    // The checker is static, so it is built once and shared by every test; with both files
    // missing, spelling is reported unavailable, as shortEssay checks.
    static SpellChecker checker(QStringLiteral("/nonexistent/en_US.aff"), QStringLiteral("/nonexistent/en_US.dic"));
    return checker;
}

} // namespace

class FeedbackMeasuresTest : public QObject
{
    Q_OBJECT

private slots:
    void essayWords_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("empty") << "" << QStringList{};
        // Marks, dashes and quotes on their own give no word at all.
        QTest::newRow("punctuation only") << "?! ... -- ; ' \"" << QStringList{};
        QTest::newRow("apostrophe inside") << "don't stop" << QStringList{"don't", "stop"};
        // Curly and modifier apostrophes are both written out as the straight one.
        QTest::newRow("curly apostrophe made straight") << QStringLiteral("don\u2019t") << QStringList{"don't"};
        QTest::newRow("modifier apostrophe made straight") << QStringLiteral("don\u02bct") << QStringList{"don't"};
        // Apostrophes at the start or end of a run are treated as quotes and dropped; only an
        // apostrophe between letters stays.
        QTest::newRow("apostrophes at the ends are quotes")
            << "'tis the students' view" << QStringList{"tis", "the", "students", "view"};
        QTest::newRow("hyphen inside") << "a well-known view" << QStringList{"a", "well-known", "view"};
        QTest::newRow("unicode hyphen made -") << QStringLiteral("well\u2010known") << QStringList{"well-known"};
        // A hyphen joins only when it is single and sits between letters with no space; spaced or
        // doubled, it splits the words.
        QTest::newRow("spaced hyphen separates") << "well - known" << QStringList{"well", "known"};
        QTest::newRow("double hyphen separates") << "well--known" << QStringList{"well", "known"};
        QTest::newRow("dash separates") << QStringLiteral("this\u2014that") << QStringList{"this", "that"};
        // Full stops between letters stay in the word, while the one closing it is dropped, so
        // U.S.A. becomes U.S.A.
        QTest::newRow("full stop inside an abbreviation")
            << "e.g. the U.S.A. and Ph.D." << QStringList{"e.g", "the", "U.S.A", "and", "Ph.D"};
        // Inside a number, a point or a comma between digits stays, while a comma between letters
        // (next row) splits.
        QTest::newRow("decimals and thousands")
            << "3.5 and 1,500 or 2010." << QStringList{"3.5", "and", "1,500", "or", "2010"};
        QTest::newRow("comma between letters separates") << "a,b" << QStringList{"a", "b"};
        // With no space after it, a full stop between letters keeps both sides as one word, and no
        // sentence break is assumed here.
        QTest::newRow("a missing space after a full stop") << "end.The" << QStringList{"end.The"};
        QTest::newRow("letters and digits") << "COVID-19 in the 1990s" << QStringList{"COVID-19", "in", "the", "1990s"};
        // Each Han character is a word of its own, while a Latin run between them stays whole.
        QTest::newRow("each Chinese character a word")
            << QStringLiteral("我喜欢GRE写作") << QStringList{"我", "喜", "欢", "GRE", "写", "作"};
        // Emoji act as separators and are never words themselves.
        QTest::newRow("emoji separate") << QStringLiteral("good\U0001F44Dgreat \U0001F389")
                                        << QStringList{"good", "great"};
        // A letter followed by a combining accent comes back as one composed character.
        QTest::newRow("combining mark composed")
            << QStringLiteral("cafe\u0301 au lait") << QStringList{QStringLiteral("caf\u00e9"), "au", "lait"};
        // Characters outside the BMP take two UTF-16 units each but come back as one word each.
        QTest::newRow("letters outside the BMP")
            << QStringLiteral("\U00020000\U00020001 ok")
            << QStringList{QStringLiteral("\U00020000"), QStringLiteral("\U00020001"), "ok"};
        // An unpaired surrogate is not a letter and splits the run around it.
        QTest::newRow("a lone surrogate separates")
            << QStringLiteral("ab") + QChar(0xd800) + QStringLiteral("cd") << QStringList{"ab", "cd"};
    }
    void essayWords()
    {
        QFETCH(QString, essay);
        QFETCH(QStringList, words);
        QCOMPARE(writtenForms(essay), words);
    }

    // Checks the flags each word carries rather than its text; the seven words are indexed 0 to 6
    // in written order.
    void wordFacts()
    {
        const QString essay =
            QStringLiteral("Don\u2019t NASA well-known 3.5 e.g \u041f\u0440\u0438\u0432\u0435\u0442 x");
        const QList<EssayWord> words = EssayWords(essay);
        // Seven runs: the curly apostrophe, the hyphen, the decimal point and the inner stop each
        // stay inside their word.
        QCOMPARE(words.size(), 7);
        QCOMPARE(WordKey(essay, words[0]), QStringLiteral("don't"));
        // Don't counts 4 letters: the apostrophe is kept in the key but not counted as a letter.
        QCOMPARE(words[0].letters, 4);
        QVERIFY(!words[0].startsLowercase);
        QVERIFY(words[1].allCapitals);
        // well-known counts 9 letters, with the hyphen not among them.
        QCOMPARE(words[2].letters, 9);
        // 3.5 is not vocabulary: it has digits and an inner stop, and it starts with a digit.
        QVERIFY(!words[3].lexical());
        QVERIFY(words[3].digits && words[3].internalStop && words[3].startsWithDigit);
        // e.g has an inner stop and starts lowercase; the next word, written in another script, is
        // flagged otherScript.
        QVERIFY(words[4].internalStop && words[4].startsLowercase);
        QVERIFY(words[5].otherScript);
        // A single capital letter is not flagged allCapitals.
        QVERIFY(!words[6].allCapitals);
        QCOMPARE(words[6].letters, 1);
    }

    void sentences_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<QString>("sentences"); // each sentence, trimmed, separated by |
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one word, no mark") << "Essay"
                                           << "Essay";
        QTest::newRow("two sentences") << "One. Two."
                                       << "One.|Two.";
        QTest::newRow("question and exclamation") << "Really?! Yes!"
                                                  << "Really?!|Yes!";
        // A title such as Dr. does not end a sentence, even before a capitalised name.
        QTest::newRow("title before a name") << "Dr. Smith came. He left."
                                             << "Dr. Smith came.|He left.";
        QTest::newRow("Mr. and Mrs.") << "Mr. and Mrs. Smith arrived. They sat."
                                      << "Mr. and Mrs. Smith arrived.|They sat.";
        QTest::newRow("e.g. before a capital") << "Cities, e.g. Paris, grew. Then they shrank."
                                               << "Cities, e.g. Paris, grew.|Then they shrank.";
        QTest::newRow("i.e. mid-sentence") << "Some ideas, i.e. the old ones, remain."
                                           << "Some ideas, i.e. the old "
                                              "ones, remain.";
        // The same U.S. ends no sentence before a lowercase word or a name, yet closes one before
        // It two rows down, so the word that follows decides.
        QTest::newRow("U.S. before a lowercase word") << "The U.S. economy grew. It grew fast."
                                                      << "The U.S. economy grew.|It grew fast.";
        QTest::newRow("U.S. before a name") << "The U.S. Senate voted. It passed."
                                            << "The U.S. Senate voted.|It passed.";
        QTest::newRow("U.S. closing a sentence") << "I moved to the U.S. It was cold."
                                                 << "I moved to the U.S.|It was cold.";
        QTest::newRow("etc. closing a sentence") << "Books, films, etc. The list goes on."
                                                 << "Books, films, etc.|The list goes on.";
        QTest::newRow("etc. inside a sentence") << "Books, films, etc. and more."
                                                << "Books, films, etc. and more.";
        QTest::newRow("et al. closing a sentence") << "Smith et al. The results held."
                                                   << "Smith et al.|The results held.";
        QTest::newRow("initials") << "George W. Bush spoke. J. K. Rowling wrote."
                                  << "George W. Bush spoke.|J. K. Rowling wrote.";
        // p.m. before The closes a sentence, but a.m. before Monday does not.
        QTest::newRow("a.m. and p.m.") << "We met at 5 p.m. The room was small. At 9 a.m. Monday we left."
                                       << "We met at 5 p.m.|The room was small.|At 9 a.m. Monday we left.";
        // No. stays inside a sentence before a number and closes one before a capitalised word.
        QTest::newRow("No. before a number, and no at the end") << "No. 5 is the best. No. The rest are worse."
                                                                << "No. 5 is the best.|No.|The rest are worse.";
        QTest::newRow("decimal") << "Prices rose 3.5 percent. Then fell."
                                 << "Prices rose 3.5 percent.|Then fell.";
        // A number after a full stop does not open a new sentence, so both clauses stay together.
        QTest::newRow("a sentence may not start with a number") << "It rose by 5. 20 years later it fell."
                                                                << "It rose by 5. 20 years later it fell.";
        // A mark inside quotes ends the sentence only after the closing quote, which stays with
        // that sentence.
        QTest::newRow("question in quotes") << "\"Why?\" she asked. Nobody answered."
                                            << "\"Why?\" she asked.|Nobody answered.";
        QTest::newRow("full stop in quotes") << "He said \"Stop.\" Then he left."
                                             << "He said \"Stop.\"|Then he left.";
        QTest::newRow("curly quotes") << QStringLiteral("\u201cStop.\u201d Then he left.")
                                      << QStringLiteral("\u201cStop.\u201d|Then he left.");
        // A mark inside brackets ends nothing.
        QTest::newRow("mark in brackets") << "Its value (about 3.5!) is high."
                                          << "Its value (about 3.5!) is high.";
        // An ellipsis before a small letter does not end the sentence; before a capital it does,
        // whether written as three stops, one character, or spaced stops.
        QTest::newRow("ellipsis before a small letter") << "I thought... maybe not. Then yes."
                                                        << "I thought... maybe not.|Then yes.";
        QTest::newRow("ellipsis character")
            << QStringLiteral("Wait\u2026 Then it came.") << QStringLiteral("Wait\u2026|Then it came.");
        QTest::newRow("spaced ellipsis") << "Wait . . . Then it came."
                                         << "Wait . . .|Then it came.";
        // With no space after it, or (next row) with a small letter after it, a full stop ends no
        // sentence.
        QTest::newRow("no space after the full stop") << "It ended.The next began."
                                                      << "It ended.The next began.";
        QTest::newRow("a small letter after a full stop") << "He left. then she came."
                                                          << "He left. then she came.";
        // Each line break ends a sentence even without a mark, and CRLF pairs and blank lines
        // produce no empty sentences.
        QTest::newRow("line breaks end sentences")
            << "A heading\nThe first paragraph. It ends here.\r\n\r\nSecond paragraph"
            << "A heading|The first paragraph.|It ends here.|Second paragraph";
        // Text made only of punctuation has no sentence.
        QTest::newRow("only punctuation") << "!!! ... ???\n---"
                                          << "";
        // Fullwidth Chinese marks end a sentence with no space after them.
        QTest::newRow("Chinese marks need no space")
            << QStringLiteral("我喜欢写作。你呢？好！") << QStringLiteral("我喜欢写作。|你呢？|好！");
        // An emoji before the full stop stays inside the sentence.
        QTest::newRow("emoji before the mark")
            << QStringLiteral("Great \U0001F44D. Next one.") << QStringLiteral("Great \U0001F44D.|Next one.");
    }
    void sentences()
    {
        QFETCH(QString, essay);
        QFETCH(QString, sentences);
        QCOMPARE(sentencesOf(essay), sentences);
    }

    // A short essay worked out by hand:
    //   "Technology changes society." 3 words; "Technology also changes how society's members communicate." 7;
    //   "Some people resist technology; others embrace it." 7. 17 words in 3 sentences: mean 17/3; deviations
    //   -8/3, 4/3, 4/3, squares 64/9 + 16/9 + 16/9 = 96/9, over 3: 32/9, spread sqrt(32/9) = 1.8856.
    //   Long words (7 letters or more): Technology, changes, society, Technology, changes, society's (8 letters),
    //   members, communicate, technology, embrace: 10 of 17.
    //   Content words: technology 3, changes 2, society 2 (society's counted as society); the rest once.
    void shortEssay()
    {
        const QString essay = QStringLiteral("Technology changes society. Technology also changes how society\u2019s "
                                             "members communicate.\n\nSome people resist technology; others embrace "
                                             "it.");
        // No pace record is passed, so the feedback carries no pace, as the last check confirms.
        const EssayFeedback feedback = ComputeFeedback(essay, std::nullopt, noDictionary());
        QCOMPARE(feedback.words, 17);
        const EssayMeasures &m = feedback.measures;
        QCOMPARE(m.paragraphs, 2);
        QCOMPARE(m.sentences.count, 3);
        // QCOMPARE on doubles is a fuzzy compare, which is enough for 17/3; the spread is checked
        // against an explicit tolerance instead.
        QCOMPARE(m.sentences.meanWords, 17.0 / 3);
        QVERIFY(qAbs(m.sentences.spreadWords - std::sqrt(32.0 / 9)) < 1e-12);
        QCOMPARE(m.sentences.longestWords, 7);
        // The longest sentence is kept exactly as written, with its curly apostrophe and full
        // stop.
        QCOMPARE(m.sentences.longest,
                 QStringLiteral("Technology also changes how society\u2019s members communicate."));
        QCOMPARE(m.lexicalWords, 17);
        QCOMPARE(m.longWords, 10);
        QCOMPARE(m.longWordShare, 10.0 / 17);
        // Only words seen more than once are listed, and they are ordered most frequent first.
        QCOMPARE(tallies(m.repeated), (QStringList{"technology:3", "changes:2", "society:2"}));
        // MTLD is given here because words repeat; edgeEssays shows it is absent when no word
        // does.
        QVERIFY(m.mtld.has_value());
        QVERIFY(!feedback.spelling.available);
        QVERIFY(!feedback.pace.has_value());
    }

    void edgeEssays_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("sentences");
        QTest::addColumn<double>("meanWords");
        QTest::addColumn<double>("spreadWords");
        QTest::addColumn<int>("longestWords");
        QTest::addColumn<QString>("longest");
        QTest::addColumn<int>("lexicalWords");
        QTest::addColumn<int>("longWords");
        // Each row gives its expected counts in the column order above; the empty essay and the
        // essay of blanks give zero everywhere.
        QTest::newRow("empty") << "" << 0 << 0 << 0 << 0.0 << 0.0 << 0 << "" << 0 << 0;
        QTest::newRow("blanks and line breaks") << " \r\n \n " << 0 << 0 << 0 << 0.0 << 0.0 << 0 << "" << 0 << 0;
        // Essay has 5 letters, short of the 7 a long word needs, while Extraordinary below counts
        // as long.
        QTest::newRow("one word") << "Essay" << 1 << 1 << 1 << 1.0 << 0.0 << 1 << "Essay" << 1 << 0;
        QTest::newRow("one long word with a full stop") << "\n  Extraordinary.  \n"
                                                        << 1 << 1 << 1 << 1.0 << 0.0 << 1 << "Extraordinary." << 1 << 1;
        // words counts runs between spaces and line breaks, so six punctuation runs count as six
        // words, although the tokenizer finds no word in them and no sentence is found.
        QTest::newRow("only punctuation")
            << "?! ... --- ,,, ;;\n\n!!!" << 6 << 0 << 0 << 0.0 << 0.0 << 0 << "" << 0 << 0;
        // A number is a word and forms a sentence, but it is not vocabulary, so the lexical and
        // long word counts stay at zero.
        QTest::newRow("a number alone") << "2010." << 1 << 1 << 1 << 1.0 << 0.0 << 1 << "2010." << 0 << 0;
        // 我喜欢写作。 (5 characters, 5 words) 😀 It is fun 🎉! (3) / 第二段。 (3): 11 words, 3 sentences, two
        // paragraphs; the program's own count sees six runs between spaces and line breaks. Mean 11/3; deviations
        // 4/3, -2/3, -2/3, squares 24/9, over 3: 8/9.
        QTest::newRow("Chinese and emoji")
            << QStringLiteral("我喜欢写作。\U0001F600 It is fun \U0001F389!\n第二段。") << 6 << 2 << 3 << 11.0 / 3
            << std::sqrt(8.0 / 9) << 5 << QStringLiteral("我喜欢写作。") << 11 << 0;
        // There are two runs between spaces, but emoji are not words, so nothing else is counted.
        QTest::newRow("emoji only") << QStringLiteral("\U0001F600\U0001F389 \u2764\ufe0f") << 2 << 0 << 0 << 0.0 << 0.0
                                    << 0 << "" << 0 << 0;
    }
    void edgeEssays()
    {
        QFETCH(QString, essay);
        const EssayFeedback feedback = ComputeFeedback(essay, std::nullopt, noDictionary());
        const EssayMeasures &m = feedback.measures;
        // QTEST compares each value with the current row's column of that name.
        QTEST(feedback.words, "words");
        QTEST(m.paragraphs, "paragraphs");
        QTEST(m.sentences.count, "sentences");
        QTEST(m.sentences.meanWords, "meanWords");
        QTEST(m.sentences.spreadWords, "spreadWords");
        QTEST(m.sentences.longestWords, "longestWords");
        QTEST(m.sentences.longest, "longest");
        QTEST(m.lexicalWords, "lexicalWords");
        QTEST(m.longWords, "longWords");
        QVERIFY(!m.mtld.has_value()); // no word repeats in any of them
        QVERIFY(m.repeated.isEmpty());
        // The share is long words over lexical words, and it is defined as 0 when there are no
        // lexical words, so an empty essay never divides by zero.
        QCOMPARE(m.longWordShare, m.lexicalWords > 0 ? double(m.longWords) / m.lexicalWords : 0.0);
    }

    // MTLD worked out by hand on 20 words (cross-checked with a separate implementation):
    //   the cat saw the dog and the dog saw the cat run to the old barn by the old mill
    // Forward: the cat saw the dog and the: 5 types in 7 tokens, 100 * 5 = 500 <= 72 * 7 = 504: one full factor.
    //   Then dog saw the cat run to the old barn by the old mill: the ratio stays above 0.72 (lowest 9/12 = 0.75)
    //   and ends at 10 types in 13 tokens: partial factor (1 - 10/13) / 0.28 = 0.824176. Value 20 / 1.824176 =
    //   910/83 = 10.963855.
    // Backward: mill old the by barn old the: 5/7, a full factor; to run cat the saw dog the and dog the: 7 types
    //   in 10 tokens, exactly 0.70: a second; saw cat the: 3/3, partial factor 0. Value 20 / 2 = 10.
    // MTLD (910/83 + 10) / 2 = 870/83 = 10.481928.
    void mtldByHand()
    {
        const QStringList words =
            QStringLiteral("the cat saw the dog and the dog saw the cat run to the old barn by the old mill")
                .split(u' ');
        // The forward and backward passes are checked separately before the mean of their two
        // values.
        const MtldPass forward = MtldForward(words);
        QCOMPARE(forward.fullFactors, 1);
        // 3/13 is 1 - 10/13, the numerator of the partial factor in the hand count.
        QVERIFY(qAbs(forward.partialFactor - (3.0 / 13) / 0.28) < 1e-12);
        QVERIFY(qAbs(*forward.value - 910.0 / 83) < 1e-12);
        const MtldPass backward = MtldBackward(words);
        QCOMPARE(backward.fullFactors, 2);
        QCOMPARE(backward.partialFactor, 0.0);
        QCOMPARE(*backward.value, 10.0);
        QVERIFY(qAbs(*Mtld(words) - 870.0 / 83) < 1e-12);

        // The same words in an essay, with capitals, punctuation and a number that is not vocabulary.
        const QString essay = QStringLiteral("The cat saw the dog, and the dog saw THE cat run 2 to the old barn by "
                                             "the old mill.");
        const EssayFeedback feedback = ComputeFeedback(essay, std::nullopt, noDictionary());
        // Capitals are folded, punctuation is dropped and the number 2 is left out of the
        // vocabulary, so the 20 words and the MTLD match the plain list above.
        QCOMPARE(feedback.measures.lexicalWords, 20);
        QVERIFY(qAbs(*feedback.measures.mtld - 870.0 / 83) < 1e-12);
    }

    // 18 different words and then the first one seven times: 18 types in 25 tokens is exactly 0.72, a full factor
    // at the last word (value 25 / 1 = 25). Backward the seven repeats make three full factors (1 type in 2
    // tokens each), then a, r ... b are 18 types in 18 tokens and the last a makes 18/19: partial factor
    // (1/19) / 0.28; value 25 / (3 + 1/5.32) = 133/16.96 = 7.841981. MTLD (25 + 133/16.96) / 2 = 16.420991.
    void mtldAtTheThreshold()
    {
        // The letters a to r give 18 distinct one-letter words; seven more a's follow, for 25
        // tokens.
        QStringList words;
        for (char c = 'a'; c <= 'r'; ++c)
            words.append(QString(QLatin1Char(c)));
        for (int i = 0; i < 7; ++i)
            words.append(QStringLiteral("a"));
        const MtldPass forward = MtldForward(words);
        QCOMPARE(forward.fullFactors, 1);
        QCOMPARE(forward.partialFactor, 0.0);
        QCOMPARE(*forward.value, 25.0);
        const MtldPass backward = MtldBackward(words);
        QCOMPARE(backward.fullFactors, 3);
        QVERIFY(qAbs(backward.partialFactor - (1.0 / 19) / 0.28) < 1e-12);
        QVERIFY(qAbs(*Mtld(words) - (25 + 133 / 16.96) / 2) < 1e-12);
        // One word fewer: 18/24 = 0.75 never reaches the threshold forward.
        words.removeLast();
        QCOMPARE(MtldForward(words).fullFactors, 0);
    }

    void mtldNotGiven_data()
    {
        QTest::addColumn<QStringList>("words");
        // An empty list, a single word, and a list with no repeat all give no MTLD, and the
        // forward pass on its own gives no value either.
        QTest::newRow("no word") << QStringList{};
        QTest::newRow("one word") << QStringList{"essay"};
        QTest::newRow("no word repeats") << QStringList{"every", "word", "differs", "here"};
    }
    void mtldNotGiven()
    {
        QFETCH(QStringList, words);
        QVERIFY(!Mtld(words).has_value());
        QVERIFY(!MtldForward(words).value.has_value());
    }

    void repeatedWords_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<QStringList>("repeated");
        // Stop words are never tallied, however often they repeat.
        QTest::newRow("stop words left out") << "The the THE and and it it is is" << QStringList{};
        QTest::newRow("case and apostrophes folded")
            << QStringLiteral("Students\u2019 work; students' WORK") << QStringList{"students:2", "work:2"};
        QTest::newRow("possessive 's taken off") << "society's needs and society" << QStringList{"society:2"};
        QTest::newRow("plurals stay apart") << "student students student" << QStringList{"student:2"};
        // Single letters, in either case, and numbers are never tallied.
        QTest::newRow("single letters and numbers left out") << "x x 5 5 B B" << QStringList{};
        // time leads with 3; cost and value tie at 2 and keep the order in which they were first
        // seen.
        QTest::newRow("more first, then first seen")
            << "cost time cost time time value value" << QStringList{"time:3", "cost:2", "value:2"};
        // Twelve words repeat: ll leads with 3, the ties follow in first-seen order, and jj and kk
        // fall past the cut at ten.
        QTest::newRow("at most ten") << "aa aa bb bb cc cc dd dd ee ee ff ff gg gg hh hh ii ii jj jj kk kk ll ll ll"
                                     << QStringList{"ll:3", "aa:2", "bb:2", "cc:2", "dd:2",
                                                    "ee:2", "ff:2", "gg:2", "hh:2", "ii:2"};
        // Chinese text splits into single characters, and those are never tallied, so even a
        // character seen three times is left out.
        QTest::newRow("single Chinese characters left out") << QStringLiteral("的的的 写作 写作") << QStringList{};
    }
    void repeatedWords()
    {
        QFETCH(QString, essay);
        QFETCH(QStringList, repeated);
        QCOMPARE(tallies(MeasureEssay(essay, EssayWords(essay)).repeated), repeated);
    }

    void longWords_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<int>("longWords");
        QTest::addColumn<int>("lexicalWords");
        // A long word needs 7 letters: planet has 6 and planets has 7.
        QTest::newRow("six and seven letters") << "planet planets" << 1 << 2;
        // Hyphens and apostrophes are not counted as letters: well-known and self-aware have 9
        // letters each, while don't has only 4.
        QTest::newRow("hyphen and apostrophe not letters") << "well-known don't self-aware" << 2 << 3;
        // abc12345 has only 3 letters; 1234567 has none and is not vocabulary, so only one word is
        // lexical.
        QTest::newRow("digits not letters") << "abc12345 1234567" << 0 << 1;
        // Seven Han characters make seven one-letter words, none of them long.
        QTest::newRow("Chinese characters are one letter each") << QStringLiteral("我喜欢写作文章") << 0 << 7;
        // With its accents composed, résumés counts 7 letters and is long.
        QTest::newRow("accented letters count once") << QStringLiteral("re\u0301sume\u0301s") << 1 << 1;
    }
    void longWords()
    {
        QFETCH(QString, essay);
        const EssayMeasures m = MeasureEssay(essay, EssayWords(essay));
        QTEST(m.longWords, "longWords");
        QTEST(m.lexicalWords, "lexicalWords");
    }

    // Every measure and note has a name and one line in English and in Chinese, and the placeholders agree.
    void texts()
    {
        // Every measure value from 0 to MeasureCount - 1 is checked in English (language 0) and in
        // Chinese (ChineseOffset).
        for (int i = 0; i < MeasureCount; ++i) {
            const auto measure = static_cast<Measure>(i);
            for (const int language : {0, ChineseOffset}) {
                QVERIFY(!MeasureName(measure, language).isEmpty());
                const QString meaning = MeasureMeaning(measure, language);
                QVERIFY2(!meaning.isEmpty() && !meaning.contains(u'\n'), qPrintable(meaning));
            }
            // The Chinese line must differ from the English one and contain at least one Han
            // character, so an untranslated line fails.
            QVERIFY(MeasureMeaning(measure, ChineseOffset) != MeasureMeaning(measure, 0));
            QVERIFY(MeasureMeaning(measure, ChineseOffset).contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
            // A language value of 7 gives the English line.
            QCOMPARE(MeasureMeaning(measure, 7), MeasureMeaning(measure, 0));
        }
        for (int i = 0; i < FeedbackNoteCount; ++i) {
            const auto note = static_cast<FeedbackNote>(i);
            const QString english = FeedbackNoteText(note, 0), chinese = FeedbackNoteText(note, ChineseOffset);
            QVERIFY(!english.isEmpty() && !chinese.isEmpty() && english != chinese);
            // A %1 in one language must appear in the other, so arg() fills both languages alike.
            QCOMPARE(chinese.contains(QStringLiteral("%1")), english.contains(QStringLiteral("%1")));
        }
        for (int i = 0; i < FeedbackLabelCount; ++i) {
            const auto label = static_cast<FeedbackLabel>(i);
            const QString english = FeedbackLabelText(label, 0), chinese = FeedbackLabelText(label, ChineseOffset);
            QVERIFY(!english.isEmpty() && !chinese.isEmpty() && english != chinese);
            // %1, %2 and %3 are each checked to appear in both languages or in neither.
            for (const char16_t *placeholder : {u"%1", u"%2", u"%3"})
                QCOMPARE(chinese.contains(QStringView(placeholder)), english.contains(QStringView(placeholder)));
        }
        // The note for unavailable spelling takes an argument in English, and its Chinese text
        // contains hunspell-en-us.
        QVERIFY(FeedbackNoteText(FeedbackNote::SpellingUnavailable, 0).contains(QStringLiteral("%1")));
        QVERIFY(FeedbackNoteText(FeedbackNote::SpellingUnavailable, ChineseOffset).contains(u"hunspell-en-us"));
        QVERIFY(FeedbackNoteText(FeedbackNote::NotAScore, 0).contains(u"score"));
    }
};

// The same GUI-less main as the clock test; the moc include builds the Q_OBJECT class declared in
// this file.
QTEST_GUILESS_MAIN(FeedbackMeasuresTest)
#include "tst_feedback_measures.moc"
