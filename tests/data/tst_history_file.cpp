// The practice history's files: the file name rule, and the file format byte by byte and by round trips.
#include "data/history_file.h"

#include <QTest>
#include <QTimeZone>

using namespace ixo;

namespace {

const QDateTime Ended(QDate(2007, 8, 16), QTime(14, 5, 9), QTimeZone(2 * 3600));

PracticeRecord record(const QDateTime &ended, PracticeSection issue, PracticeSection argument,
                      const QString &report = QStringLiteral("TOPIC: ISSUE12 - A topic.\r\n\r\nAn essay."))
{
    return {{ended, issue, argument}, report};
}

} // namespace

class HistoryFileTest : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QDateTime>("ended");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("name");
        QTest::newRow("first in its second") << Ended << 1 << "2007-08-16 14-05-09.txt";
        QTest::newRow("second in the same second") << Ended << 2 << "2007-08-16 14-05-09 (2).txt";
        QTest::newRow("tenth") << Ended << 10 << "2007-08-16 14-05-09 (10).txt";
        QTest::newRow("midnight, one-digit month")
            << QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0), Qt::UTC) << 1 << "2024-01-02 00-00-00.txt";
        QTest::newRow("the clock where the test ended")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), QTimeZone(-5 * 3600)) << 1
            << "2024-12-31 23-59-59.txt";
    }
    void fileName()
    {
        QFETCH(QDateTime, ended);
        QFETCH(int, copy);
        QFETCH(QString, name);
        QCOMPARE(HistoryFileName(ended, copy), name);
    }

    void fileBytes_data()
    {
        QTest::addColumn<PracticeSection>("issue");
        QTest::addColumn<PracticeSection>("argument");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = "IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n";
        QTest::newRow("both sections")
            << PracticeSection{12, 312, 2700} << PracticeSection{34, 4, 1799}
            << QString::fromUtf8(
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \u00e9\u4e2d")
            << head + "issue topic 12 words 312 seconds 2700\r\nargument topic 34 words 4 seconds 1799\r\n\r\n" +
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \xc3\xa9\xe4\xb8\xad";
        QTest::newRow("Issue skipped") << PracticeSection{} << PracticeSection{34, 4, 1799} << "\r\n\r\n\r\nTOPIC"
                                       << head + "issue none\r\nargument topic 34 words 4 seconds 1799\r\n\r\n" +
                                              "\r\n\r\n\r\nTOPIC";
        QTest::newRow("no words anywhere: the header alone tells the test")
            << PracticeSection{7, 0, 125} << PracticeSection{} << QString()
            << head + "issue topic 7 words 0 seconds 125\r\nargument none\r\n\r\n";
        QTest::newRow("every line break of an essay becomes CR LF")
            << PracticeSection{1, 2, 3} << PracticeSection{} << QString::fromUtf8("a\nb\rc\u2028d\u2029e\r\nf\n")
            << head + "issue topic 1 words 2 seconds 3\r\nargument none\r\n\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
        QTest::newRow("largest numbers") << PracticeSection{32767, MostHistoryWords, MostHistorySeconds}
                                         << PracticeSection{} << "x"
                                         << head + "issue topic 32767 words 2097152 seconds 2678400\r\n"
                                                   "argument none\r\n\r\nx";
    }
    void fileBytes()
    {
        QFETCH(PracticeSection, issue);
        QFETCH(PracticeSection, argument);
        QFETCH(QString, report);
        QFETCH(QByteArray, bytes);
        const PracticeRecord written = record(Ended, issue, argument, report);
        QCOMPARE(HistoryFileBytes(written), bytes);

        // Read back: the same header, and the report part as in the file.
        PracticeHeader header;
        QByteArray reportUtf8;
        QCOMPARE(ParseHistoryFile(bytes, header, reportUtf8), HistoryProblem::None);
        QCOMPARE(header.ended, Ended);
        QCOMPARE(header.ended.offsetFromUtc(), 2 * 3600);
        QCOMPARE(header.issue, issue);
        QCOMPARE(header.argument, argument);
        QCOMPARE(reportUtf8, bytes.mid(bytes.indexOf("\r\n\r\n") + 4));
    }

    void endedInUtc()
    {
        const QDateTime utc(QDate(2007, 8, 16), QTime(14, 5, 9), Qt::UTC);
        const QByteArray bytes = HistoryFileBytes(record(utc, {}, {}, {}));
        QVERIFY(bytes.contains("\r\nended 2007-08-16T14:05:09Z\r\n"));
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, header, report), HistoryProblem::None);
        QCOMPARE(header.ended.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
    }

    // Anything but a whole header of this version followed by UTF-8 is refused; a later version is named so.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryProblem>("problem");
        const QByteArray kind = "IXO practice history 1\r\n";
        const QByteArray ended = "ended 2007-08-16T14:05:09+02:00\r\n";
        const QByteArray sections = "issue topic 12 words 312 seconds 2700\r\nargument none\r\n";
        const QByteArray whole = kind + ended + sections + "\r\nreport";
        const auto notAReport = HistoryProblem::NotAReport;
        QTest::newRow("whole") << whole << HistoryProblem::None;
        QTest::newRow("LF line breaks from an editor")
            << QByteArray(whole).replace("\r\n", "\n") << HistoryProblem::None;
        QTest::newRow("empty") << QByteArray() << notAReport;
        QTest::newRow("header cut") << kind + ended + "issue topic 12 wo" << notAReport;
        QTest::newRow("no empty line") << kind + ended + sections + "report" << notAReport;
        QTest::newRow("no line break at the end of the header") << kind + ended + sections << notAReport;
        QTest::newRow("foreign text") << QByteArray("Dear diary,\r\ntoday I wrote an essay.\r\n") << notAReport;
        QTest::newRow("a saved report") << QByteArray("TOPIC: ISSUE12 - A topic.\r\nWORDS: 3\r\n") << notAReport;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notAReport;
        QTest::newRow("a later version") << QByteArray("IXO practice history 2\r\nwhatever comes\r\n")
                                         << HistoryProblem::NewerFormat;
        QTest::newRow("version 0") << QByteArray(whole).replace("history 1", "history 0") << notAReport;
        QTest::newRow("version with a leading zero")
            << QByteArray(whole).replace("history 1", "history 01") << notAReport;
        QTest::newRow("version not a number") << QByteArray(whole).replace("history 1", "history one") << notAReport;
        QTest::newRow("no such date") << QByteArray(whole).replace("08-16", "02-30") << notAReport;
        QTest::newRow("no end time") << kind + sections + "\r\nreport" << notAReport;
        QTest::newRow("sections swapped")
            << kind + ended + "argument none\r\nissue topic 12 words 312 seconds 2700\r\n\r\n"
            << notAReport;
        QTest::newRow("topic 0") << QByteArray(whole).replace("topic 12", "topic 0") << notAReport;
        QTest::newRow("topic beyond 16 bits") << QByteArray(whole).replace("topic 12", "topic 32768") << notAReport;
        QTest::newRow("negative words") << QByteArray(whole).replace("words 312", "words -312") << notAReport;
        QTest::newRow("leading zero") << QByteArray(whole).replace("words 312", "words 0312") << notAReport;
        QTest::newRow("seconds beyond 32 bits") << QByteArray(whole).replace("2700", "2147483648") << notAReport;
        QTest::newRow("two spaces") << QByteArray(whole).replace("words 312", "words  312") << notAReport;
        QTest::newRow("a field more") << QByteArray(whole).replace("2700", "2700 extra 1") << notAReport;
        QTest::newRow("none with numbers")
            << QByteArray(whole).replace("argument none", "argument none 1 2") << notAReport;
        QTest::newRow("report not UTF-8") << kind + ended + sections + "\r\nessay \xe9t\xe9" << notAReport;
        QTest::newRow("a character cut at the end") << kind + ended + sections + "\r\nessay \xe4\xb8" << notAReport;
        QTest::newRow("a long first line") << QByteArray(300, 'I') + "\r\n" << notAReport;
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryProblem, problem);
        PracticeHeader header;
        QByteArray report = "untouched";
        QCOMPARE(ParseHistoryFile(bytes, header, report), problem);
        if (problem == HistoryProblem::None) {
            QCOMPARE(report, QByteArray("report"));
            QCOMPARE(header.issue, (PracticeSection{12, 312, 2700}));
            QVERIFY(!header.argument.taken());
        } else {
            QCOMPARE(report, QByteArray("untouched"));
        }
    }
};

QTEST_GUILESS_MAIN(HistoryFileTest)
#include "tst_history_file.moc"
