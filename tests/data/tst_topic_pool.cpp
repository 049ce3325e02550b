/*
 * Checks the fixed-length binary record format and the file-backed TopicPool that reads and writes
 * records by number. Tests cover the byte offsets of an encoded record, the file size after a
 * write, how a shorter text overwrites a longer one, and enumeration stopping at the first record
 * not in use. They also cover the clipping of a corrupt length field, a closed pool, and
 * double-byte GBK text. The QTemporaryDir member lives as long as the test object, and each test
 * opens its own file name in it, so the tests do not share pool files.
 */
#include "data/topic_pool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace ixo;

namespace {

// Builds a record marked in use; sort defaults to 0, and all numbers are narrowed to the 16-bit
// fields of the format.
TopicRecord topic(int n, const QString &text, int sort = 0)
{
    return {static_cast<std::int16_t>(n), text, static_cast<std::int16_t>(sort), RecordInUse};
}

// Reads a little-endian 16-bit field at a byte offset, the byte order in which the record fields
// are checked below.
std::int16_t int16At(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<std::int16_t>(bytes.constData() + offset);
}

} // namespace

class TopicPoolTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Gives a path inside the temporary directory, which is removed with the test object.
    QString path(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void fullIssueTextPutsSortAndInUseAtTheEnd()
    {
        // 402 ASCII letters take 402 bytes in Windows-1252, which fills the Issue text area
        // completely.
        const QByteArray bytes =
            EncodeRecord(SectionKind::Issue, topic(3, QString(402, u'a'), 7), CodePage::Windows1252);
        // 410 = 2 (number) + 2 (length) + 402 (text) + 2 (sort) + 2 (InUse), the whole Issue
        // record.
        QCOMPARE(bytes.size(), 410);
        QCOMPARE(int16At(bytes, 0), std::int16_t(3));
        QCOMPARE(qFromLittleEndian<std::uint16_t>(bytes.constData() + 2), std::uint16_t(402));
        // With a full text, sort lands at 4 + 402 = 406 and InUse at 408; RecordInUse is stored as
        // -1.
        QCOMPARE(int16At(bytes, 406), std::int16_t(7));
        QCOMPARE(int16At(bytes, 408), std::int16_t(-1));
    }

    void emptyTextPutsFieldsRightAfterTheLength_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("issue") << int(SectionKind::Issue)
                               << QByteArray::fromHex("0500"
                                                      "0000"
                                                      "0900"
                                                      "ffff");
        QTest::newRow("argument") << int(SectionKind::Argument)
                                  << QByteArray::fromHex("0500"
                                                         "0000"
                                                         "ffff");
    }
    void emptyTextPutsFieldsRightAfterTheLength()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, head);
        // Empty text and sort 9: for both kinds, only the leading bytes of the record are compared
        // with the expected head.
        const QByteArray bytes = EncodeRecord(SectionKind(kind), topic(5, {}, 9), CodePage::Windows1252);
        QCOMPARE(bytes.left(head.size()), head);
    }

    void roundTripThroughTheFile()
    {
        TopicPool pool(SectionKind::Argument);
        QVERIFY(pool.open(path("argue.dat"), CodePage::Windows1252).ok());
        const TopicRecord t = topic(2, QStringLiteral("Caf\u00e9 owners \"say\" so.\r\nSecond line"));
        // Writing record 2 of an empty file also creates the space of record 1 before it.
        QVERIFY(pool.write(2, t).ok());
        QCOMPARE(pool.read(2), t);
        // Two records in 2000 bytes means an Argument record is 1000 bytes long, and record 2
        // occupies bytes 1000 to 1999.
        QCOMPARE(QFile(path("argue.dat")).size(), 2000);
        // Record 1 was never written: it reads as an empty record, not in use.
        QCOMPARE(pool.read(1), TopicRecord{});
    }

    void shorterTextOverLongerReadsTheNewTextOnly()
    {
        TopicPool pool(SectionKind::Issue);
        QVERIFY(pool.open(path("issue-short.dat"), CodePage::Windows1252).ok());
        QVERIFY(pool.write(1, topic(1, QString(300, u'x'), 4)).ok());
        // The second write leaves the tail of the 300 x's in the record; the length field alone
        // decides what read() returns.
        QVERIFY(pool.write(1, topic(1, QStringLiteral("short"), 5)).ok());
        QCOMPARE(pool.read(1), topic(1, QStringLiteral("short"), 5));
    }

    void enumerationStopsAtFirstRecordNotInUse()
    {
        TopicPool pool(SectionKind::Issue);
        QVERIFY(pool.open(path("issue-enum.dat"), CodePage::Windows1252).ok());
        for (int n = 1; n <= 5; ++n)
            QVERIFY(pool.write(n, topic(n, QStringLiteral("topic %1").arg(n))).ok());
        QList<int> seen;
        pool.enumerate([&](int n, const TopicRecord &) { seen << n; });
        // With all five records in use, enumeration ends at the end of the file.
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5})); // stops at the end of the file

        TopicRecord hidden = topic(3, QStringLiteral("hidden"));
        // InUse 0 marks the record as not in use while its text stays in the file.
        hidden.InUse = 0;
        QVERIFY(pool.write(3, hidden).ok());
        seen.clear();
        pool.enumerate([&](int n, const TopicRecord &) { seen << n; });
        // Enumeration stops at record 3, so records 4 and 5 are no longer listed even though they
        // are still in use.
        QCOMPARE(seen, (QList<int>{1, 2}));
        QCOMPARE(pool.read(4).Text, QStringLiteral("topic 4")); // still readable by number
    }

    void corruptLengthIsClippedToTheRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");
        QTest::newRow("issue 0xFFFF") << int(SectionKind::Issue) << 0xFFFF;
        // 407 is one byte more than the 406 bytes an Issue record holds after its number and
        // length.
        QTest::newRow("issue 407") << int(SectionKind::Issue) << 407;
        QTest::newRow("argument 0xFFFF") << int(SectionKind::Argument) << 0xFFFF;
    }
    void corruptLengthIsClippedToTheRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, length);
        const int recordLength = RecordLength(SectionKind(kind));
        // The record is filled with 'z', so a decoded InUse of 0 cannot come from the filler.
        QByteArray bytes(recordLength, 'z');
        qToLittleEndian<std::int16_t>(1, bytes.data());
        qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(length), bytes.data() + 2);
        const TopicRecord r = DecodeRecord(SectionKind(kind), bytes, CodePage::Windows1252);
        // The text is clipped to everything after the 4 header bytes, for example 410 - 4 = 406
        // characters for an Issue record.
        QCOMPARE(r.Text.size(), recordLength - 4);
        QCOMPARE(r.InUse, std::int16_t(0)); // InUse would lie outside the record: not a topic
    }

    void closedPoolReadsEmptyAndRefusesWrites()
    {
        TopicPool pool(SectionKind::Issue);
        // An unopened pool reads as a default record, and writes to it fail.
        QCOMPARE(pool.read(1), TopicRecord{});
        QVERIFY(!pool.write(1, topic(1, QStringLiteral("x"))).ok());
        QVERIFY(pool.open(path("issue-zero.dat"), CodePage::Windows1252).ok());
        // Record numbers start at 1; writing record 0 fails even on an open pool.
        QVERIFY(!pool.write(0, topic(0, QStringLiteral("x"))).ok());
    }

    void chineseTextsInGbk()
    {
        TopicPool pool(SectionKind::Issue);
        QVERIFY(pool.open(path("issue-gbk.dat"), CodePage::Gbk).ok());
        // Each of the 201 characters takes two bytes in GBK, 402 bytes in all, exactly the Issue
        // text limit.
        const TopicRecord t = topic(1, QString(201, QChar(0x4E2D)), 2);
        QCOMPARE(EncodeText(t.Text, CodePage::Gbk).size(), 402);
        QVERIFY(pool.write(1, t).ok());
        QCOMPARE(pool.read(1), t);
    }
};

QTEST_GUILESS_MAIN(TopicPoolTest)
#include "tst_topic_pool.moc"
