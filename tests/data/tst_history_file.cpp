// The practice history's files: the file name rule, and the file format byte by byte and by round trips.
#include "data/history_file.h"
#include "data/line_breaks.h"

#include <QTest>
#include <QTimeZone>

using namespace ixo;
using namespace Qt::StringLiterals;

namespace {

// The fixed end time used by most rows, two hours east of UTC; the header writes it as
// "2007-08-16T14:05:09+02:00", and the round trip checks that this offset comes back, not just the
// instant.
const QDateTime Ended(QDate(2007, 8, 16), QTime(14, 5, 9), QTimeZone(2 * 3600));

// Builds a record whose header holds only the end time and the two sections, plus the report as
// given; the default report matters only where a test does not look at it.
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
    // The name comes from the end time on its own clock: the last row ends at 23:59:59 at UTC-5,
    // which in UTC is already the next year, yet the name keeps 2024-12-31. Copy 1 gets no suffix;
    // any copy n from 2 on gets " (n)" before ".txt".
    void fileName_data()
    {
        QTest::addColumn<QDateTime>("ended");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("name");
        QTest::newRow("first in its second") << Ended << 1 << "2007-08-16 14-05-09.txt";
        QTest::newRow("second in the same second") << Ended << 2 << "2007-08-16 14-05-09 (2).txt";
        QTest::newRow("tenth") << Ended << 10 << "2007-08-16 14-05-09 (10).txt";
        // Month, day and each time field are padded to two digits, so 2024-01-02 at midnight gives
        // "2024-01-02 00-00-00".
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
        // Version 2 opens with three CR LF lines: the kind and version, the end time with its
        // offset, and the format word.
        const QByteArray head = "IXO practice history 2\r\nended 2007-08-16T14:05:09+02:00\r\nformat classic\r\n";
        // With neither section keeping more, each of the eight kept lines says none. Then comes
        // the empty line that closes the header. Since no section has a pace there are no samples
        // lines, so only the empty line that closes the samples block follows.
        const QByteArray nothingKept =
            "issue essay none\r\nissue pace none\r\nissue figures none\r\nissue rating none\r\n"
            "argument essay none\r\nargument pace none\r\nargument figures none\r\n"
            "argument rating none\r\n\r\n\r\n";
        // The report is written as its UTF-8 bytes after the samples block. Here it already uses
        // CR LF, so it goes out unchanged, and no line break is added at its end.
        QTest::newRow("both sections")
            << PracticeSection{12, 312, 2700} << PracticeSection{34, 4, 1799}
            << QString::fromUtf8(
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \u00e9\u4e2d")
            << head + "issue topic 12 words 312 seconds 2700\r\nargument topic 34 words 4 seconds 1799\r\n" +
                   nothingKept +
                   "TOPIC: ISSUE12 - T\r\n\r\nOne.\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n\r\nTwo \xc3\xa9\xe4\xb8\xad";
        // An untaken section is the single line "issue none". A report that itself starts with
        // empty lines is kept whole, so the reader must stop at the first empty line after the
        // samples and must not skip any more.
        QTest::newRow("Issue skipped") << PracticeSection{} << PracticeSection{34, 4, 1799} << "\r\n\r\n\r\nTOPIC"
                                       << head + "issue none\r\nargument topic 34 words 4 seconds 1799\r\n" +
                                              nothingKept + "\r\n\r\n\r\nTOPIC";
        // A taken section may hold no words; with an empty report the file ends right after the
        // empty line that closes the samples block.
        QTest::newRow("no words anywhere: the header alone tells the test")
            << PracticeSection{7, 0, 125} << PracticeSection{} << QString()
            << head + "issue topic 7 words 0 seconds 125\r\nargument none\r\n" + nothingKept;
        // Traced: LF, a lone CR, U+2028, U+2029 and CR LF each become one CR LF. So the CR LF
        // after "e" is not doubled, and the final LF after "f" also becomes CR LF.
        QTest::newRow("every line break of an essay becomes CR LF")
            << PracticeSection{1, 2, 3} << PracticeSection{} << QString::fromUtf8("a\nb\rc\u2028d\u2029e\r\nf\n")
            << head + "issue topic 1 words 2 seconds 3\r\nargument none\r\n" + nothingKept +
                   "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
        // The largest values are written as plain decimals; the parse rows refuse topic 32768 and
        // a sample of 2097153, one past this word count.
        QTest::newRow("largest numbers") << PracticeSection{32767, MostHistoryWords, MostHistorySeconds}
                                         << PracticeSection{} << "x"
                                         << head +
                                                "issue topic 32767 words 2097152 seconds 2678400\r\n"
                                                "argument none\r\n" +
                                                nothingKept + "x";

        // Everything a section of version 2 keeps, in both sections; the samples between header and report.
        PracticeSection issue{12, 5, 35};
        // Traced: "TOPIC: ISSUE12 - T" is 18 bytes and the two CR LF make 22, where the essay
        // starts; "One. Two. Tree four five." is 25 bytes long.
        issue.essay = PracticeEssayPlace{22, 25, 0x34209e76406a2e78}; // the SHA-256 of "One. Two. Tree four five."
        PracticePace pace;
        pace.limitMinutes = 30;
        pace.secondsUsed = 35;
        pace.endWords = 5;
        // Three samples, and sampleCount says so. The pace line writes only the count ("samples
        // 3"); the values go to "issue samples 0 2 4" after the header.
        pace.samples = {0, 2, 4};
        pace.sampleCount = 3;
        issue.pace = pace;
        // The five figures go out in this order as rules, sentences, mtld, misspelled and rate.
        issue.figures = PracticeFigures{1, 2, 1234, 1, 2000};
        // The rating is written as the number kept, "issue rating 9"; the parse rows accept values
        // up to 12.
        issue.ratingHalfPoints = 9;
        PracticeSection argument{34, 1, 9};
        // The check is written as 16 lower-case hex digits, so 0xab becomes 00000000000000ab.
        argument.essay = PracticeEssayPlace{60, 3, 0xab}; // beyond the report: written as it is
        pace = {};
        pace.secondsUsed = 9;
        pace.endWords = 1;
        // No limit is written "limit none". No samples give "samples 0" in the header and a bare
        // "argument samples" line after it.
        argument.pace = pace; // unlimited, ended before its first sample
        // Absent values are written "none". With no misspelled count, the rate is written "none"
        // as well, because the parser refuses a rate without its count.
        argument.figures = PracticeFigures{1, 1, std::nullopt, std::nullopt, 0};
        // A rating of 0 is kept as "rating 0", distinct from the "rating none" of a section
        // without a rating.
        argument.ratingHalfPoints = 0;
        QTest::newRow("all that version 2 keeps")
            << issue << argument << u"TOPIC: ISSUE12 - T\r\n\r\nOne. Two. Tree four five."_qs
            << head +
                   "issue topic 12 words 5 seconds 35\r\nargument topic 34 words 1 seconds 9\r\n"
                   "issue essay 22 25 check 34209e76406a2e78\r\nissue pace limit 30 used 35 end 5 samples 3\r\n"
                   "issue figures rules 1 sentences 2 mtld 1234 misspelled 1 rate 2000\r\nissue rating 9\r\n"
                   "argument essay 60 3 check 00000000000000ab\r\nargument pace limit none used 9 end 1 samples 0\r\n"
                   "argument figures rules 1 sentences 1 mtld none misspelled none rate none\r\n"
                   "argument rating 0\r\n\r\n"
                   "issue samples 0 2 4\r\nargument samples\r\n\r\n"
                   "TOPIC: ISSUE12 - T\r\n\r\nOne. Two. Tree four five.";
    }
    // Each row is checked three ways: the exact bytes written, the full read back, and the
    // header-only read that the list uses.
    void fileBytes()
    {
        QFETCH(PracticeSection, issue);
        QFETCH(PracticeSection, argument);
        QFETCH(QString, report);
        QFETCH(QByteArray, bytes);
        const PracticeRecord written = record(Ended, issue, argument, report);
        QCOMPARE(HistoryFileBytes(written), bytes);

        // Read back: the same header with its samples, and the report part as in the file.
        PracticeHeader header;
        QByteArray reportUtf8;
        // On success the header is filled and reportUtf8 holds the bytes after the samples block.
        QCOMPARE(ParseHistoryFile(bytes, header, reportUtf8), HistoryProblem::None);
        QCOMPARE(header.ended, Ended);
        QCOMPARE(header.ended.offsetFromUtc(), 2 * 3600);
        QCOMPARE(header.format, TestFormat::Classic);
        QCOMPARE(header.fileVersion, 2);
        QCOMPARE(header.issue, issue);
        QCOMPARE(header.argument, argument);
        // The report reads back with the line breaks as written, so it equals the given report
        // passed through WithCrLf rather than the report itself.
        QCOMPARE(QString::fromUtf8(reportUtf8), WithCrLf(report));
        QVERIFY(bytes.endsWith(reportUtf8));

        // The header alone, as the list reads it: everything but the samples.
        qsizetype headerEnd = 0;
        PracticeHeader listed;
        QCOMPARE(ParseHistoryHeader(bytes, listed, headerEnd), HistoryProblem::None);
        QCOMPARE(bytes.at(headerEnd - 1), '\n');
        QVERIFY(!bytes.first(headerEnd).contains("issue samples"));
        // The header-only read leaves the samples out, so the expected sections lose their sample
        // values before the comparison.
        for (PracticeSection *section : {&issue, &argument})
            if (section->pace)
                section->pace->samples.clear();
        QCOMPARE(listed.issue, issue);
        QCOMPARE(listed.argument, argument);
    }

    // Each format is kept by its own word and read back as that format.
    void formats_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<QByteArray>("line");
        // Each line is matched together with the line breaks around it, so the whole line must be
        // exactly the format word.
        QTest::newRow("classic") << TestFormat::Classic << QByteArray("\r\nformat classic\r\n");
        QTest::newRow("2011-2023") << TestFormat::From2011 << QByteArray("\r\nformat 2011-2023\r\n");
        QTest::newRow("today") << TestFormat::Today << QByteArray("\r\nformat today\r\n");
    }
    void formats()
    {
        QFETCH(TestFormat, format);
        QFETCH(QByteArray, line);
        // Only the Issue section is taken; the format is the only thing the rows vary.
        PracticeRecord kept = record(Ended, {12, 3, 60}, {});
        kept.header.format = format;
        const QByteArray bytes = HistoryFileBytes(kept);
        QVERIFY(bytes.contains(line));
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, header, report), HistoryProblem::None);
        QCOMPARE(header.format, format);
    }

    // A file of version 1, as the program wrote it before: a Classic test with nothing more kept.
    void readsVersion1()
    {
        // Version 1 has no format line, no kept lines and no samples block: one empty line after
        // the sections, then the report.
        const QByteArray bytes = "IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n"
                                 "issue topic 12 words 2 seconds 2700\r\nargument none\r\n\r\n"
                                 "TOPIC: ISSUE12 - T\r\n\r\nOne two.";
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, header, report), HistoryProblem::None);
        QCOMPARE(header.fileVersion, 1);
        // A version 1 file reads as the Classic format.
        QCOMPARE(header.format, TestFormat::Classic);
        QCOMPARE(header.issue, (PracticeSection{12, 2, 2700}));
        QVERIFY(!header.argument.taken());
        QCOMPARE(report, QByteArray("TOPIC: ISSUE12 - T\r\n\r\nOne two."));
        // Written again it is a file of this version that says as much and no more.
        PracticeHeader again;
        // The header just read is written back with its report; report also serves as the output
        // of the second read.
        QCOMPARE(ParseHistoryFile(HistoryFileBytes({header, QString::fromUtf8(report)}), again, report),
                 HistoryProblem::None);
        // Written again, the file is version 2, and the Issue section comes back the same.
        QCOMPARE(again.fileVersion, 2);
        QCOMPARE(again.issue, header.issue);
    }

    // The check of an essay: the first 8 bytes of its SHA-256.
    void essayCheck()
    {
        QCOMPARE(EssayCheck("report"), 0x845e91831319e89cULL);
        QCOMPARE(EssayCheck(""), 0xe3b0c44298fc1c14ULL);
    }

    // A section not taken keeps nothing more, whatever the record handed over holds.
    void sectionNotTakenKeepsNothing()
    {
        // The stray section is default apart from a rating and an essay place. It reads back as a
        // default section, so neither of them was written.
        PracticeSection stray;
        stray.ratingHalfPoints = 4;
        stray.essay = PracticeEssayPlace{0, 1};
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(HistoryFileBytes(record(Ended, {12, 3, 60}, stray)), header, report),
                 HistoryProblem::None);
        QCOMPARE(header.argument, PracticeSection{});
    }

    // The essay at its place: exactly the bytes there, line breaks as LF; nothing where the place does not fit the
    // report (a report changed by hand) or cuts a character in two.
    void essayAtPlace_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("essay");
        QTest::addColumn<bool>("changed"); // the bytes at the place are not those checked
        // "T\r\n\r\n", then from byte 5 "Ab\r\n\xe4\xb8\xad." (4 + 3 + 1 = 8 bytes)
        QTest::newRow("the essay") << 5 << 8 << true << u"Ab\n\u4e2d."_qs << false;
        // The report is 13 bytes long, so start 13 with length 0 is an empty essay right at the
        // end.
        QTest::newRow("empty, at the end") << 13 << 0 << true << QString() << false;
        // 5 + 9 = 14, which runs one byte past the 13.
        QTest::newRow("runs past the end") << 5 << 9 << false << QString() << false;
        QTest::newRow("starts past the end") << 14 << 0 << false << QString() << false;
        // Byte 9 starts a three-byte character, so start 10 falls inside it.
        QTest::newRow("starts inside a character") << 10 << 3 << false << QString() << false;
        // Bytes 5 to 10 stop after the second of that character's three bytes.
        QTest::newRow("ends inside a character") << 5 << 6 << false << QString() << false;
        QTest::newRow("the bytes changed since they were checked") << 5 << 8 << false << QString() << true;
    }
    void essayAtPlace()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, found);
        QFETCH(QString, essay);
        QFETCH(bool, changed);
        const QByteArray report = "T\r\n\r\nAb\r\n\xe4\xb8\xad.";
        // The check is made from whatever bytes the place covers, fewer or none past the end. So
        // in those rows only the bounds and the character edges can refuse the place. The changed
        // row alters one byte, so its check no longer matches.
        QByteArray checked = report.mid(start, length);
        if (changed)
            checked[0] = 'a';
        const std::optional<QString> at = EssayAtPlace(report, PracticeEssayPlace{start, length, EssayCheck(checked)});
        QCOMPARE(at.has_value(), found);
        if (found)
            QCOMPARE(*at, essay);
        // Without a place there is no essay.
        QVERIFY(!EssayAtPlace(report, std::nullopt));
    }

    void endedInUtc()
    {
        // An end time in UTC is written with Z instead of an offset.
        const QDateTime utc(QDate(2007, 8, 16), QTime(14, 5, 9), Qt::UTC);
        const QByteArray bytes = HistoryFileBytes(record(utc, {}, {}, {}));
        QVERIFY(bytes.contains("\r\nended 2007-08-16T14:05:09Z\r\n"));
        PracticeHeader header;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, header, report), HistoryProblem::None);
        // The times are compared by instant, so the time spec read back need not match.
        QCOMPARE(header.ended.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
    }

    // Anything but a whole header of a known version followed by UTF-8 is refused; a later version is named so.
    // Version 1 here; what version 2 adds in parseVersion2.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryProblem>("problem");
        const QByteArray kind = "IXO practice history 1\r\n";
        const QByteArray ended = "ended 2007-08-16T14:05:09+02:00\r\n";
        // parse() expects these values, so every accepted row must keep them.
        const QByteArray sections = "issue topic 12 words 312 seconds 2700\r\nargument none\r\n";
        const QByteArray whole = kind + ended + sections + "\r\nreport";
        const auto notAReport = HistoryProblem::NotAReport;
        QTest::newRow("whole") << whole << HistoryProblem::None;
        // Every CR LF becomes LF, and the file is still read.
        QTest::newRow("LF line breaks from an editor")
            << QByteArray(whole).replace("\r\n", "\n") << HistoryProblem::None;
        QTest::newRow("empty") << QByteArray() << notAReport;
        QTest::newRow("header cut") << kind + ended + "issue topic 12 wo" << notAReport;
        // The last header line must be followed by an empty line before the report.
        QTest::newRow("no empty line") << kind + ended + sections + "report" << notAReport;
        // A file that ends right after the sections is refused, even though its report would be
        // empty.
        QTest::newRow("no line break at the end of the header") << kind + ended + sections << notAReport;
        QTest::newRow("foreign text") << QByteArray("Dear diary,\r\ntoday I wrote an essay.\r\n") << notAReport;
        QTest::newRow("a saved report") << QByteArray("TOPIC: ISSUE12 - A topic.\r\nWORDS: 3\r\n") << notAReport;
        // The explicit size keeps the bytes after the embedded NUL bytes.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notAReport;
        // A higher version is told apart from a foreign file by its first line alone; the lines
        // after it do not matter.
        QTest::newRow("a later version") << QByteArray("IXO practice history 3\r\nwhatever comes\r\n")
                                         << HistoryProblem::NewerFormat;
        // The version must be a positive decimal with no leading zero.
        QTest::newRow("version 0") << QByteArray(whole).replace("history 1", "history 0") << notAReport;
        QTest::newRow("version with a leading zero")
            << QByteArray(whole).replace("history 1", "history 01") << notAReport;
        QTest::newRow("version not a number") << QByteArray(whole).replace("history 1", "history one") << notAReport;
        // The date must be a real day, so 02-30 is refused.
        QTest::newRow("no such date") << QByteArray(whole).replace("08-16", "02-30") << notAReport;
        QTest::newRow("no end time") << kind + sections + "\r\nreport" << notAReport;
        // Issue must come before Argument.
        QTest::newRow("sections swapped")
            << kind + ended + "argument none\r\nissue topic 12 words 312 seconds 2700\r\n\r\n"
            << notAReport;
        // Topics run from 1 to 32767.
        QTest::newRow("topic 0") << QByteArray(whole).replace("topic 12", "topic 0") << notAReport;
        QTest::newRow("topic beyond 16 bits") << QByteArray(whole).replace("topic 12", "topic 32768") << notAReport;
        QTest::newRow("negative words") << QByteArray(whole).replace("words 312", "words -312") << notAReport;
        QTest::newRow("leading zero") << QByteArray(whole).replace("words 312", "words 0312") << notAReport;
        // 2147483648 is one past the largest signed 32-bit value, so the seconds must fit in
        // int32.
        QTest::newRow("seconds beyond 32 bits") << QByteArray(whole).replace("2700", "2147483648") << notAReport;
        // Fields are separated by exactly one space, and a line holds no extra field.
        QTest::newRow("two spaces") << QByteArray(whole).replace("words 312", "words  312") << notAReport;
        QTest::newRow("a field more") << QByteArray(whole).replace("2700", "2700 extra 1") << notAReport;
        QTest::newRow("none with numbers")
            << QByteArray(whole).replace("argument none", "argument none 1 2") << notAReport;
        // The report must be whole UTF-8: a lone byte above 0x7f is refused, and so is a
        // multi-byte character cut off by the end of the file.
        QTest::newRow("report not UTF-8") << kind + ended + sections + "\r\nessay \xe9t\xe9" << notAReport;
        QTest::newRow("a character cut at the end") << kind + ended + sections + "\r\nessay \xe4\xb8" << notAReport;
        // A 300-byte first line is refused.
        QTest::newRow("a long first line") << QByteArray(300, 'I') + "\r\n" << notAReport;
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryProblem, problem);
        PracticeHeader header;
        // The sentinel shows that the report is left alone on any refusal.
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

    // What version 2 adds, against a whole file of it: every number within what the program writes, every line
    // where it belongs, the samples exactly as many as the header says.
    void parseVersion2_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HistoryProblem>("problem");
        // Traced: the Issue essay place 0 6 covers "report", and its check is the value essayCheck
        // expects for "report". The pace line says 2 samples, and the samples block holds 0 and 7.
        const QByteArray whole =
            "IXO practice history 2\r\nended 2007-08-16T14:05:09+02:00\r\nformat today\r\n"
            "issue topic 12 words 312 seconds 2700\r\nargument none\r\n"
            "issue essay 0 6 check 845e91831319e89c\r\nissue pace limit 30 used 2700 end 312 samples 2\r\n"
            "issue figures rules 1 sentences 18 mtld 7241 misspelled 3 rate 96\r\n"
            "issue rating 12\r\n"
            "argument essay none\r\nargument pace none\r\nargument figures none\r\n"
            "argument rating none\r\n\r\nissue samples 0 7\r\n\r\nreport";
        const auto notAReport = HistoryProblem::NotAReport;
        // Replaces every occurrence in a copy, so "\r\n" changes everywhere it appears.
        const auto with = [&whole](const char *from, const char *to) { return QByteArray(whole).replace(from, to); };
        QTest::newRow("whole") << whole << HistoryProblem::None;
        QTest::newRow("LF line breaks from an editor") << with("\r\n", "\n") << HistoryProblem::None;
        QTest::newRow("no format line") << with("format today\r\n", "") << notAReport;
        QTest::newRow("unknown format") << with("format today", "format tomorrow") << notAReport;
        QTest::newRow("format of version 1 file")
            << with("history 2", "history 1") << notAReport; // version 1 has no format line
        QTest::newRow("kept lines out of order")
            << with("issue rating 12\r\n", "").replace("issue essay 0 6\r\n", "issue essay 0 6\r\nissue rating 12\r\n")
            << notAReport;
        QTest::newRow("kept lines missing") << with("issue rating 12\r\n", "") << notAReport;
        // Ratings run up to 12.
        QTest::newRow("rating beyond 6") << with("rating 12", "rating 13") << notAReport;
        // The rating must be a whole number.
        QTest::newRow("rating with a half written out") << with("rating 12", "rating 5.5") << notAReport;
        // A section not taken must say none on each kept line.
        QTest::newRow("rating of a section not taken")
            << with("argument rating none", "argument rating 4") << notAReport;
        QTest::newRow("figures of a section not taken")
            << with("argument figures none", "argument figures rules 1 sentences 1 mtld none misspelled none rate "
                                             "none")
            << notAReport;
        // A place this large is refused while reading. A place merely past this report is still
        // read, and only EssayAtPlace finds no essay there.
        QTest::newRow("essay place beyond any report") << with("essay 0 6", "essay 4194304 1") << notAReport;
        QTest::newRow("essay place beyond this report: still read")
            << with("essay 0 6", "essay 0 600") << HistoryProblem::None;
        QTest::newRow("essay place of one number") << with("essay 0 6", "essay 6") << notAReport;
        QTest::newRow("essay place without its check") << with(" check 845e91831319e89c", "") << notAReport;
        QTest::newRow("check of 15 digits") << with("check 845e91831319e89c", "check 845e91831319e89") << notAReport;
        // The check must be exactly 16 lower-case hex digits.
        QTest::newRow("check in capitals") << with("check 845e91831319e89c", "check 845E91831319E89C") << notAReport;
        QTest::newRow("check not hexadecimal")
            << with("check 845e91831319e89c", "check 845e91831319e89g") << notAReport;
        // A limit runs from 1 to 999 minutes, or is none.
        QTest::newRow("limit 0") << with("limit 30", "limit 0") << notAReport;
        QTest::newRow("limit beyond 999 minutes") << with("limit 30", "limit 1000") << notAReport;
        QTest::newRow("unlimited") << with("limit 30", "limit none") << HistoryProblem::None;
        // The count in the pace line has an upper bound, and 5995 exceeds it.
        QTest::newRow("more samples than a section takes") << with("samples 2", "samples 5995") << notAReport;
        // The samples line must hold exactly as many values as the pace line's count.
        QTest::newRow("fewer samples than the header says") << with("samples 0 7", "samples 0") << notAReport;
        QTest::newRow("more samples than the header says") << with("samples 0 7", "samples 0 7 9") << notAReport;
        // 2097153 is one past the largest word count written in fileBytes, so no sample may exceed
        // that count.
        QTest::newRow("a sample beyond any essay") << with("samples 0 7", "samples 0 2097153") << notAReport;
        QTest::newRow("a negative sample") << with("samples 0 7", "samples 0 -7") << notAReport;
        QTest::newRow("two spaces between samples") << with("samples 0 7", "samples 0  7") << notAReport;
        // The samples line must name the section that has the pace.
        QTest::newRow("samples of the other section") << with("issue samples", "argument samples") << notAReport;
        QTest::newRow("no samples line") << with("issue samples 0 7\r\n", "") << notAReport;
        // The samples block needs its own closing empty line before the report.
        QTest::newRow("no empty line after the samples") << with("0 7\r\n\r\n", "0 7\r\n") << notAReport;
        // Only a section with a pace may have a samples line.
        QTest::newRow("a samples line for a section without a pace")
            << with("issue pace limit 30 used 2700 end 312 samples 2", "issue pace none") << notAReport;
        // "samples 0" is 9 bytes, so the file ends mid-line right after the first sample.
        QTest::newRow("file cut in the samples") << whole.first(whole.indexOf("samples 0 7") + 9) << notAReport;
        // The rules version starts at 1.
        QTest::newRow("rules version 0") << with("rules 1", "rules 0") << notAReport;
        // The misspelled count and the rate are both given or both none.
        QTest::newRow("misspelled without a rate") << with("rate 96", "rate none") << notAReport;
        QTest::newRow("a rate without the count") << with("misspelled 3", "misspelled none") << notAReport;
        QTest::newRow("no dictionary") << with("misspelled 3 rate 96", "misspelled none rate none")
                                       << HistoryProblem::None;
        // MTLD must fit in 32 bits.
        QTest::newRow("MTLD beyond 32 bits") << with("mtld 7241", "mtld 9999999999") << notAReport;
        QTest::newRow("no MTLD") << with("mtld 7241", "mtld none") << HistoryProblem::None;
        QTest::newRow("a figure more") << with("rate 96", "rate 96 score 5") << notAReport;
    }
    void parseVersion2()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HistoryProblem, problem);
        PracticeHeader header;
        QByteArray report = "untouched";
        QCOMPARE(ParseHistoryFile(bytes, header, report), problem);
        if (problem == HistoryProblem::None) {
            QCOMPARE(report, QByteArray("report"));
            QCOMPARE(header.format, TestFormat::Today);
            QCOMPARE(header.issue.topicNo, 12);
            // The samples come back inside the Issue section's pace.
            QCOMPARE(header.issue.pace->samples, (QList<std::int32_t>{0, 7}));
            QVERIFY(!header.argument.taken());
        } else {
            QCOMPARE(report, QByteArray("untouched"));
        }
    }
};

QTEST_GUILESS_MAIN(HistoryFileTest)
#include "tst_history_file.moc"
