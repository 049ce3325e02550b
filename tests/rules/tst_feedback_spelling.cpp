// Spelling after a section: which words are asked of the en_US dictionary, how the unknown ones are counted, and
// what happens when the dictionary is not there.
#include "data/text_table.h"
#include "rules/feedback/feedback.h"
#include "rules/feedback/feedback_texts.h"
#include "rules/feedback/spelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ixo;

namespace {

// Path of the system Hunspell en_US affix file; dictionaryUnusable and openedOnceAtFirstUse copy
// it into a temporary folder, so they depend on the same files that initTestCase checks for.
const char *const AffixPath = "/usr/share/hunspell/en_US.aff";
const char *const DictionaryPath = "/usr/share/hunspell/en_US.dic";

// Turns each WordTally into "word:count" and keeps the list's order, so a result can be compared
// with a QStringList column; for example {recieve, 3}, {Teh, 2} gives "recieve:3", "Teh:2".
QStringList tallies(const QList<WordTally> &list)
{
    QStringList result;
    for (const WordTally &t : list)
        result.append(t.word + u':' + QString::number(t.count));
    return result;
}

} // namespace

class FeedbackSpellingTest : public QObject
{
    Q_OBJECT

private slots:
    // A failing check in initTestCase stops the run before any test function, so a missing
    // dictionary gives the install hint once instead of a failure in every row.
    void initTestCase()
    {
        QVERIFY2(EnglishSpellChecker().available(),
                 "the en_US dictionary of Hunspell is missing: install hunspell-en-us (scripts/deps.sh run)");
    }

    void unknownWords_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<QStringList>("unknown"); // as first written : how often
        QTest::addColumn<int>("otherScript");
        QTest::newRow("empty") << "" << QStringList{} << 0;
        QTest::newRow("known misspellings") << "I recieve teh letter." << QStringList{"recieve:1", "teh:1"} << 0;
        // "Teh" and "teh" are counted together under the form written first, giving Teh:2, while
        // recieve comes first because it appears 3 times.
        QTest::newRow("most frequent first, then first written")
            << "Teh cat. teh dog and recieve, recieve, recieve." << QStringList{"recieve:3", "Teh:2"} << 0;
        // A word written all in capitals is not checked, so TEH is skipped but the lowercase teh
        // at the end is listed.
        QTest::newRow("capitals only left alone") << "TEH NASA OECD GRE teh" << QStringList{"teh:1"} << 0;
        QTest::newRow("straight and curly apostrophes")
            << QStringLiteral("don't don\u2019t it\u2019s dont") << QStringList{"dont:1"} << 0;
        QTest::newRow("apostrophes at the ends are quotes")
            << QStringLiteral("the students' \u2018essays\u2019") << QStringList{} << 0;
        // Each part of a hyphenated word is checked, but the tally keeps the whole hyphenated
        // form: well-known passes, and well-knwon is listed as "well-knwon:1".
        QTest::newRow("hyphenated words part by part")
            << "a well-known and well-knwon view" << QStringList{"well-knwon:1"} << 0;
        QTest::newRow("a part in capitals or a single letter left alone") << "NATO-led X-ray" << QStringList{} << 0;
        QTest::newRow("numbers and words with digits")
            << "In 2019 the 2nd wave, 1990s, COVID-19, 3.5 and 1,500" << QStringList{} << 0;
        QTest::newRow("single letters") << "a I x b q" << QStringList{} << 0;
        QTest::newRow("abbreviations with full stops")
            << "e.g. i.e. U.S. Ph.D. a.m. etc. Dr. Mrs." << QStringList{} << 0;
        QTest::newRow("web and e-mail addresses")
            << "See https://exampel.com/teh or (www.exampel.org) or mail me@exampel.com today" << QStringList{} << 0;
        // Words outside the Latin script are never listed as unknown; they only add to
        // otherScriptWords.
        QTest::newRow("Chinese, Cyrillic and emoji")
            << QStringLiteral("我喜欢 writting \U0001F600 Привет!") << QStringList{"writting:1"} << 4;
        // Only en_US is asked, so a British spelling counts as unknown.
        QTest::newRow("British spelling listed") << "colour" << QStringList{"colour:1"} << 0;
        // No length limit drops a word: all 120 letters come back as a single tally.
        QTest::newRow("a word longer than any English word")
            << QString(120, u'a') << QStringList{QString(120, u'a') + QStringLiteral(":1")} << 0;
    }
    // Every row uses the default checker and no pace record, and unknownCount must equal the sum
    // of the tallies' counts; the frequency row gives 3 + 2 = 5.
    void unknownWords()
    {
        QFETCH(QString, essay);
        const EssayFeedback feedback = ComputeFeedback(essay, std::nullopt);
        QVERIFY(feedback.spelling.available);
        QTEST(tallies(feedback.spelling.unknown), "unknown");
        QTEST(feedback.spelling.otherScriptWords, "otherScript");
        int occurrences = 0;
        for (const WordTally &t : feedback.spelling.unknown)
            occurrences += t.count;
        QCOMPARE(feedback.spelling.unknownCount, occurrences);
    }

    // The rate is per 100 words of the program's own count.
    void rate_data()
    {
        QTest::addColumn<QString>("essay");
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("per100Words");
        QTest::newRow("no words") << "" << 0 << 0.0;
        // The program's count takes these marks as 2 words; none of them is unknown, so the rate
        // stays 0.
        QTest::newRow("punctuation only") << "?! ..." << 2 << 0.0;
        QTest::newRow("two of four") << "I recieve teh letter." << 4 << 50.0;
        // Seven real words plus the two dashes make 9; one unknown word gives 1 * 100 / 9, about
        // 11.11.
        QTest::newRow("one of nine, the dashes counted as words")
            << "The essay - as written - has one mistaek." << 9 << 100.0 / 9;
    }
    void rate()
    {
        QFETCH(QString, essay);
        const EssayFeedback feedback = ComputeFeedback(essay, std::nullopt);
        QTEST(feedback.words, "words");
        QTEST(feedback.spelling.per100Words, "per100Words");
    }

    // A missing dictionary leaves the spelling unavailable, says so in both languages, and the other measures
    // are there as always.
    void dictionaryMissing()
    {
        // Neither path exists, so this checker cannot open a dictionary.
        SpellChecker checker(QStringLiteral("/nonexistent/en_US.aff"), QStringLiteral("/nonexistent/en_US.dic"));
        QVERIFY(!checker.available());
        // An unavailable checker rejects every word, even a common one.
        QVERIFY(!checker.knows(QStringLiteral("the")));
        // The pace record goes through untouched by the spelling failure; its endWords comes back
        // as 6 below.
        const EssayFeedback feedback = ComputeFeedback(QStringLiteral("I recieve teh letter. It came."),
                                                       PaceRecord{30, 60, {0, 2, 4, 4, 6, 6}, 6}, checker);
        QVERIFY(!feedback.spelling.available);
        QVERIFY(feedback.spelling.unknown.isEmpty());
        QCOMPARE(feedback.spelling.per100Words, 0.0);
        // The word count and the sentence count come from the text alone, not from the dictionary.
        QCOMPARE(feedback.words, 6);
        QCOMPARE(feedback.measures.sentences.count, 2);
        QVERIFY(feedback.pace.has_value());
        QCOMPARE(feedback.pace->endWords, 6);
        // The note takes the dictionary path as its argument, so the message names the file that
        // could not be found next to the package to install.
        const QString note = FeedbackNoteText(FeedbackNote::SpellingUnavailable, 0).arg(checker.dictionaryPath());
        QVERIFY(note.contains(u"/nonexistent/en_US.dic") && note.contains(u"hunspell-en-us"));
    }

    // Only one of the two files, or files that are not a dictionary in UTF-8, are not available either.
    void dictionaryUnusable()
    {
        // The folder and everything copied into it are deleted when it goes out of scope.
        QTemporaryDir folder;
        const QString affix = folder.filePath(QStringLiteral("en_US.aff"));
        const QString dictionary = folder.filePath(QStringLiteral("en_US.dic"));
        // At this point only the affix file exists; the .dic path is still empty, so the next
        // checker has one file of the two.
        QVERIFY(QFile::copy(QString::fromLatin1(AffixPath), affix));
        SpellChecker affixOnly(affix, dictionary);
        QVERIFY(!affixOnly.available());

        const QString latin1Affix = folder.filePath(QStringLiteral("latin1.aff"));
        QFile file(latin1Affix);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An affix file that declares a Latin-1 encoding, paired with the real dictionary copied
        // below.
        file.write("SET ISO8859-1\n");
        file.close();
        // The dictionary is copied only after affixOnly was asked, so that check really saw a
        // single file.
        QVERIFY(QFile::copy(QString::fromLatin1(DictionaryPath), dictionary));
        SpellChecker latin1(latin1Affix, dictionary);
        QVERIFY(!latin1.available());
    }

    // The dictionary is opened at the first check, not when the checker is made, and only once: files that come
    // after the checker was made are found, and files that go after the first check are not missed.
    void openedOnceAtFirstUse()
    {
        QTemporaryDir folder;
        const QString affix = folder.filePath(QStringLiteral("en_US.aff"));
        const QString dictionary = folder.filePath(QStringLiteral("en_US.dic"));
        // The checker is created before either file exists; it can become available only because
        // it opens the files later.
        SpellChecker checker(affix, dictionary);
        QVERIFY(QFile::copy(QString::fromLatin1(AffixPath), affix));
        QVERIFY(QFile::copy(QString::fromLatin1(DictionaryPath), dictionary));
        // This first call is the one that opens the dictionary.
        QVERIFY(checker.available());
        // After both files are removed, the answers come from the dictionary loaded at the first
        // call.
        QVERIFY(QFile::remove(affix) && QFile::remove(dictionary));
        QVERIFY(checker.available());
        QVERIFY(checker.knows(QStringLiteral("letter")));
        QVERIFY(!checker.knows(QStringLiteral("recieve")));
    }
};

QTEST_GUILESS_MAIN(FeedbackSpellingTest)
#include "tst_feedback_spelling.moc"
