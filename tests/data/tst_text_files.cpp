// The bytes of the text files written for the candidate: the autosaves and the saved reports.
#include "data/autosave_file.h"
#include "data/line_breaks.h"
#include "data/report_file.h"
#include "rules/word_count.h"

#include <QTest>

using namespace ixo;

namespace {

// The line breaks of a box's text made `lineBreak` one character at a time, as the program once made them: the
// yardstick that the faster way must match, byte for byte and word for word.
QString linesOneByOne(const QString &text, const QString &lineBreak)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += lineBreak;
            break;
        case u'\n':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            out += lineBreak;
            break;
        default:
            out += text[i];
            break;
        }
    }
    return out;
}

// Texts that a box can hold and that could trip a count or a conversion of line breaks.
void trickyTexts()
{
    QTest::addColumn<QString>("text");
    const QString breaks[] = {QStringLiteral("\u2028"), QStringLiteral("\u2029"), QStringLiteral("\r"),
                              QStringLiteral("\n"), QStringLiteral("\r\n")};
    QTest::newRow("empty") << QString();
    QTest::newRow("only spaces") << QStringLiteral("     ");
    QTest::newRow("only line breaks") << QStringLiteral("\u2028\u2029\r\n\r\n\n\r\r\r\n");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two");
    QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two");
    QTest::newRow("CR") << QStringLiteral("one\rtwo");
    QTest::newRow("LF") << QStringLiteral("one\ntwo");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
    QTest::newRow("LF CR") << QStringLiteral("one\n\rtwo");
    QTest::newRow("CR CR LF") << QStringLiteral("one\r\r\ntwo");
    QTest::newRow("breaks at both ends") << QStringLiteral("\u2029\r\none two\u2028\r");
    QTest::newRow("CR at the end") << QStringLiteral("one two\r");
    QTest::newRow("non-breaking spaces join") << QStringLiteral("one\u00A0two\u2007three\u202Ffour");
    QTest::newRow("tabs join") << QStringLiteral("one\ttwo \t three");
    QTest::newRow("codes beside CR and LF are no breaks") << QStringLiteral("a\bb\tc\vd\fe\x0Ef\x0Fg h");
    QTest::newRow("characters beside the separators are no breaks") << QStringLiteral("a\u2027b\u202Ac\u2030d e");
    QTest::newRow("Chinese and a pair of surrogates")
        << QStringLiteral("中文 作文\u2029\U0001F600 smile\U0001F600\r\nend");
    QTest::newRow("lone surrogates beside breaks") << QStringLiteral("a") + QChar(0xD800) +
                                                          QChar(QChar::ParagraphSeparator) + QChar(0xDC00) +
                                                          QStringLiteral("b ") + QChar(0xD83D);
    QTest::newRow("200,000 characters in one run") << QString(200000, QLatin1Char('x'));
    QString everyKind;
    for (int i = 0; i < 200000 / 8; ++i)
        everyKind += QStringLiteral("word") + (i % 3 == 0 ? QStringLiteral(" ") : QString()) + breaks[i % 5];
    QTest::newRow("200,000 characters with every kind of break") << everyKind;
    // A break at each place of a step of sixteen characters, and on both sides of it.
    for (int at = 0; at < 34; ++at) {
        QString text(40, QLatin1Char('x'));
        text.replace(at, 1, breaks[at % 5]);
        QTest::addRow("a break at %d of 40", at) << text;
    }
}

} // namespace

class TextFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void draftFileName()
    {
        QCOMPARE(DraftFileName(SectionKind::Issue), QStringLiteral("autosave1.txt"));
        QCOMPARE(DraftFileName(SectionKind::Argument), QStringLiteral("autosave2.txt"));
    }

    void draftContent_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("topicNo");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("essay");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty essay") << int(SectionKind::Issue) << 12 << "A topic."
                                     << "" << QByteArray("ISSUE12 - A topic.\r\n\r\n\r\n\r\n(D T)\r\n");
        QTest::newRow("essay with line breaks")
            << int(SectionKind::Argument) << 7 << "Argument."
            << "One.\nTwo.\n\nThree"
            << QByteArray("ARGUMENT7 - Argument.\r\n\r\nOne.\r\nTwo.\r\n\r\nThree\r\n\r\n(D T)\r\n");
        QTest::newRow("CR LF and CR in the essay stay one break each")
            << int(SectionKind::Issue) << 1 << "T"
            << "a\r\nb\rc" << QByteArray("ISSUE1 - T\r\n\r\na\r\nb\r\nc\r\n\r\n(D T)\r\n");
        QTest::newRow("line and paragraph separators are line breaks")
            << int(SectionKind::Issue) << 1 << "T" << QStringLiteral("a\u2028b\u2029c\n\rd")
            << QByteArray("ISSUE1 - T\r\n\r\na\r\nb\r\nc\r\n\r\nd\r\n\r\n(D T)\r\n");
        QTest::newRow("UTF-8") << int(SectionKind::Issue) << 244 << QStringLiteral("Café")
                               << QStringLiteral("naïve 中文")
                               << QByteArray("ISSUE244 - Caf\xc3\xa9\r\n\r\nna\xc3\xafve \xe4\xb8\xad\xe6\x96\x87"
                                             "\r\n\r\n(D T)\r\n");
    }
    void draftContent()
    {
        QFETCH(int, section);
        QFETCH(int, topicNo);
        QFETCH(QString, topic);
        QFETCH(QString, essay);
        QFETCH(QByteArray, bytes);
        QCOMPARE(DraftContent(SectionKind(section), topicNo, topic, essay, QStringLiteral("D T")), bytes);
    }

    // The count of a box's text and its text made into lines, for the screen and its files, are what they were
    // when every character was looked at on its own.
    void boxTextAsBefore_data() { trickyTexts(); }
    void boxTextAsBefore()
    {
        QFETCH(QString, text);
        const QString lines = linesOneByOne(text, QStringLiteral("\n"));
        QCOMPARE(WithLineBreaks(text, u"\n"), lines);
        QCOMPARE(WithCrLf(text), linesOneByOne(text, QStringLiteral("\r\n")));
        QCOMPARE(CountBoxWords(text), CountWords(lines));
        QCOMPARE(DraftContent(SectionKind::Issue, 1, QStringLiteral("T"), text, QStringLiteral("D T")),
                 (QStringLiteral("ISSUE1 - T\r\n\r\n") + linesOneByOne(text, QStringLiteral("\r\n")) +
                  QStringLiteral("\r\n\r\n(D T)\r\n"))
                     .toUtf8());
    }

    // A saved report: the box's text with every kind of line break as CR LF, one CR LF after it, UTF-8.
    void reportFileBytes_data()
    {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "" << QByteArray("\r\n");
        QTest::newRow("line feeds") << "TOPIC\n\nessay" << QByteArray("TOPIC\r\n\r\nessay\r\n");
        QTest::newRow("CR LF stays one break") << "a\r\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("separators") << QStringLiteral("a\u2028b\u2029c") << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("UTF-8 and non-breaking space")
            << QStringLiteral("one\u00a0two \u5b8c") << QByteArray("one\xc2\xa0two \xe5\xae\x8c\r\n");
    }
    void reportFileBytes()
    {
        QFETCH(QString, boxText);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ReportFileBytes(boxText), bytes);
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "tst_text_files.moc"
