// The bytes of the text files written for the candidate: the autosaves and the saved reports.
#include "data/autosave_file.h"
#include "data/report_file.h"

#include <QTest>

using namespace ixo;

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
