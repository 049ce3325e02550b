/*
 * Checks the settings record as a fixed run of 16-bit little-endian fields, 30 bytes in field
 * order, and the file calls around it. Reading accepts a missing, short or long file: absent
 * fields read as zero and bytes past the record are ignored. Writing replaces only the record's
 * bytes and keeps whatever follows them. A failed write leaves the old file in place and reports a
 * kind and a reason.
 */
#include "data/settings.h"
#include "failing_file_calls.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ixo;

// Lets the record be used as a QTest data column.
Q_DECLARE_METATYPE(ixo::SettingsRecord)

class SettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Traced: 300 is 0x012c, written low byte first as "2c01", and -1 is "ffff". Fifteen two-byte
    // fields make 30 bytes, and the two -1 flags land in the last two fields.
    void layoutIsLittleEndianInFieldOrder()
    {
        SettingsRecord r;
        r.Language = 1;
        r.IssueRandom = -1;
        r.IssueMinutes = 45;
        r.ArgumentMinutes = 300;
        r.SafeMode = -1;
        r.ShowWordsAuto = -1;
        // clang-format off
        const QByteArray expected = QByteArray::fromHex("0100" "0000" "ffff" "0000" "2d00" "2c01" "0000"
                                                        "0000" "0000" "0000" "0000" "0000" "0000" "ffff" "ffff");
        // clang-format on
        QCOMPARE(r.toBytes(), expected);
        QCOMPARE(SettingsRecord::fromBytes(expected), r);
    }

    void shortAndLongFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SettingsRecord>("expected");
        SettingsRecord tenBytes;
        tenBytes.Language = 1;
        tenBytes.Spare = 7;
        tenBytes.IssueRandom = -1;
        tenBytes.ArgumentRandom = -1;
        tenBytes.IssueMinutes = 60;
        QTest::newRow("empty file") << QByteArray() << SettingsRecord{};
        // Ten bytes fill the first five fields: 1, 7, -1, -1 and 0x3c, which is 60 minutes. Every
        // later field reads as zero.
        QTest::newRow("10 bytes: the rest is zero") << QByteArray::fromHex("01000700ffffffff3c00") << tenBytes;
        SettingsRecord full = tenBytes;
        full.ShowWordsAuto = -1;
        // The 30-byte record plus 10 filler bytes makes 40 bytes.
        QByteArray forty = full.toBytes() + QByteArray(10, '\x55');
        QTest::newRow("40 bytes: the tail is ignored") << forty << full;
    }
    void shortAndLongFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(SettingsRecord, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(ReadSettingsFile(path), expected);
    }

    void missingFileReadsAsZeros()
    {
        QTemporaryDir dir;
        // A missing file gives the default record rather than an error.
        QCOMPARE(ReadSettingsFile(dir.filePath(QStringLiteral("none.dat"))), SettingsRecord{});
    }

    void writeKeepsBytesAfterTheRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Thirty zero bytes, the size of the record, then a tail that the write must keep.
        f.write(QByteArray(30, '\0') + QByteArray("tail-bytes"));
        f.close();
        SettingsRecord r;
        r.IssueMinutes = 45;
        QVERIFY(WriteSettingsFile(path, r).ok());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), r.toBytes() + QByteArray("tail-bytes"));
    }

    void failedWriteKeepsOldFileAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf.dat"));
        SettingsRecord old;
        old.Language = 1;
        QVERIFY(WriteSettingsFile(path, old).ok());
        // One write failure is armed. The next write then reports Full with a reason, and the file
        // still reads as the old record.
        testing::FailNextFileWrites(1);
        SettingsRecord changed;
        changed.IssueMinutes = 99;
        const auto error = WriteSettingsFile(path, changed);
        QVERIFY(!error.ok());
        QCOMPARE(error.error().kind, FileError::Kind::Full);
        QVERIFY(!error.error().reason.isEmpty());
        QCOMPARE(ReadSettingsFile(path), old);
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        // The folders on the path are not created, so the write fails.
        QVERIFY(!WriteSettingsFile(dir.filePath(QStringLiteral("no/such/conf.dat")), SettingsRecord{}).ok());
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
