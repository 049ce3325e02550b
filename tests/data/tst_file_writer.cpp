// The program's writers when a file operation fails: the settings, a saved report and the autosave (whole
// files, replaced through a temporary file) and a pool record (written in place). For each writer and each
// way a write can fail, the failure is reported and the old file, or the old record, is left whole, with
// nothing left beside it.
#include "app/autosave.h"
#include "app/program_folder.h"
#include "data/atomic_file.h"
#include "data/autosave_file.h"
#include "data/report_file.h"
#include "data/settings.h"
#include "data/topic_pool.h"
#include "failing_file_calls.h"
#include "test_support.h"
#include "unprivileged.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ixo;
using ixo::testing::FailingFileCalls;
using ixo::testing::FileFault;
using ixo::testing::ProgramFolderFixture;

namespace {

enum class Writer { Settings, Report, Autosave, PoolRecord };

// A pool held in memory whose bytes from `limit` on cannot be written, like a disk that is full (or a stretch
// of it that fails): a write stops at the limit, and the next one fails. A buffered device holds written bytes
// back until it is waited for, and then fails when they reach past the limit.
class LimitedDevice final : public QBuffer
{
public:
    LimitedDevice(QByteArray *bytes, qint64 limit, bool buffered) : QBuffer(bytes), m_limit(limit), m_buffered(buffered)
    {
    }

    qint64 bytesToWrite() const override
    {
        qint64 pending = 0;
        for (const auto &[at, bytes] : m_pending)
            pending += bytes.size();
        return pending;
    }

    bool waitForBytesWritten(int) override
    {
        bool whole = true;
        QByteArray &disk = buffer();
        for (const auto &[at, bytes] : m_pending) {
            const qint64 fits = std::clamp<qint64>(m_limit - at, 0, bytes.size());
            if (at + fits > disk.size())
                disk.resize(at + fits, '\0');
            std::memcpy(disk.data() + at, bytes.constData(), size_t(fits));
            whole = whole && fits == bytes.size();
        }
        m_pending.clear();
        if (!whole)
            setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        return whole;
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_buffered) {
            m_pending.append({pos(), QByteArray(data, length)});
            return length;
        }
        const qint64 fits = std::clamp<qint64>(m_limit - pos(), 0, length);
        if (fits == 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
            return -1;
        }
        return QBuffer::writeData(data, fits);
    }

private:
    qint64 m_limit;
    bool m_buffered;
    QList<std::pair<qint64, QByteArray>> m_pending;
};

TopicRecord topic(int n, const QString &text)
{
    return {std::int16_t(n), text, 3, RecordInUse};
}

QByteArray threeTopics()
{
    QByteArray bytes;
    for (int n = 1; n <= 3; ++n)
        bytes += EncodeRecord(SectionKind::Issue, topic(n, QStringLiteral("Topic %1 as it was.").arg(n)),
                              CodePage::Windows1252);
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A whole-file writer of the program, its file and what it writes.
struct WholeFile
{
    QString path;
    QByteArray old;
    std::function<FileResult<void>()> write;
};

WholeFile wholeFile(Writer writer, const ProgramFolderFixture &folder)
{
    switch (writer) {
    case Writer::Settings: {
        SettingsRecord old;
        old.Language = 1;
        SettingsRecord changed;
        changed.IssueMinutes = 99;
        const QString path = folder.dataPath(QStringLiteral("conf.dat"));
        return {path, old.toBytes(), [=] { return WriteSettingsFile(path, changed); }};
    }
    case Writer::Report: {
        const QString path = folder.reviewPath(QStringLiteral("2024-05-06 Issue12.txt"));
        return {path, "The report saved before.\r\n",
                [=] { return WriteFileAtomically(path, ReportFileBytes(QStringLiteral("The report, edited."))); }};
    }
    default:
        return {folder.reviewPath(QStringLiteral("autosave1.txt")), "ISSUE12 - A topic.\r\n\r\nThe essay before.\r\n",
                [] {
                    return SaveDraft(SectionKind::Issue, 12, QStringLiteral("A topic."),
                                     QStringLiteral("The essay, longer now."));
                }};
    }
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(ixo::testing::FileFault)

class FileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<FileFault>("fault");
        const QList<std::pair<const char *, FileFault>> faults = {{"short write", FileFault::ShortWrite},
                                                                  {"write fails", FileFault::WriteFails},
                                                                  {"flush fails", FileFault::SyncFails},
                                                                  {"close fails", FileFault::CloseFails},
                                                                  {"rename fails", FileFault::RenameFails}};
        for (const auto &[name, fault] : faults) {
            QTest::addRow("settings, %s", name) << Writer::Settings << fault;
            QTest::addRow("report, %s", name) << Writer::Report << fault;
            // The quick autosave never syncs (see quickWriteNeverSyncs), and a pool record is neither closed nor
            // renamed.
            if (fault != FileFault::SyncFails)
                QTest::addRow("autosave, %s", name) << Writer::Autosave << fault;
            if (fault == FileFault::ShortWrite || fault == FileFault::WriteFails || fault == FileFault::SyncFails)
                QTest::addRow("pool record, %s", name) << Writer::PoolRecord << fault;
        }
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(FileFault, fault);
        if (writer == Writer::PoolRecord) {
            // Record 2 rewritten in place: the short write gets 100 bytes into it, the failed write none; the
            // buffered device takes the record and fails when it is flushed.
            const QByteArray old = threeTopics();
            QByteArray bytes = old;
            const qint64 limit = 410 + (fault == FileFault::WriteFails ? 0 : 100);
            LimitedDevice device(&bytes, limit, fault == FileFault::SyncFails);
            QVERIFY(device.open(QIODevice::ReadWrite));
            const auto error = WriteRecord(device, SectionKind::Issue, 2, topic(2, QStringLiteral("New text.")),
                                           CodePage::Windows1252);
            QVERIFY(!error.ok());
            QCOMPARE(error.error(), (FileError{FileError::Kind::Full, QString::fromLocal8Bit(std::strerror(ENOSPC))}));
            QCOMPARE(bytes, old);
            return;
        }
        ProgramFolderFixture folder;
        const WholeFile file = wholeFile(writer, folder);
        QFile old(file.path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(file.old);
        old.close();

        std::optional<FileResult<void>> written;
        {
            const FailingFileCalls calls(fault);
            written = file.write();
        }
        QVERIFY(!written->ok());
        // The system's reason, and a kind that tells a full disk from a refusal.
        QCOMPARE(written->error().reason, QString::fromLocal8Bit(std::strerror(testing::FaultErrno(fault))));
        QCOMPARE(written->error().kind, fault == FileFault::ShortWrite    ? FileError::Kind::Full
                                        : fault == FileFault::RenameFails ? FileError::Kind::Refused
                                                                          : FileError::Kind::Other);
        QCOMPARE(readFile(file.path), file.old);
        QCOMPARE(filesIn(QFileInfo(file.path).path()), QStringList{QFileInfo(file.path).fileName()});
        // The next write goes through.
        QVERIFY(file.write().ok());
        QVERIFY(readFile(file.path) != file.old);
        QCOMPARE(filesIn(QFileInfo(file.path).path()), QStringList{QFileInfo(file.path).fileName()});
    }

    // A record that would grow the pool past the room on its device is refused, and the device keeps its size;
    // so does a record placed far past the end.
    void poolRecordPastTheEndLeavesThePoolAsItWas_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("buffered");
        QTest::newRow("record 4, short write") << 4 << false;
        QTest::newRow("record 4, flush fails") << 4 << true;
        QTest::newRow("record 9, short write") << 9 << false;
    }
    void poolRecordPastTheEndLeavesThePoolAsItWas()
    {
        QFETCH(int, record);
        QFETCH(bool, buffered);
        const QByteArray old = threeTopics().left(3 * 410 - 300); // record 3 cut after its InUse
        QByteArray bytes = old;
        LimitedDevice device(&bytes, (record - 1) * 410 + 50, buffered);
        QVERIFY(device.open(QIODevice::ReadWrite));
        QVERIFY(!WriteRecord(device, SectionKind::Issue, record, topic(record, QStringLiteral("New.")),
                             CodePage::Windows1252)
                     .ok());
        QCOMPARE(bytes, old);
    }

    void quickWriteNeverSyncs()
    {
        ProgramFolderFixture folder;
        const FailingFileCalls calls(FileFault::SyncFails, 2);
        QVERIFY(SaveDraft(SectionKind::Issue, 12, QStringLiteral("A topic."), QStringLiteral("An essay.")).ok());
        QCOMPARE(calls.syncs(), 0);
        QVERIFY(!WriteSettingsFile(folder.dataPath(QStringLiteral("conf.dat")), SettingsRecord{}).ok());
        QCOMPARE(calls.syncs(), 1);
    }

    // A symbolic link planted in the review folder at the name of the autosave's temporary file (as the
    // program named it before) or at any other name never carries a save outside the folder.
    void plantedLinkIsNeverWrittenThrough()
    {
        ProgramFolderFixture folder;
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.txt"));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("outside the program folder\n");
        file.close();
        const QString autosave = folder.reviewPath(QStringLiteral("autosave1.txt"));
        QVERIFY(QFile::link(victim, autosave + QStringLiteral(".saving")));

        // The next temporary name drawn is taken by a link to the file outside, as an attacker racing the save
        // would plant it.
        class PlantingCalls final : public FileCalls
        {
        public:
            explicit PlantingCalls(QString target) : m_target(std::move(target)) { SetFileCallsForTesting(this); }
            ~PlantingCalls() override { SetFileCallsForTesting(nullptr); }
            int createNew(const char *path, mode_t mode) override
            {
                m_names << QFile::decodeName(path);
                if (m_names.size() == 1)
                    QFile::link(m_target, QFile::decodeName(path));
                return FileCalls::createNew(path, mode);
            }
            QStringList m_names;

        private:
            QString m_target;
        } calls(victim);

        QVERIFY(SaveDraft(SectionKind::Issue, 12, QStringLiteral("A topic."), QStringLiteral("An essay.")).ok());
        QVERIFY(SaveDraft(SectionKind::Issue, 12, QStringLiteral("A topic."), QStringLiteral("An essay, later.")).ok());
        QCOMPARE(readFile(victim), QByteArray("outside the program folder\n"));
        QVERIFY(readFile(autosave).contains("An essay, later."));
        // Each write drew a new name of its own beside the autosave; the planted one was passed over.
        QCOMPARE(calls.m_names.size(), 3);
        QCOMPARE(QSet<QString>(calls.m_names.begin(), calls.m_names.end()).size(), 3);
        for (const QString &name : calls.m_names)
            QVERIFY2(QFileInfo(name).path() == QFileInfo(autosave).path() &&
                         QFileInfo(name).fileName().startsWith(QStringLiteral("autosave1.txt.")),
                     qPrintable(name));
    }

    // Something other than a regular file where a file is to be written is left alone, at once (a named pipe
    // would keep an open waiting), with the reason; nothing is left beside it.
    void nonRegularTargetIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo"
                                    << "it is a named pipe (FIFO), not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a regular file";
        QTest::newRow("device") << "device"
                                << "it is a device, not a regular file";
        QTest::newRow("symbolic link") << "link"
                                       << "it is a symbolic link, not a regular file";
    }
    void nonRegularTargetIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        for (const Durability durability : {Durability::Synced, Durability::Quick}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("target"));
            const QByteArray name = QFile::encodeName(path);
            if (kind == u"fifo") {
                QCOMPARE(::mkfifo(name.constData(), 0644), 0);
            } else if (kind == u"folder") {
                QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target")));
            } else if (kind == u"device") {
                if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    QSKIP("a device node cannot be made here (needs root)");
            } else {
                QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
            }
            struct stat before = {};
            QCOMPARE(::lstat(name.constData(), &before), 0);
            const FileResult<void> written = WriteFileAtomically(path, "bytes", durability);
            QVERIFY(!written.ok());
            QCOMPARE(written.error(), (FileError{FileError::Kind::NotRegular, reason}));
            struct stat after = {};
            QCOMPARE(::lstat(name.constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("target")});
        }
    }

    void readOnlyFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        testing::OpenToEveryone(QFile::encodeName(dir.path()).constData());
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        const testing::Unprivileged user;
        if (!user.holds())
            QSKIP("file permissions cannot be made to hold here");
        const FileResult<void> written = WriteFileAtomically(path, "new");
        QVERIFY(!written.ok());
        QCOMPARE(written.error(), (FileError{FileError::Kind::Refused, QStringLiteral("the file is read-only")}));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("report.txt")});
    }

    // A replaced file keeps the permissions of the file it replaces.
    void replacedFileKeepsItsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QVERIFY(file.setPermissions(mode));
        QVERIFY(WriteFileAtomically(path, "new").ok());
        QCOMPARE(QFile(path).permissions(), mode);
    }
};

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_file_writer.moc"
