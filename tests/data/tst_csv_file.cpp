// The CSV file of a table, byte for byte: quoting as RFC 4180 has it, UTF-8, and no cell a spreadsheet would run.
#include "data/csv_file.h"

#include <QTest>

using namespace ixo;

class CsvFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs one cell with the exact bytes it should become, without the line ending that
    // cells() adds. A comma, a quote, CR, LF or a space at either end makes the cell quoted, and
    // any quote inside it is doubled.
    void cells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("plain") << QStringLiteral("Issue") << QByteArray("Issue");
        QTest::newRow("empty") << QString() << QByteArray("");
        QTest::newRow("a number") << QStringLiteral("14.5") << QByteArray("14.5");
        QTest::newRow("a comma") << QStringLiteral("a,b") << QByteArray("\"a,b\"");
        QTest::newRow("quotes doubled") << QStringLiteral("say \"so\"") << QByteArray("\"say \"\"so\"\"\"");
        QTest::newRow("a line break") << QStringLiteral("one\ntwo") << QByteArray("\"one\ntwo\"");
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo") << QByteArray("\"one\r\ntwo\"");
        QTest::newRow("spaces at the ends") << QStringLiteral(" x ") << QByteArray("\" x \"");
        QTest::newRow("Chinese in UTF-8") << QStringLiteral("反馈") << QByteArray("\xe5\x8f\x8d\xe9\xa6\x88");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QByteArray("\xf0\x9f\x98\x80");
        // A cell whose first character is =, +, -, @ or a tab gets a leading apostrophe. Only that
        // character counts, so the plain number -2 is prefixed as well.
        QTest::newRow("= formula") << QStringLiteral("=1+2") << QByteArray("'=1+2");
        QTest::newRow("+ formula") << QStringLiteral("+1") << QByteArray("'+1");
        QTest::newRow("- formula") << QStringLiteral("-2") << QByteArray("'-2");
        QTest::newRow("@ formula") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("tab first") << QStringLiteral("\t=1") << QByteArray("'\t=1");
        // The apostrophe is added before quoting, so the opening quote comes first and the
        // apostrophe sits inside it.
        QTest::newRow("formula with a comma")
            << QStringLiteral("=HYPERLINK(\"x\",\"y\")") << QByteArray("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"");
        QTest::newRow("= later is no formula") << QStringLiteral("a=b") << QByteArray("a=b");
    }

    void cells()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        // {{cell}} is one row of one cell; every row, the last included, ends in CR LF.
        QCOMPARE(CsvBytes({{cell}}), written + "\r\n");
    }

    void rows()
    {
        // No rows give no bytes at all, while a row of two empty cells still writes its comma and
        // line ending.
        QCOMPARE(CsvBytes({}), QByteArray());
        QCOMPARE(CsvBytes({{"Ended", "Words"}, {"2026-01-03T09:00:05+01:00", "412"}, {"", ""}}),
                 QByteArray("Ended,Words\r\n2026-01-03T09:00:05+01:00,412\r\n,\r\n"));
    }
};

QTEST_GUILESS_MAIN(CsvFileTest)
#include "tst_csv_file.moc"
