/*
 * Tests the UTF-8 text form of a topic pool, which ParseTopicSource turns into TopicRecords and
 * WriteTopicSource writes back. It also tests the testing helpers that build (PoolBytes), read
 * (ReadPoolBytes), check (CheckPoolBytes) and judge for export (ExportProblemsOfBytes) raw pool
 * bytes. The main path runs from pool bytes to records to source text and back to records and pool
 * bytes, and tests compare each end with the other. The rules checked are that a source with any
 * problem yields no topics, that problems are reported by source line or record number, and that
 * accepted texts fit the code page and the byte limit of the section kind.
 */
#include "data/topic_source.h"
#include "pool_bytes.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using namespace ixo;

// Registers the types with the meta-type system so they can serve as QTest data columns and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(ixo::SectionKind)
Q_DECLARE_METATYPE(ixo::CodePage)
Q_DECLARE_METATYPE(ixo::TopicRecord)
Q_DECLARE_METATYPE(QList<ixo::PoolProblem>)
Q_DECLARE_METATYPE(QList<ixo::SourceProblem>)

namespace {

TopicRecord topic(int n, const QString &text, int sort = 0)
{
    return {static_cast<std::int16_t>(n), text, static_cast<std::int16_t>(sort), RecordInUse};
}

// A three-topic Issue pool whose record 2 has a two-line text.
QByteArray threeTopicPool()
{
    // Issue records are 410 bytes, so records start at 0, 410 and 820. The texts are 12, 27 and 12
    // bytes long, the numbers behind the offsets computed in the tests below.
    return testing::PoolBytes(SectionKind::Issue,
                              {topic(1, QStringLiteral("First topic."), 1),
                               topic(2, QStringLiteral("Second topic,\r\nsecond line."), 2),
                               topic(3, QStringLiteral("Third topic."), 3)},
                              CodePage::Windows1252);
}

// Overwrites one little-endian 16-bit field of a pool file in place, to damage a single field.
void setInt16(QByteArray &file, qsizetype offset, std::int16_t value)
{
    qToLittleEndian<std::int16_t>(value, file.data() + offset);
}

} // namespace

class TopicSourceTest : public QObject
{
    Q_OBJECT

private slots:
    // A source in the written form reads back to the same topics and writes back to the same text.
    void sourceRoundTrip_data()
    {
        QTest::addColumn<SectionKind>("kind");
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("source");
        // An Issue header carries "sort"; topics are separated by one blank line, and the trailing
        // space of "Third. " must survive the round trip.
        QTest::newRow("issue") << SectionKind::Issue << CodePage::Windows1252
                               << QStringLiteral(
                                      "== 1 sort 3\nArt matters.\n\n== 2 sort -9\nSecond.\n\n== 3 sort 99\nThird. \n");
        // Argument headers have no sort, and each memo-style line becomes a line of the same text.
        QTest::newRow("argument with a memo heading")
            << SectionKind::Argument << CodePage::Windows1252
            << QStringLiteral("== 1\nTo: the council\nFrom: the mayor\nWe should build it.\n\n== 2\nOne line.\n");
        // Every character here exists in Windows-1252 although it is outside ASCII, so parsing
        // raises no problem.
        QTest::newRow("Windows-1252 beyond ASCII")
            << SectionKind::Issue << CodePage::Windows1252
            << QStringLiteral("== 1 sort 5\nCaf\u00e9 \u201cquotes\u201d \u2014 and \u20ac5.\n");
        QTest::newRow("Chinese in GBK") << SectionKind::Issue << CodePage::Gbk
                                        << QStringLiteral("== 1 sort 2\n\u6559\u80b2\u662f\u4ec0\u4e48\uff1f\n");
    }
    void sourceRoundTrip()
    {
        QFETCH(SectionKind, kind);
        QFETCH(CodePage, page);
        QFETCH(QString, source);
        // The source is always supplied as UTF-8 bytes, whichever code page the topics will be
        // stored in.
        const ParsedTopicSource parsed = ParseTopicSource(kind, source.toUtf8(), page);
        QCOMPARE(parsed.problems, QList<SourceProblem>{});
        // Exact equality means WriteTopicSource reproduces the header form, the blank separators
        // and the final line break.
        QCOMPARE(QString::fromUtf8(WriteTopicSource(kind, parsed.topics)), source);
    }

    void textLinesAreJoinedByCrLfAndCommentsSkipped()
    {
        // Leading comments and blank lines are skipped, CR LF line ends are accepted, several
        // blank lines may separate topics, and the last line may lack a line break.
        const QByteArray source = "# comment\n# more\n\n== 1\r\nLine one\r\nLine two\r\n\r\n\r\n== 2\nLast";
        const ParsedTopicSource parsed = ParseTopicSource(SectionKind::Argument, source, CodePage::Windows1252);
        QCOMPARE(parsed.problems, QList<SourceProblem>{});
        // Text lines are joined with CR LF and the blank lines after a topic are dropped.
        QCOMPARE(parsed.topics, (QList<TopicRecord>{topic(1, QStringLiteral("Line one\r\nLine two")),
                                                    topic(2, QStringLiteral("Last"))}));
    }

    void textsAtTheByteLimitFit_data()
    {
        QTest::addColumn<SectionKind>("kind");
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("issue 402 bytes") << SectionKind::Issue << CodePage::Windows1252 << QString(402, u'a');
        // 993 characters, but the LF is stored as CR LF: 500 + 2 + 492 = 994 bytes, the Argument
        // limit.
        QTest::newRow("argument 994 bytes, a line break counts 2")
            << SectionKind::Argument << CodePage::Windows1252
            << QString(500, u'a') + QStringLiteral("\n") + QString(492, u'b');
        // 201 two-byte GBK characters make 402 bytes.
        QTest::newRow("issue 201 Chinese characters in GBK")
            << SectionKind::Issue << CodePage::Gbk << QString(201, QChar(0x4E2D));
    }
    void textsAtTheByteLimitFit()
    {
        QFETCH(SectionKind, kind);
        QFETCH(CodePage, page);
        QFETCH(QString, text);
        // An Issue topic needs a sort to be accepted and an Argument topic must not have one, so
        // the header depends on the kind.
        const QString header = kind == SectionKind::Issue ? QStringLiteral("== 1 sort 1\n") : QStringLiteral("== 1\n");
        const ParsedTopicSource parsed = ParseTopicSource(kind, (header + text + u'\n').toUtf8(), page);
        QCOMPARE(parsed.problems, QList<SourceProblem>{});
        // The stored text is exactly at the limit, which shows the limit itself is accepted.
        QCOMPARE(EncodeText(parsed.topics.value(0).Text, page).size(), MaxTextBytes(kind));
    }

    // Each fault is reported at the header of its topic (or at the line itself before the first header, and a
    // character the code page lacks at its own line), and a source with any fault yields no topics.
    void faultsAreRefusedWithTheirLine_data()
    {
        QTest::addColumn<SectionKind>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        const SectionKind issue = SectionKind::Issue;
        const SectionKind argument = SectionKind::Argument;
        const QString two = QStringLiteral("# two good topics\n\n== 1 sort 1\nOne.\n\n== 2 sort 2\nTwo.\n\n");
        QTest::newRow("issue text of 403 bytes")
            << issue << two + QStringLiteral("== 3 sort 1\n") + QString(403, u'x') << 9
            << "topic 3 is 403 bytes long in Windows-1252, over the limit of 402";
        QTest::newRow("argument text of 995 bytes")
            << argument << QStringLiteral("== 1\n") + QString(995, u'x') << 1 << "over the limit of 994";
        // Unlike the other faults, a character the code page lacks is reported at its own line,
        // 10.
        QTest::newRow("character Windows-1252 lacks")
            << issue << two + QStringLiteral("== 3 sort 1\nA \u4e2d here.\n") << 10
            << "topic 3 has the character '\u4e2d' (U+4E2D), which Windows-1252 lacks";
        QTest::newRow("header without a space")
            << issue << two + QStringLiteral("==3 sort 1\nx\n") << 9 << "malformed header '==3 sort 1'";
        QTest::newRow("header with a word for the number")
            << argument << QStringLiteral("== one\nx\n") << 1 << "malformed header";
        QTest::newRow("sort without a value") << issue << QStringLiteral("== 1 sort\nx\n") << 1 << "malformed header";
        QTest::newRow("number skipped") << issue << two + QStringLiteral("== 4 sort 1\nx\n") << 9
                                        << "topic number 4 where 3 was expected";
        QTest::newRow("numbers not from 1")
            << argument << QStringLiteral("== 2\nx\n") << 1 << "topic number 2 where 1 was expected";
        // A repeated number fails the same sequence check as a skipped one.
        QTest::newRow("number repeated") << issue << two + QStringLiteral("== 2 sort 1\nx\n") << 9
                                         << "topic number 2 where 3 was expected";
        // Sorts must lie in -9..99; 100 and -10 are just outside.
        QTest::newRow("sort 100") << issue << QStringLiteral("== 1 sort 100\nx\n") << 1
                                  << "topic 1 has sort 100, outside -9..99";
        QTest::newRow("sort -10") << issue << QStringLiteral("== 1 sort -10\nx\n") << 1 << "outside -9..99";
        QTest::newRow("issue without sort") << issue << two + QStringLiteral("== 3\nx\n") << 9 << "topic 3 has no sort";
        QTest::newRow("argument with sort")
            << argument << QStringLiteral("== 1 sort 4\nx\n") << 1 << "topic 1 has a sort";
        QTest::newRow("blank line inside") << issue << two + QStringLiteral("== 3 sort 1\nOne part.\n\nAnother.\n") << 9
                                           << "topic 3 has a blank line inside it (line 11)";
        // The CR sits between "One" and "two", not at the line end, so it is refused rather than
        // taken as part of a CR LF.
        QTest::newRow("carriage return inside a line")
            << argument << QStringLiteral("== 1\nOne\rtwo\n") << 1 << "carriage return inside line 2";
        QTest::newRow("blank line after the header")
            << argument << QStringLiteral("== 1\n\nText.\n") << 1 << "blank line inside it (line 2)";
        // A header followed only by a blank line gives a topic with no text.
        QTest::newRow("no text") << issue << two + QStringLiteral("== 3 sort 1\n\n") << 9 << "topic 3 has no text";
        QTest::newRow("text before the first header")
            << argument << QStringLiteral("# fine\nstray\n== 1\nx\n") << 2 << "text before the first topic header";
        QTest::newRow("no topics") << issue << QStringLiteral("# only comments\n") << 0 << "the source holds no topics";
    }
    void faultsAreRefusedWithTheirLine()
    {
        QFETCH(SectionKind, kind);
        QFETCH(QString, source);
        QFETCH(int, line);
        QFETCH(QString, message);
        const ParsedTopicSource parsed = ParseTopicSource(kind, source.toUtf8(), CodePage::Windows1252);
        // Each row is built to produce exactly one problem, so no second fault should be reported
        // with it.
        QCOMPARE(parsed.problems.size(), 1);
        QCOMPARE(parsed.problems.first().line, line);
        QVERIFY2(parsed.problems.first().message.contains(message), qPrintable(parsed.problems.first().message));
        QVERIFY(parsed.topics.isEmpty());
    }

    // Every character the code page lacks is named, each line that holds one at its own number, whatever else
    // the topic holds; nothing is taken.
    void charactersTheCodePageLacksAreNamed_data()
    {
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<SourceProblem>>("problems");
        // fromUcs4 builds the two-unit surrogate pair for U+1F600.
        const QString smile = QString::fromUcs4(U"\U0001F600", 1);
        QTest::newRow("emoji and o with double acute in Windows-1252, two lines")
            << CodePage::Windows1252
            << QStringLiteral("== 1\nStra\u0151e %1\nfine line\nagain \u0151 and %1\n").arg(smile)
            << QList<SourceProblem>{
                   {2, QStringLiteral("topic 1 has the characters '\u0151' (U+0151), '%1' (U+1F600), which "
                                      "Windows-1252 lacks")
                           .arg(smile)},
                   {4, QStringLiteral("topic 1 has the characters '\u0151' (U+0151), '%1' (U+1F600), which "
                                      "Windows-1252 lacks")
                           .arg(smile)}};
        QTest::newRow("emoji in GBK, Chinese text taken")
            << CodePage::Gbk << QStringLiteral("== 1\n\u4e2d\u6587\n== 2\n\u4e2d %1\n").arg(smile)
            << QList<SourceProblem>{{4, QStringLiteral("topic 2 has the character '%1' (U+1F600), which GBK (936) "
                                                       "lacks")
                                            .arg(smile)}};
        // A byte order mark inside a line is a character like another: checked alone, it must not be taken for
        // the mark that starts a text and dropped.
        QTest::newRow("a byte order mark inside a line, Windows-1252")
            << CodePage::Windows1252 << QStringLiteral("== 1\nnot a\uFEFF header\n")
            << QList<SourceProblem>{
                   {2, QStringLiteral("topic 1 has the character '\uFEFF' (U+FEFF), which Windows-1252 lacks")}};
        // 402 copies of one character give one problem that names the character once. No
        // byte-limit fault is added, since the text cannot be stored at all.
        QTest::newRow("402 Chinese characters in Windows-1252")
            << CodePage::Windows1252 << QStringLiteral("== 1\n") + QString(402, u'\u9898')
            << QList<SourceProblem>{
                   {2, QStringLiteral("topic 1 has the character '\u9898' (U+9898), which Windows-1252 lacks")}};
    }
    void charactersTheCodePageLacksAreNamed()
    {
        QFETCH(CodePage, page);
        QFETCH(QString, source);
        QFETCH(QList<SourceProblem>, problems);
        // All rows parse as Argument, so no sort is needed in their headers.
        const ParsedTopicSource parsed = ParseTopicSource(SectionKind::Argument, source.toUtf8(), page);
        QCOMPARE(parsed.problems, problems);
        QVERIFY(parsed.topics.isEmpty());
    }

    void invalidUtf8IsReportedAtItsLine()
    {
        const ParsedTopicSource parsed =
            ParseTopicSource(SectionKind::Argument, "== 1\nGood line\nBad \xff line\n", CodePage::Windows1252);
        QCOMPARE(parsed.problems, (QList<SourceProblem>{{3, QStringLiteral("the line is not valid UTF-8")}}));
    }

    // Arbitrary damage to a source never crashes the reader, and whatever it accepts fits the pool and
    // writes back to a source that reads the same.
    void damagedSourcesAreReadSafely()
    {
        // A valid three-topic Issue source, with a multi-line text and a non-ASCII character, that
        // every round damages afresh.
        const QByteArray good =
            "# c\n\n== 1 sort 1\nOne \xc3\xa9.\n\n== 2 sort 12\nTwo,\nlines.\n\n== 3 sort -3\nThree.\n";
        // A fixed seed makes the 3000 damaged sources the same on every run, so a failing one can
        // be reproduced.
        QRandomGenerator random(20240611);
        // The explicit size 27 covers every byte listed: header and comment marks, line ends,
        // digits, the word "sort", whole and partial UTF-8 sequences, and a byte that is never
        // valid UTF-8.
        const QByteArray alphabet = QByteArray("=# \n\r-0123456789sortx\xc3\xa9\xe4\xb8\xad\xff", 27);
        for (int round = 0; round < 3000; ++round) {
            QByteArray source = good;
            const int edits = 1 + random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                // The position may equal the size, so insertions can also land at the very end.
                const int at = random.bounded(static_cast<int>(source.size()) + 1);
                switch (random.bounded(3)) {
                case 0:
                    source.insert(at, alphabet.at(random.bounded(static_cast<int>(alphabet.size()))));
                    break;
                case 1:
                    // remove() is given lengths of 1 to 3 bytes; at or near the end, QByteArray
                    // removes only what is there.
                    source.remove(at, 1 + random.bounded(3));
                    break;
                default:
                    // Overwriting needs an existing byte, so a position at the end is skipped.
                    if (at < source.size())
                        source[at] = alphabet.at(random.bounded(static_cast<int>(alphabet.size())));
                }
            }
            for (const CodePage page : {CodePage::Windows1252, CodePage::Gbk}) {
                const ParsedTopicSource parsed = ParseTopicSource(SectionKind::Issue, source, page);
                // A source with any problem must yield no topics; nothing else is checked for it.
                if (!parsed.problems.isEmpty()) {
                    QVERIFY(parsed.topics.isEmpty());
                    continue;
                }
                for (const TopicRecord &t : parsed.topics) {
                    // Every accepted text must be encodable, within the Issue byte limit, and free
                    // of anything SourceTextProblem reports. The damaged source is shown when the
                    // last check fails.
                    QVERIFY(CanEncode(t.Text, page));
                    QVERIFY(EncodeText(t.Text, page).size() <= MaxTextBytes(SectionKind::Issue));
                    QVERIFY2(!SourceTextProblem(t.Text), source.constData());
                }
                // Writing the accepted topics out and parsing them again must give the same
                // records.
                const ParsedTopicSource again =
                    ParseTopicSource(SectionKind::Issue, WriteTopicSource(SectionKind::Issue, parsed.topics), page);
                QCOMPARE(again.topics, parsed.topics);
            }
        }
    }

    void checkNamesEachDamagedRecord_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("message");
        const QByteArray pool = threeTopicPool();
        QByteArray notInUse = pool;
        // Record 2 starts at 410: 4 header bytes, 27 text bytes and 2 sort bytes bring its InUse
        // to 443.
        setInt16(notInUse, 410 + 4 + 27 + 2, 0); // record 2: InUse after its 27-byte text and Sort
        QTest::newRow("InUse 0") << notInUse << 2 << "InUse is 0, not -1";
        QByteArray wrongNumber = pool;
        // 820 is the start of record 3, its Number field.
        setInt16(wrongNumber, 820, 7);
        QTest::newRow("Number 7 in record 3") << wrongNumber << 3 << "Number is 7, not the record number 3";
        QByteArray tooLong = pool;
        // 412 is the length field of record 2; 403 is one more than the 402 bytes of text room.
        setInt16(tooLong, 410 + 2, 403);
        QTest::newRow("length past the record")
            << tooLong << 2 << "text length 403 runs past the end of the record (at most 402)";
        QByteArray undecodable = pool;
        // Damages the fourth text byte of record 1.
        undecodable[4 + 3] = '\x81'; // a byte Windows-1252 does not define
        QTest::newRow("undecodable text") << undecodable << 1 << "text has bytes that Windows-1252 does not define";
        // 1220 bytes end 400 bytes into record 3, which starts at 820.
        QTest::newRow("last record cut short")
            << pool.left(3 * 410 - 10) << 3 << "cut short: the file ends 400 bytes into this record of 410";
        // One extra byte counts as a fourth record cut 1 byte in.
        QTest::newRow("a stray byte after the last record")
            << pool + "x" << 4 << "cut short: the file ends 1 bytes into this record";
    }
    void checkNamesEachDamagedRecord()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, record);
        QFETCH(QString, message);
        // Every row is checked as an Issue pool in Windows-1252.
        const QList<PoolProblem> problems = testing::CheckPoolBytes(SectionKind::Issue, file, CodePage::Windows1252);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().record, record);
        QVERIFY2(problems.first().message.contains(message), qPrintable(problems.first().message));
    }

    void checkFindsNothingInASoundPool()
    {
        QByteArray pool = threeTopicPool();
        // Record 1's InUse ends at byte 20 (4 + 12 + 2 + 2), so byte 200 lies in unused room and
        // must not be checked.
        pool[200] = '\x81'; // bytes after InUse hold no data
        QCOMPARE(testing::CheckPoolBytes(SectionKind::Issue, pool, CodePage::Windows1252), QList<PoolProblem>{});
        // An empty file is no fault for this check, unlike the export check, which names it.
        QCOMPARE(testing::CheckPoolBytes(SectionKind::Issue, QByteArray(), CodePage::Windows1252),
                 QList<PoolProblem>{});
    }

    void checkFindsAHalfDoubleByteCharacter()
    {
        QByteArray pool =
            testing::PoolBytes(SectionKind::Argument, {topic(1, QString(3, QChar(0x4E2D)))}, CodePage::Gbk);
        // Three GBK characters take six bytes; a length of 5 cuts the third in half.
        setInt16(pool, 2, 5); // the text now ends in the middle of its third character
        // InUse follows the text directly, so it is moved to 4 + 5 = 9 and set to -1, leaving the
        // half character as the only fault.
        setInt16(pool, 4 + 5, -1);
        const QList<PoolProblem> problems = testing::CheckPoolBytes(SectionKind::Argument, pool, CodePage::Gbk);
        QCOMPARE(problems, (QList<PoolProblem>{{1, QStringLiteral("text has bytes that GBK (936) does not define")}}));
    }

    // Every text the Topic Editor can store comes back byte for byte through export and import: the pool built
    // from the written source is the pool the source was written from.
    void everyTextTheTopicEditorStoresRoundTrips_data()
    {
        QTest::addColumn<SectionKind>("kind");
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sort");
        // Texts that could clash with the source syntax: blank and empty lines, header-like and
        // "#" lines, the "==|" mark, and surrounding spaces.
        const QList<std::pair<const char *, QString>> texts = {
            {"empty", QString()},
            {"one space", QStringLiteral(" ")},
            {"blank line inside", QStringLiteral("One part.\r\n\r\nAnother part.")},
            {"blank line of spaces inside", QStringLiteral("One.\r\n   \r\nTwo.")},
            {"line break at the end", QStringLiteral("One.\r\n")},
            {"two empty lines at the end", QStringLiteral("One.\r\n\r\n")},
            {"only line breaks", QStringLiteral("\r\n\r\n")},
            {"empty first line", QStringLiteral("\r\nText after it.")},
            {"line like a header", QStringLiteral("One.\r\n== 2 sort 1")},
            {"line of two equals signs", QStringLiteral("==")},
            {"line starting with the literal mark", QStringLiteral("==|x\r\n==|")},
            {"line starting with #", QStringLiteral("# not a comment\r\n#")},
            {"leading and trailing spaces", QStringLiteral("  indented\r\ntrailing  \r\n\t tab")},
            {"a backslash line", QStringLiteral("\\\r\n\\n")},
        };
        // Each text gets three Issue rows, at both ends of the sort range and at 0, plus one
        // Argument row.
        for (const auto &[name, text] : texts) {
            for (int sort : {-9, 0, 99})
                QTest::addRow("issue, %s, sort %d", name, sort)
                    << SectionKind::Issue << CodePage::Windows1252 << text << sort;
            QTest::addRow("argument, %s", name) << SectionKind::Argument << CodePage::Windows1252 << text << 0;
        }
        QTest::newRow("GBK, blank line inside")
            << SectionKind::Issue << CodePage::Gbk << QStringLiteral("\u6559\u80b2\r\n\r\n== \u4e2d") << 5;
    }
    void everyTextTheTopicEditorStoresRoundTrips()
    {
        QFETCH(SectionKind, kind);
        QFETCH(CodePage, page);
        QFETCH(QString, text);
        QFETCH(int, sort);
        // The topic between two ordinary ones, so that the escape cannot leak into its neighbours.
        const QList<TopicRecord> topics = {topic(1, QStringLiteral("Before."), 1), topic(2, text, sort),
                                           topic(3, QStringLiteral("After."), 3)};
        // Builds pool bytes holding the three topics, then requires that export raises no problem
        // for them.
        const QByteArray pool = testing::PoolBytes(kind, topics, page);
        QCOMPARE(testing::ExportProblemsOfBytes(kind, pool, page), QList<PoolProblem>{});
        // The source is written from the records read back out of the pool bytes, not from the
        // list above.
        const QByteArray source = WriteTopicSource(kind, testing::ReadPoolBytes(kind, pool, page));
        const ParsedTopicSource parsed = ParseTopicSource(kind, source, page);
        QVERIFY2(parsed.problems.isEmpty(),
                 qPrintable(parsed.problems.value(0).message + QLatin1Char('\n') + QString::fromUtf8(source)));
        // The middle topic's text must come back exactly as stored.
        QCOMPARE(parsed.topics.value(1).Text, text);
        // Rebuilding the pool from the parsed topics must give the same bytes as the first pool.
        QCOMPARE(testing::PoolBytes(kind, parsed.topics, page), pool);
    }

    // The literal mark means something only on a text line; elsewhere a line starting with "==" is a header
    // as it always was, so a source written before the mark reads as it did.
    void literalMarkOnlyInsideATopic()
    {
        const ParsedTopicSource before =
            ParseTopicSource(SectionKind::Argument, "==|x\n== 1\nText.\n", CodePage::Windows1252);
        QVERIFY(!before.problems.isEmpty());
        QCOMPARE(before.problems.first().line, 1);
        QVERIFY2(before.problems.first().message.contains(QStringLiteral("malformed header '==|x'")),
                 qPrintable(before.problems.first().message));
        // Inside a topic, a line that starts with "==|" loses the mark and keeps the rest, and "
        // ==|" after a space is left as it is. The three lines " ==| kept", "  " and "" join to "
        // ==| kept\r\n  \r\n", and the blank lines that follow end the topic.
        const ParsedTopicSource inside = ParseTopicSource(
            SectionKind::Argument, "== 1\n ==| kept\n==|  \n==|\n\n\n== 2\nTwo.\n", CodePage::Windows1252);
        QCOMPARE(inside.problems, QList<SourceProblem>{});
        QCOMPARE(inside.topics.value(0).Text, QStringLiteral(" ==| kept\r\n  \r\n"));
    }

    void exportNamesWhatASourceCannotHold_data()
    {
        QTest::addColumn<TopicRecord>("record");
        QTest::addColumn<QString>("message");
        // The record sits at position 1 but carries Number 9, which a source, numbering from 1,
        // cannot hold.
        TopicRecord wrongNumber = topic(9, QStringLiteral("Fine text."), 1);
        QTest::newRow("Number other than the record") << wrongNumber << "Number is 9; the source numbers it 1";
        QTest::newRow("bare line feed") << topic(1, QStringLiteral("One.\nTwo."), 1) << "line break other than CR LF";
        QTest::newRow("bare carriage return")
            << topic(1, QStringLiteral("One.\rTwo."), 1) << "line break other than CR LF";
        // 300 fits the 16-bit field but lies outside the -9..99 range a source allows.
        QTest::newRow("sort 300") << topic(1, QStringLiteral("Fine."), 300) << "sort 300 is outside -9..99";
    }
    void exportNamesWhatASourceCannotHold()
    {
        QFETCH(TopicRecord, record);
        QFETCH(QString, message);
        // The file holds this single record, so every problem belongs to record 1.
        QByteArray file = EncodeRecord(SectionKind::Issue, record, CodePage::Windows1252);
        const QList<PoolProblem> problems =
            testing::ExportProblemsOfBytes(SectionKind::Issue, file, CodePage::Windows1252);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().record, 1);
        QVERIFY2(problems.first().message.contains(message), qPrintable(problems.first().message));
    }

    // A pool whose export would not import back to the same pool says why: nothing to export, a cut record,
    // data that the listing never reaches.
    void exportNamesWhatThePoolLosesOnTheWay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<PoolProblem>>("problems"); // record and the start of the message
        const QByteArray pool = threeTopicPool();
        // Export names an empty file as a problem at record 1.
        QTest::newRow("empty file") << QByteArray() << QList<PoolProblem>{{1, QStringLiteral("the file is empty")}};
        // 1000 seeded random bytes: 1000 = 2 x 410 + 180, so the third record is cut 180 bytes in.
        QByteArray noise(1000, '\0');
        QRandomGenerator random(7);
        for (char &c : noise)
            c = char(random.bounded(256));
        QTest::newRow("random bytes")
            << noise
            << QList<PoolProblem>{{1, QStringLiteral("the record is not in use")},
                                  {2, QStringLiteral("the record holds data, but the listing stops before it")},
                                  {3, QStringLiteral("cut short: the file ends 180 bytes into this record of 410")}};
        // Record 3's InUse ends at byte 20, so a cut at 400 falls after it.
        QTest::newRow("cut inside the last record, after its InUse")
            << pool.left(3 * 410 - 10)
            << QList<PoolProblem>{{3, QStringLiteral("cut short: the file ends 400 bytes into this record of 410")}};
        // 828 bytes end 8 bytes into record 3, before its InUse.
        QTest::newRow("cut inside the last record, before its InUse")
            << pool.left(2 * 410 + 8)
            << QList<PoolProblem>{{3, QStringLiteral("cut short: the file ends 8 bytes into this record of 410")}};
        QByteArray hidden = pool;
        // Only record 2 is named, although record 3 is left out of the listing as well.
        setInt16(hidden, 410 + 4 + 27 + 2, 0); // record 2 not in use: records 2 and 3 are never listed
        QTest::newRow("records after one not in use")
            << hidden
            << QList<PoolProblem>{{2, QStringLiteral("the record holds data, but the listing stops before it")}};
        // A trailing record of zero bytes is ignored by export.
        QTest::newRow("a record of zeros after the topics") << pool + QByteArray(410, '\0') << QList<PoolProblem>{};
    }
    void exportNamesWhatThePoolLosesOnTheWay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<PoolProblem>, problems);
        const QList<PoolProblem> found =
            testing::ExportProblemsOfBytes(SectionKind::Issue, file, CodePage::Windows1252);
        QStringList foundText;
        for (const PoolProblem &p : found)
            foundText << QStringLiteral("%1: %2").arg(p.record).arg(p.message);
        // The counts, the record numbers and the message beginnings must all match, in order; on a
        // mismatch every problem found is shown.
        QCOMPARE(found.size(), problems.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].record, problems[i].record);
            QVERIFY2(found[i].message.startsWith(problems[i].message), qPrintable(foundText.join(u'\n')));
        }
    }

    void exportNamesUndefinedBytesAndWhatItLeavesOut()
    {
        QByteArray pool = threeTopicPool();
        // The first text byte of record 2 becomes one Windows-1252 does not define.
        pool[410 + 4] = '\x8d';
        // 820 + 4 + 12 + 2 is record 3's InUse; setting it to 0 leaves two records to read.
        setInt16(pool, 820 + 4 + 12 + 2, 0); // record 3 ends the enumeration
        QCOMPARE(testing::ReadPoolBytes(SectionKind::Issue, pool, CodePage::Windows1252).size(), 2);
        const QList<PoolProblem> problems =
            testing::ExportProblemsOfBytes(SectionKind::Issue, pool, CodePage::Windows1252);
        // Record 2 is named for its undefined byte, which export writes as '?', and record 3 is
        // named as left out.
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems.first().record, 2);
        QVERIFY(problems.first().message.contains(QStringLiteral("exported as '?'")));
        QCOMPARE(problems.last().record, 3);
        // The undamaged pool exports with no problem.
        QCOMPARE(testing::ExportProblemsOfBytes(SectionKind::Issue, threeTopicPool(), CodePage::Windows1252),
                 QList<PoolProblem>{});
    }
};

// Builds main() with a QCoreApplication only, since these tests need no widgets.
QTEST_GUILESS_MAIN(TopicSourceTest)
#include "tst_topic_source.moc"
