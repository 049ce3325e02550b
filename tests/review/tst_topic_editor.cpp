/*
 * Exercises the topic editor window (topedit) on Issue and Argument pools written by preparePools.
 * Selecting a topic fills the number, sort and text boxes; Modify checks the input and writes the
 * record back; Search narrows the list to matching topics and stores each hit's position; the
 * option buttons switch pools. The Editor helper keeps one shown window and reaches its widgets by
 * object name. Each test builds its pools in a fresh ProgramFolderFixture first. Refused edits
 * must leave the pool bytes, the list and the boxes as they were, which the tests check after
 * reading the recorded messages.
 */
#include "app/data_files.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/code_page.h"
#include "data/text_table.h"
#include "test_support.h"
#include "ui/main/dialogs.h"
#include "ui/message_box.h"
#include "ui/review/topedit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

namespace {

TopicRecord topic(int n, const QString &text, int sort = 0)
{
    // The record is marked in use, and the number and sort are narrowed to std::int16_t as the
    // record stores them.
    return {static_cast<std::int16_t>(n), text, static_cast<std::int16_t>(sort), RecordInUse};
}

// Opens the pools in the fixture's folder with these Issue and Argument topics, numbered from 1.
void preparePools(const QStringList &issues, const QStringList &arguments = {QStringLiteral("An argument.")},
                  CodePage page = CodePage::Windows1252)
{
    // The code page is set before the pools open, so topic texts are encoded with it from the
    // first write.
    SetPoolCodePage(page);
    OpenDataFiles();
    for (int i = 0; i < issues.size(); ++i)
        QVERIFY(WriteIssueTopic(i + 1, topic(i + 1, issues[i], i + 1)).ok());
    for (int i = 0; i < arguments.size(); ++i)
        QVERIFY(WriteArgumentTopic(i + 1, topic(i + 1, arguments[i])).ok());
}

// Topic 1 has "FOX" after a CR LF and a later lowercase "fox"; topic 3 has it in quotes; topics 2
// and 4 have no fox, and topic 4 serves the two-word search.
const QStringList SearchTopics = {
    u"Line one.\r\nThe brown FOX ran; fox."_s,
    u"Nothing here."_s,
    u"Another \"fox\" tale"_s,
    u"Schools should teach music."_s,
};

// Shows a fresh topedit on construction and closes it on destruction, so each test sees a window
// with no earlier state.
class Editor
{
public:
    Editor() : w(new topedit) { w->show(); }
    ~Editor() { w->close(); }

    template <typename T> T *get(const char *name) const { return w->findChild<T *>(QLatin1String(name)); }
    QListWidget *list() const { return get<QListWidget>("tlist"); }
    QPlainTextEdit *text() const { return get<QPlainTextEdit>("ttm"); }
    QLineEdit *sort() const { return get<QLineEdit>("ifl"); }
    QLineEdit *number() const { return get<QLineEdit>("tnum"); }

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    QList<int> matchPositions() const
    {
        QList<int> out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->data(topedit::MatchPositionRole).toInt();
        return out;
    }
    void clickItem(const QString &number) const
    {
        const QList<QListWidgetItem *> found = list()->findItems(number, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // A real mouse click at the item's centre runs the editor's click handling, not just a
        // change of the current item.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.first()).center());
    }
    void press(const char *option) const
    {
        // Press and release are sent as separate events so that code reacting to the press runs;
        // pressOnOptionListsWholePool presses an option that is already checked.
        QTest::mousePress(get<QRadioButton>(option), Qt::LeftButton);
        QTest::mouseRelease(get<QRadioButton>(option), Qt::LeftButton);
    }
    void modify() const { QTest::mouseClick(get<QPushButton>("modi"), Qt::LeftButton); }
    void search(std::optional<QString> answer) const
    {
        // The answer is queued before the click because the keyword input box is recorded rather
        // than shown.
        msg::QueueInputForTesting(std::move(answer));
        QTest::mouseClick(get<QPushButton>("search"), Qt::LeftButton);
    }
    bool boxesEmpty() const
    {
        return number()->text().isEmpty() && sort()->text().isEmpty() && text()->toPlainText().isEmpty();
    }

    topedit *w;
};

QStringList numbers(int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n)
        out << QString::number(n);
    return out;
}

} // namespace

class TopicEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void textLengthLimits_data()
    {
        QTest::addColumn<bool>("issue");
        QTest::addColumn<bool>("gbk");
        // Each line break in the box counts as CR LF in the stored length.
        QTest::addColumn<QString>("typed"); // as the text box holds it
        QTest::addColumn<bool>("stored");
        const QString han = u"题"_s;
        // The Issue limit is 402 bytes: 402 single-byte letters are stored and 403 are refused.
        QTest::newRow("issue 402 bytes") << true << false << QString(402, u'a') << true;
        QTest::newRow("issue 403 bytes") << true << false << QString(403, u'a') << false;
        // 200 + 2 for the CR LF + 200 = 402 bytes, at the limit; the next row's 201 makes 403.
        QTest::newRow("issue line break counts as CR LF, 402")
            << true << false << QString(200, u'a') + "\n" + QString(200, u'b') << true;
        QTest::newRow("issue line break counts as CR LF, 403")
            << true << false << QString(200, u'a') + "\n" + QString(201, u'b') << false;
        // The Argument limit is 994 bytes.
        QTest::newRow("argument 994 bytes") << false << false << QString(994, u'a') << true;
        QTest::newRow("argument 995 bytes") << false << false << QString(995, u'a') << false;
        // In GBK each Han character takes two bytes, so 201 characters are 402 bytes and 202 are
        // 404.
        QTest::newRow("issue 201 chinese characters") << true << true << han.repeated(201) << true;
        QTest::newRow("issue 202 chinese characters") << true << true << han.repeated(202) << false;
        QTest::newRow("empty text") << true << false << QString() << true;
    }
    void textLengthLimits()
    {
        QFETCH(bool, issue);
        QFETCH(bool, gbk);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        ProgramFolderFixture fixture;
        preparePools({u"First."_s, u"Second."_s}, {u"First argument."_s, u"Second argument."_s},
                     gbk ? CodePage::Gbk : CodePage::Windows1252);
        const TopicRecord before = issue ? ReadIssueTopic(2) : ReadArgumentTopic(2);

        Editor e;
        if (!issue)
            e.press("op2");
        e.clickItem("2");
        e.text()->setPlainText(typed);
        e.modify();

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        const TopicRecord after = issue ? ReadIssueTopic(2) : ReadArgumentTopic(2);
        if (stored) {
            QVERIFY(shown.isEmpty());
            // LF breaks typed into the box are stored as CR LF, and the number and in-use mark are
            // kept.
            QCOMPARE(after.Text, QString(typed).replace("\n", "\r\n"));
            QCOMPARE(after.Number, std::int16_t(2));
            QCOMPARE(after.InUse, RecordInUse);
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, issue ? u"Wrong Issue Topic Length"_s : u"Wrong Argument Topic Length"_s);
            QCOMPARE(shown.first().title, u"Error"_s);
            // A refused length writes nothing: the whole record compares equal to the one read
            // before.
            QCOMPARE(after, before);
        }
        // The list, the selection and the boxes stay as they were either way.
        QCOMPARE(e.list()->selectedItems().first()->text(), u"2"_s);
        QCOMPARE(e.text()->toPlainText(), typed);
    }

    void sortEntry_data()
    {
        QTest::addColumn<QString>("entry");
        // -100 is a marker for a refused entry, not a sort value.
        QTest::addColumn<int>("sort"); // -100: refused
        QTest::newRow("minus one") << "-1" << -1;
        QTest::newRow("ninety-nine") << "99" << 99;
        // ".5" rounds half to even and is stored as 0.
        QTest::newRow("half rounds to even") << ".5" << 0;
        QTest::newRow("letters") << "ab" << -100;
        QTest::newRow("empty") << "" << -100;
    }
    void sortEntry()
    {
        QFETCH(QString, entry);
        QFETCH(int, sort);
        ProgramFolderFixture fixture;
        preparePools({u"First."_s});
        Editor e;
        e.clickItem("1");
        QCOMPARE(e.sort()->text(), u"1"_s);
        e.sort()->setText(entry);
        e.modify();
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        if (sort == -100) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, u"Wrong Issue Sort"_s);
            QCOMPARE(shown.first().title, u"Error"_s);
            // On refusal the stored sort stays at the 1 that preparePools wrote.
            QCOMPARE(ReadIssueTopic(1).Sort, std::int16_t(1));
        } else {
            QVERIFY(shown.isEmpty());
            QCOMPARE(ReadIssueTopic(1).Sort, std::int16_t(sort));
        }
    }

    void modifyWithoutSelection()
    {
        ProgramFolderFixture fixture;
        preparePools({u"First."_s});
        Editor e;
        e.modify();
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"Please select a topic first"_s);
        QCOMPARE(shown.first().title, u"Error"_s);
    }

    void unchangedTextIsWrittenBackExactly()
    {
        ProgramFolderFixture fixture;
        const QString stored = u"Lone LF\nlone CR\rpair\r\nnbsp\u00a0end"_s;
        preparePools({stored});
        Editor e;
        e.clickItem("1");
        // The lone LF, the lone CR and the CR LF each split the text, giving 4 blocks.
        QCOMPARE(e.text()->document()->blockCount(), 4); // every kind of break shows as a line break
        e.modify();
        // Modify with no change in the box writes the original text back, lone LF and lone CR
        // included.
        QCOMPARE(ReadIssueTopic(1).Text, stored);

        e.text()->moveCursor(QTextCursor::End);
        e.text()->insertPlainText(u"!"_s);
        e.modify();
        // Once the text is edited, every kind of break is written as CR LF, while the non-breaking
        // space stays.
        QCOMPARE(ReadIssueTopic(1).Text, u"Lone LF\r\nlone CR\r\npair\r\nnbsp\u00a0end!"_s);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
    }

    // A text with a character the pool's code page lacks is refused before anything is written: the message
    // names the characters, the pool file keeps every byte, and the list and the boxes keep what they showed.
    void charactersTheCodePageLacksAreRefused_data()
    {
        QTest::addColumn<bool>("gbk");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // U+1F600 lies outside the Basic Multilingual Plane, so it is two UTF-16 units in the
        // QString but one character in the message.
        const QString smile = QString::fromUcs4(U"\U0001F600", 1);
        const QString english = TextEntry(160);
        // The emoji appears twice but is named once in the message.
        QTest::newRow("emoji, Windows-1252") << false << false << u"Smile "_s + smile + u" twice "_s + smile
                                             << english.arg(u"Windows-1252"_s, u"'"_s + smile + u"' (U+1F600)"_s);
        QTest::newRow("Chinese and o with double acute, Windows-1252")
            << false << false << u"\u4e2d and \u0151 and \u4e2d"_s
            << english.arg(u"Windows-1252"_s, u"'\u4e2d' (U+4E2D), '\u0151' (U+0151)"_s);
        // 402 characters cycling through 30 kinds: the message names only the first 20 kinds and
        // ends with an ellipsis.
        QTest::newRow("402 Chinese characters of 30 kinds, Windows-1252") << false << false << [] {
            QString text;
            for (int i = 0; i < 402; ++i)
                text += QChar(0x4e00 + i % 30);
            return text;
        }() << english.arg(u"Windows-1252"_s, [] {
            QStringList names;
            for (int i = 0; i < 20; ++i)
                names << u"'%1' (U+%2)"_s.arg(QChar(0x4e00 + i)).arg(0x4e00 + i, 0, 16).toUpper();
            return names.join(u", "_s) + u", \u2026"_s;
        }());
        QTest::newRow("emoji, GBK, Chinese texts")
            << true << true << u"\u4e2d\u6587 "_s + smile
            << TextEntry(1160).arg(u"GBK (936)"_s, u"'"_s + smile + u"' (U+1F600)"_s);
    }
    void charactersTheCodePageLacksAreRefused()
    {
        QFETCH(bool, gbk);
        QFETCH(bool, chinese);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ProgramFolderFixture fixture;
        preparePools({u"First."_s, u"Second."_s}, {u"An argument."_s}, gbk ? CodePage::Gbk : CodePage::Windows1252);
        State().LanguageOffset = chinese ? ChineseOffset : 0;
        // The pool file's raw bytes are captured so the test can show that the refusal wrote
        // nothing.
        QFile pool(IssuePool().path());
        QVERIFY(pool.open(QIODevice::ReadOnly));
        const QByteArray before = pool.readAll();
        pool.close();

        Editor e;
        e.clickItem("2");
        e.text()->setPlainText(typed);
        // A changed sort value must survive the refusal in the box and be written with the next
        // accepted edit.
        e.sort()->setText(u"7"_s);
        e.modify();

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, message);
        QCOMPARE(shown.first().title, TextEntry(chinese ? 1048 : 48));
        QVERIFY(pool.open(QIODevice::ReadOnly));
        QCOMPARE(pool.readAll(), before);
        QCOMPARE(e.items(), (QStringList{"1", "2"}));
        QCOMPARE(e.list()->selectedItems().first()->text(), u"2"_s);
        QCOMPARE(e.text()->toPlainText(), typed);
        QCOMPARE(e.sort()->text(), u"7"_s);
        QCOMPARE(e.number()->text(), u"2"_s);

        // Without the characters, the same edit is written.
        e.text()->setPlainText(u"Written."_s);
        e.modify();
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        // The accepted edit writes the text and the sort 7 typed earlier.
        QCOMPARE(ReadIssueTopic(2), topic(2, u"Written."_s, 7));
        // The language offset lives in shared state, so it is reset to English for later tests.
        State().LanguageOffset = 0;
    }

    // Enter and Shift+Enter put different separators into the box (U+2029, U+2028); both are stored as CR LF.
    void typedLineBreaksAreStoredAsCrLf()
    {
        ProgramFolderFixture fixture;
        preparePools({u"First."_s});
        Editor e;
        e.clickItem("1");
        e.text()->clear();
        QTest::keyClicks(e.text(), u"one"_s);
        QTest::keyClick(e.text(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(e.text(), u"two"_s);
        QTest::keyClick(e.text(), Qt::Key_Return);
        QTest::keyClicks(e.text(), u"three"_s);
        e.modify();
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        // Both separators, U+2028 from Shift+Enter and U+2029 from Enter, are stored as CR LF.
        QCOMPARE(ReadIssueTopic(1).Text, u"one\r\ntwo\r\nthree"_s);
    }

    void search_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("keywordLength");
        // All zeros: no search applied, so no item has a hit position.
        const QList<int> full = {0, 0, 0, 0};
        // Positions are 1-based in the stored text, with CR LF counting as two: "FOX" in topic 1
        // starts at 0-based 21, so 22; "fox" in topic 3 starts at 9, so 10.
        QTest::newRow("several hits") << "fox" << QStringList{"1", "3"} << QList<int>{22, 10} << 3;
        // Surrounding quotes are dropped and the match ignores case.
        QTest::newRow("quotes and capitals") << "\"FOX\"" << QStringList{"1", "3"} << QList<int>{22, 10} << 3;
        // Leading and trailing spaces are trimmed, so the keyword length stays 3.
        QTest::newRow("spaces around") << "  fox " << QStringList{"1", "3"} << QList<int>{22, 10} << 3;
        // "teach" in topic 4 starts at 0-based 15, so the position is 16, and the keyword keeps
        // its inner space for a length of 11.
        QTest::newRow("inner spaces kept") << "teach music" << QStringList{"4"} << QList<int>{16} << 11;
        // A keyword that is empty after trimming keeps the whole pool, sets no positions and a
        // keyword length of 0.
        QTest::newRow("spaces only") << "   " << numbers(4) << full << 0;
        QTest::newRow("quotes only") << "\"\"" << numbers(4) << full << 0;
    }
    void search()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, positions);
        QFETCH(int, keywordLength);
        ProgramFolderFixture fixture;
        preparePools(SearchTopics);
        Editor e;
        e.clickItem("2");
        e.search(answer);
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1); // the input box only
        QCOMPARE(shown.first().text, u"Please Input Keyword:"_s);
        QCOMPARE(shown.first().title, u"Topic Search"_s);
        QCOMPARE(e.items(), items);
        QCOMPARE(e.matchPositions(), positions);
        QCOMPARE(e.w->keywordLength(), keywordLength);
        // A search that found something empties the boxes; one that did nothing leaves them.
        QCOMPARE(e.boxesEmpty(), keywordLength > 0);
    }

    void keywordSelectionFollowsTheSearch()
    {
        ProgramFolderFixture fixture;
        preparePools(SearchTopics);
        Editor e;
        e.search(u"fox"_s);
        QVERIFY(e.boxesEmpty());

        // The first occurrence, after a line break, in the text's own case.
        e.clickItem("1");
        // The selection starts at the stored hit position and keeps the text's own upper case.
        QCOMPARE(e.text()->textCursor().selectedText(), u"FOX"_s);
        QCOMPARE(e.w->focusWidget(), e.text());
        QCOMPARE(e.sort()->text(), u"1"_s);

        // Modify forgets the match: the next click selects nothing.
        e.modify();
        e.clickItem("3");
        QCOMPARE(e.text()->textCursor().selectedText(), u"fox"_s);
        e.clickItem("1");
        QVERIFY(!e.text()->textCursor().hasSelection());

        // A search that finds nothing keeps the list, and clicks no longer select.
        msg::TakeShownForTesting();
        e.search(u"zebra"_s);
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        // Two messages: the keyword input box, then "Not Found".
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last().text, u"Not Found"_s);
        QCOMPARE(shown.last().title, u"Topic Search"_s);
        QCOMPARE(e.items(), (QStringList{"1", "3"}));
        // A failed search clears the keyword length, which stops clicks from selecting a match.
        QCOMPARE(e.w->keywordLength(), 0);
        e.clickItem("3");
        QVERIFY(!e.text()->textCursor().hasSelection());
    }

    void pressOnOptionListsWholePool()
    {
        ProgramFolderFixture fixture;
        preparePools(SearchTopics, {u"A."_s, u"B."_s});
        Editor e;
        e.search(u"fox"_s);
        e.clickItem("1");
        QCOMPARE(e.items().size(), 2);

        // Pressing the option that is already checked still reloads the full Issue list and clears
        // the search, the boxes and the selection.
        e.press("op1"); // already selected
        QCOMPARE(e.items(), numbers(4));
        QVERIFY(e.boxesEmpty());
        QVERIFY(e.list()->selectedItems().isEmpty());

        e.press("op2");
        QCOMPARE(e.w->currentPool(), SectionKind::Argument);
        QCOMPARE(e.items(), numbers(2));
        QVERIFY(e.get<QRadioButton>("op2")->isChecked());
        // The Argument pool hides the sort box and its label.
        QVERIFY(e.sort()->isHidden());
        QVERIFY(e.get<QLabel>("Label2")->isHidden());
        e.clickItem("2");
        QCOMPARE(e.text()->toPlainText(), u"B."_s);

        e.press("op1");
        QVERIFY(!e.sort()->isHidden());
        QCOMPARE(e.items(), numbers(4));
    }

    void failedWriteIsReportedAndReopenedFilesAreUsed()
    {
        ProgramFolderFixture fixture;
        preparePools(SearchTopics);
        Editor e;
        e.search(u"fox"_s);
        e.clickItem("3");
        e.text()->setPlainText(u"Edited fox"_s);
        msg::TakeShownForTesting();

        // The editor does not reopen the files on its own: with them closed, Modify fails.
        CloseDataFiles(); // as the Test Review's Return does
        e.modify();
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, u"Error"_s);
        // The message starts with entry 105 filled with the topic number and an empty second
        // argument, then adds the file error, which mentions "not open".
        QVERIFY2(shown.first().text.startsWith(TextEntry(105).arg(u"3"_s, u""_s)), qPrintable(shown.first().text));
        QVERIFY2(shown.first().text.contains(u"not open"_s), qPrintable(shown.first().text));
        // A failed write keeps the filtered list, the hit positions and the typed text.
        QCOMPARE(e.items(), (QStringList{"1", "3"}));
        QCOMPARE(e.matchPositions(), (QList<int>{22, 10}));
        QCOMPARE(e.text()->toPlainText(), u"Edited fox"_s);

        OpenDataFiles(); // the main window's load
        e.modify();
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        QCOMPARE(ReadIssueTopic(3).Text, u"Edited fox"_s);
        // After the successful write only the edited topic 3 loses its hit position; topic 1 keeps
        // 22.
        QCOMPARE(e.matchPositions(), (QList<int>{22, 0}));
    }

    void openedOnceAtATime()
    {
        ProgramFolderFixture fixture;
        preparePools({u"First."_s});
        // A second call while the editor is open must not create another visible window named
        // "topedit".
        OpenTopicEditor();
        OpenTopicEditor();
        int editors = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            editors += w->objectName() == u"topedit"_s && w->isVisible();
        QCOMPARE(editors, 1);
    }
};

QTEST_MAIN(TopicEditorTest)
#include "tst_topic_editor.moc"
