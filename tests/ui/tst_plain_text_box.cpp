// The shared text box of the essay, the Test Review, the Practice History and the Topic Editor on text with a long
// run of characters without a place to break a line: where such a run is, and the lines the box lays out with and
// without one. (How fast is measured by benchmarks/bench_long_runs.cpp.)
#include "ui/look.h"
#include "ui/plain_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace ixo;

namespace {

// The lines of the box's first paragraph, as (start, length) pairs, laid out now.
QList<QPair<int, int>> linesOf(QPlainTextEdit *box, int paragraph = 0)
{
    const QTextBlock block = box->document()->findBlockByNumber(paragraph);
    (void)box->document()->documentLayout()->blockBoundingRect(block);
    QList<QPair<int, int>> lines;
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        lines.append({layout->lineAt(i).textStart(), layout->lineAt(i).textLength()});
    return lines;
}

// A box as the program's boxes are: the screen font, wrapped at the width of the essay box.
template <class Box> Box *makeBox()
{
    auto *box = new Box;
    box->setFont(look::SystemFont());
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->resize(528, 256);
    box->show();
    (void)QTest::qWaitForWindowExposed(box);
    return box;
}

const QString Essay = QStringLiteral(
    "Whether engineers answer for the misuse of what they design is an old question. It is not a simple one: a "
    "bridge can carry soldiers as well as farmers, and a well-documented, carefully-tested machine can be turned "
    "to ends its makers never imagined. Still, a designer who can foresee harm should say so, in writing, before "
    "the work is built.");

} // namespace

class PlainTextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Where a line can break is what Qt's layout takes: white space, after a hyphen, between CJK characters, at a
    // zero-width space; not at a no-break space, nor inside digits or letters.
    void longUnbrokenRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holdsLongRun");
        const QString limit(LongRunLength, QLatin1Char('x'));
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("an ordinary essay") << Essay.repeated(20) << false;
        QTest::newRow("a web address of 300 characters")
            << QStringLiteral("see https://example.org/") + QString(276, QLatin1Char('a')) << false;
        QTest::newRow("a run as long as the limit") << limit << false;
        QTest::newRow("a run one character over the limit") << limit + QLatin1Char('x') << true;
        QTest::newRow("a long run after ordinary words") << Essay + QLatin1Char(' ') + limit + limit << true;
        QTest::newRow("a long run of digits") << QString(5000, QLatin1Char('7')) << true;
        QTest::newRow("two runs of the limit joined by a no-break space") << limit + QChar(0x00A0) + limit << true;
        QTest::newRow("runs of 900 joined by hyphens")
            << (QString(900, QLatin1Char('x')) + QLatin1Char('-')).repeated(6) << false;
        QTest::newRow("runs of 900 joined by zero-width spaces")
            << (QString(900, QLatin1Char('x')) + QChar(0x200B)).repeated(6) << false;
        QTest::newRow("5000 Chinese characters without a space") << QString(5000, QChar(0x6587)) << false;
        QTest::newRow("runs of 900 on lines of their own")
            << (QString(900, QLatin1Char('x')) + QLatin1Char('\n')).repeated(6) << false;
    }
    void longUnbrokenRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, holdsLongRun);
        QCOMPARE(HoldsLongUnbrokenRun(text), holdsLongRun);
    }

    // A box breaks its lines anywhere only while some paragraph holds a long run: typed, pasted or set, and back to
    // word boundaries once the run is gone.
    void breaksAnywhereOnlyWithALongRun()
    {
        std::unique_ptr<PlainTextBox> box(makeBox<PlainTextBox>());
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        box->setPlainText(Essay);
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // Typed at the end of a second paragraph, one character at a time: anywhere from the character over.
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(QStringLiteral("\n") + QString(LongRunLength, QLatin1Char('x')));
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTest::keyClick(box.get(), Qt::Key_X);
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAnywhere);

        // A paragraph added after it keeps the mark of the run's paragraph.
        box->insertPlainText(QStringLiteral("\nA last line."));
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAnywhere);

        // A space typed in the middle of the run cuts it in two short runs.
        QTextCursor middle(box->document()->findBlockByNumber(1));
        middle.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 500);
        middle.insertText(QStringLiteral(" "));
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // Undone, the run is whole again; the paragraph deleted, it is gone.
        box->undo();
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAnywhere);
        QTextCursor paragraph(box->document()->findBlockByNumber(1));
        paragraph.select(QTextCursor::BlockUnderCursor);
        paragraph.removeSelectedText();
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(box->toPlainText(), Essay + QStringLiteral("\nA last line."));
    }

    // What the candidate sees: an ordinary text is laid out in the lines of any text box; a paragraph that is one
    // long run is laid out in the lines that Qt's own word-boundary layout ends with (it falls back to breaking
    // anywhere in a line without a word boundary), only without its detour.
    void sameLinesAsAnyTextBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("paragraph"); // the paragraph compared
        QTest::newRow("an ordinary essay") << Essay.repeated(3) << 0;
        QTest::newRow("an essay with one word of 300 letters")
            << Essay + QLatin1Char(' ') + QString(300, QLatin1Char('w')) + QLatin1Char(' ') + Essay << 0;
        QTest::newRow("a run of 5,000 letters") << QString(5000, QLatin1Char('x')) << 0;
        QTest::newRow("a run of 5,000 mixed letters")
            << QStringLiteral("AbcdefghIJKLmnopqrstUVWXyz0123456789").repeated(140) << 0;
    }
    void sameLinesAsAnyTextBox()
    {
        QFETCH(QString, text);
        QFETCH(int, paragraph);
        std::unique_ptr<QPlainTextEdit> reference(makeBox<QPlainTextEdit>());
        std::unique_ptr<PlainTextBox> box(makeBox<PlainTextBox>());
        reference->setPlainText(text);
        box->setPlainText(text);
        QCOMPARE(linesOf(box.get(), paragraph), linesOf(reference.get(), paragraph));
        QVERIFY(linesOf(box.get(), paragraph).size() > 1);
    }
};

QTEST_MAIN(PlainTextBoxTest)
#include "tst_plain_text_box.moc"
