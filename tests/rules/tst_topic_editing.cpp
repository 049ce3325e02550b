// The Topic Editor's rules: the keyword a search looks for and where it finds it, the place the text box marks,
// the text Modify stores, and Modify's checks of the category and of the text's length in the pool's code page.
#include "rules/topic_editing.h"

#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;

// Each test is a QTest pair: the `_data` slot builds named rows, and the slot of the same name
// fetches those columns by name and compares one rule's result for each row.
class TopicEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows show that SearchKeyword lowers the case, drops every double quote wherever it
    // stands, and trims only the space character at both ends, keeping inner runs of spaces; a box
    // of nothing but spaces or quotes gives an empty keyword.
    void searchKeyword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("as typed") << "fox"
                                  << "fox";
        QTest::newRow("capitals") << "FOX"
                                  << "fox";
        // The quotes go from the middle of the word as well as from its ends, and the case is
        // lowered after that: `"F"OX"` gives fox.
        QTest::newRow("quotes anywhere") << "\"F\"OX\""
                                         << "fox";
        QTest::newRow("spaces around") << "  fox "
                                       << "fox";
        QTest::newRow("inner spaces kept") << "teach  music"
                                           << "teach  music";
        // A tab is not trimmed, so only the space character counts as a blank here.
        QTest::newRow("tabs are no spaces") << "\tfox"
                                            << "\tfox";
        QTest::newRow("spaces only") << "   "
                                     << "";
        QTest::newRow("quotes only") << "\"\""
                                     << "";
        // A capital outside the basic plane is lowered as well, so the case is changed on whole
        // surrogate pairs and not on single UTF-16 units.
        QTest::newRow("letters beyond the basic plane") << u"\U00010400"_s << u"\U00010428"_s;
    }
    void searchKeyword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keyword);
        QCOMPARE(SearchKeyword(typed), keyword);
    }

    // Where the keyword first occurs, from 1; a position in the stored text, CR LF counting two.
    void keywordPosition_data()
    {
        // The search ignores case, and every position counts UTF-16 units of the stored text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("position");
        QTest::newRow("after a line break, other case") << "Line one.\r\nThe brown FOX ran; fox."
                                                        << "fox" << 22;
        // The quote before the word is counted: "Another" is 7, the space makes 8, the quote 9,
        // and f is at 10. A match inside quotes is found.
        QTest::newRow("in quotes") << "Another \"fox\" tale"
                                   << "fox" << 10;
        QTest::newRow("two words") << "Schools should teach music."
                                   << "teach music" << 16;
        QTest::newRow("at the start") << "Fox first"
                                      << "fox" << 1;
        // 0 means not found, which is why the positions start from 1.
        QTest::newRow("not there") << "Nothing here."
                                   << "fox" << 0;
        QTest::newRow("after a character beyond the basic plane")
            << u"\U00010400 fox"_s << "fox" << 4; // the character takes two places
    }
    void keywordPosition()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(int, position);
        QCOMPARE(KeywordPosition(text, keyword), position);
    }

    void keywordLength()
    {
        // A keyword longer than 32767 characters is clamped to the int16 maximum and does not
        // wrap.
        QCOMPARE(KeywordLength(u"fox"_s), std::int16_t(3));
        QCOMPARE(KeywordLength(QString(40000, u'x')), std::int16_t(32767));
    }

    // The text box holds one place for a CR LF of the stored text.
    void boxPosition_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("position");
        QTest::newRow("no line break") << "abc" << 2 << 2;
        // In "ab\r\ncd", index 5 is d; the one CR LF before it is folded into one place, so the
        // box position is 4.
        QTest::newRow("after CR LF") << "ab\r\ncd" << 5 << 4;
        // Index 3 is the LF of the pair, and it still maps to 3: a pair is folded only once the
        // index is past its LF.
        QTest::newRow("at the LF of a pair") << "ab\r\ncd" << 3 << 3;
        // In "a\r\nb\r\nc", index 6 is c; two pairs lie before it, so 6 − 2 = 4.
        QTest::newRow("after two pairs") << "a\r\nb\r\nc" << 6 << 4;
        QTest::newRow("lone LF and CR count once") << "a\nb\rc" << 4 << 4;
        // The text is 4 units long, but index 10 is not clamped to it; only the one pair is
        // subtracted, giving 9.
        QTest::newRow("past the end") << "a\r\nb" << 10 << 9;
    }
    void boxPosition()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(int, position);
        QCOMPARE(BoxPosition(stored, index), position);
    }

    void textToStore_data()
    {
        // box is the text box now; shownBox is what the box held when it was loaded; shown is the
        // stored text as it was read; stored is the expected result.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shownBox");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        const QString read = u"Lone LF\nlone CR\rpair\r\nnbsp\u00a0end"_s;
        // A lone LF, a lone CR and a CR LF all become U+2029 in the box, so the box alone cannot
        // tell them apart. When the box is unchanged, the text as read is therefore stored.
        const QString inBox = u"Lone LF\u2029lone CR\u2029pair\u2029nbsp\u00a0end"_s;
        QTest::newRow("unchanged: as it was read") << inBox << inBox << read << read;
        // Once the box differs from what was shown, every break is written as CR LF and the
        // non-breaking space is kept.
        QTest::newRow("changed: every break as CR LF")
            << inBox + u"!"_s << inBox << read << u"Lone LF\r\nlone CR\r\npair\r\nnbsp\u00a0end!"_s;
        // U+2029 (Enter) and U+2028 (Shift+Enter) both become CR LF; shownBox and shown are "x" so
        // that the changed path runs.
        QTest::newRow("Enter and Shift+Enter")
            << u"one\u2028two\u2029three"_s << u"x"_s << u"x"_s << u"one\r\ntwo\r\nthree"_s;
    }
    void textToStore()
    {
        QFETCH(QString, box);
        QFETCH(QString, shownBox);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QCOMPARE(TopicTextToStore(box, shownBox, shown), stored);
    }

    // Modify's checks: the category of an Issue topic, then the length of the text in the pool's code page.
    void checkTopicEdit_data()
    {
        QTest::addColumn<bool>("issue");
        QTest::addColumn<bool>("gbk");
        QTest::addColumn<QString>("sortBox");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fault"); // a text number; 0: the record is written
        QTest::addColumn<int>("sort");
        const QString han = u"题"_s;
        const int issueLength = int(TextId::WrongIssueTopicLength);
        const int argumentLength = int(TextId::WrongArgumentTopicLength);
        const int sortFault = int(TextId::WrongIssueSort);
        // In Windows-1252 an Issue topic may be at most 402 bytes; one byte more is refused with
        // WrongIssueTopicLength.
        QTest::newRow("issue 402 bytes") << true << false << "1" << QString(402, u'a') << 0 << 1;
        QTest::newRow("issue 403 bytes") << true << false << "1" << QString(403, u'a') << issueLength << 1;
        // A CR LF counts as two bytes: 200 + 2 + 200 = 402 passes, while 200 + 2 + 201 = 403 is
        // refused.
        QTest::newRow("issue CR LF counts two, 402")
            << true << false << "1" << QString(200, u'a') + "\r\n" + QString(200, u'b') << 0 << 1;
        QTest::newRow("issue CR LF counts two, 403")
            << true << false << "1" << QString(200, u'a') + "\r\n" + QString(201, u'b') << issueLength << 1;
        // An Argument topic may be at most 994 bytes.
        QTest::newRow("argument 994 bytes") << false << false << "" << QString(994, u'a') << 0 << 0;
        QTest::newRow("argument 995 bytes") << false << false << "" << QString(995, u'a') << argumentLength << 0;
        // In GBK each of these characters takes two bytes, so 201 of them make 402 bytes and pass,
        // while 202 make 404 and are refused.
        QTest::newRow("issue 201 chinese characters in GBK") << true << true << "1" << han.repeated(201) << 0 << 1;
        QTest::newRow("issue 202 chinese characters in GBK")
            << true << true << "1" << han.repeated(202) << issueLength << 1;
        QTest::newRow("empty text") << true << false << "1" << QString() << 0 << 1;
        // The category box is read as a number: −1 and 99 are kept as they are, and ".5" rounds
        // half to even, giving 0.
        QTest::newRow("category minus one") << true << false << "-1"
                                            << "T" << 0 << -1;
        QTest::newRow("category ninety-nine") << true << false << "99"
                                              << "T" << 0 << 99;
        QTest::newRow("category half rounds to even") << true << false << ".5"
                                                      << "T" << 0 << 0;
        // Letters or an empty box are refused with WrongIssueSort.
        QTest::newRow("category letters") << true << false << "ab"
                                          << "T" << sortFault << 0;
        QTest::newRow("category empty") << true << false << ""
                                        << "T" << sortFault << 0;
        // The text is also too long here, yet the category fault is the one reported, so the
        // category is checked first.
        QTest::newRow("category refused before the length")
            << true << false << "ab" << QString(403, u'a') << sortFault << 0;
        // For the Argument pool the category box is not read at all, and the sort is stored as 0.
        QTest::newRow("an Argument topic has no category") << false << false << "ab"
                                                           << "T" << 0 << 0;
    }
    void checkTopicEdit()
    {
        QFETCH(bool, issue);
        QFETCH(bool, gbk);
        QFETCH(QString, sortBox);
        QFETCH(QString, text);
        QFETCH(int, fault);
        QFETCH(int, sort);
        const SectionKind pool = issue ? SectionKind::Issue : SectionKind::Argument;
        // The edit holds, in order, the record's own number, the number box, the category box and
        // the text, as recordNumber also shows.
        const TopicEditCheck check =
            CheckTopicEdit(pool, gbk ? CodePage::Gbk : CodePage::Windows1252, {2, u"2"_s, sortBox, text});
        // When a fault is expected, only the fault is compared and the record is not checked.
        if (fault) {
            QCOMPARE(check.fault, std::optional<TextId>(TextId(fault)));
            return;
        }
        QCOMPARE(check.fault, std::nullopt);
        // A written record keeps the text exactly, takes 2 from the number box and is marked
        // RecordInUse.
        QCOMPARE(check.record, (TopicRecord{2, text, std::int16_t(sort), RecordInUse}));
    }

    // The record keeps its own number when the number box holds none.
    void recordNumber_data()
    {
        QTest::addColumn<QString>("numberBox");
        QTest::addColumn<int>("number");
        QTest::newRow("as shown") << "7" << 7;
        // Blanks around the number are trimmed before it is parsed.
        QTest::newRow("blanks around") << " 8 " << 8;
        QTest::newRow("another number") << "12" << 12;
        QTest::newRow("empty: the record's own") << "" << 5;
        QTest::newRow("letters: the record's own") << "x" << 5;
        // 40000 does not fit in 16 bits, so the record keeps its own number, 5.
        QTest::newRow("beyond 16 bits: the record's own") << "40000" << 5;
    }
    void recordNumber()
    {
        QFETCH(QString, numberBox);
        QFETCH(int, number);
        // The Argument pool is used so that the empty category box is not refused.
        const TopicEditCheck check =
            CheckTopicEdit(SectionKind::Argument, CodePage::Windows1252, {5, numberBox, QString(), u"T"_s});
        QCOMPARE(check.record.Number, std::int16_t(number));
    }
};

QTEST_GUILESS_MAIN(TopicEditingTest)
#include "tst_topic_editing.moc"
