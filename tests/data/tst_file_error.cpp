// The one error type of file work, the one owner of a file descriptor, and the one way new files are created.
#include "data/file_calls.h"
#include "data/file_descriptor.h"
#include "data/file_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace ixo;

Q_DECLARE_METATYPE(ixo::FileError::Kind)

namespace {

// Counts the descriptors closed through the file calls.
class CountingCalls final : public FileCalls
{
public:
    CountingCalls() { SetFileCallsForTesting(this); }
    ~CountingCalls() override { SetFileCallsForTesting(nullptr); }
    int close(int fd) override
    {
        closed.append(fd);
        return FileCalls::close(fd);
    }
    QList<int> closed;
};

bool descriptorIsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

} // namespace

class FileErrorTest : public QObject
{
    Q_OBJECT

private slots:
    // A full disk, a refusal and a missing file are told apart; the reason is the system's wording.
    void kindOfErrno_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<FileError::Kind>("kind");
        QTest::newRow("no space") << ENOSPC << FileError::Kind::Full;
        QTest::newRow("quota") << EDQUOT << FileError::Kind::Full;
        QTest::newRow("file-size limit") << EFBIG << FileError::Kind::Full;
        QTest::newRow("permission") << EACCES << FileError::Kind::Refused;
        QTest::newRow("not permitted") << EPERM << FileError::Kind::Refused;
        QTest::newRow("read-only file system") << EROFS << FileError::Kind::Refused;
        QTest::newRow("missing") << ENOENT << FileError::Kind::Missing;
        QTest::newRow("a file in a folder's place") << ENOTDIR << FileError::Kind::Missing;
        QTest::newRow("name taken") << EEXIST << FileError::Kind::Exists;
        QTest::newRow("a folder") << EISDIR << FileError::Kind::NotRegular;
        QTest::newRow("a link") << ELOOP << FileError::Kind::NotRegular;
        QTest::newRow("input/output") << EIO << FileError::Kind::Other;
    }
    void kindOfErrno()
    {
        QFETCH(int, error);
        QFETCH(FileError::Kind, kind);
        const FileError e = FileError::fromErrno(error);
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.reason, QString::fromLocal8Bit(std::strerror(error)));
    }

    void resultHoldsValueOrError()
    {
        const FileResult<int> value = 7;
        QVERIFY(value.ok());
        QCOMPARE(*value, 7);
        const FileResult<int> failed = Fail(FileError{FileError::Kind::Full, QStringLiteral("full")});
        QVERIFY(!failed.ok());
        QCOMPARE(failed.error().kind, FileError::Kind::Full);
        const FileResult<void> done;
        QVERIFY(done.ok());
        const FileResult<void> refused = Fail(FileError::fromErrno(EACCES));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().kind, FileError::Kind::Refused);
    }

    // A descriptor is closed once, by its owner, through the file calls; a moved one by its new owner.
    void descriptorClosesOnce()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f")));
        CountingCalls calls;
        int raw = -1;
        {
            FileResult<FileDescriptor> created = CreateNewFile(path, O_WRONLY);
            QVERIFY(created.ok());
            raw = created->get();
            QVERIFY(descriptorIsOpen(raw));
            FileDescriptor owner = std::move(*created);
            QCOMPARE(owner.get(), raw);
            QVERIFY(!created->isOpen());
            QVERIFY(calls.closed.isEmpty());
        }
        QCOMPARE(calls.closed, QList<int>{raw});
        QVERIFY(!descriptorIsOpen(raw));

        FileDescriptor again(::open(path.constData(), O_RDONLY | O_CLOEXEC));
        QCOMPARE(again.close(), 0);
        QVERIFY(!again.isOpen());
        QCOMPARE(again.close(), 0); // nothing more to close
        QCOMPARE(calls.closed.size(), 2);
    }

    // A new file never takes the place of what stands at its name: a file, or a link, even one to nowhere.
    void newFileTakesNoTakenName_data()
    {
        QTest::addColumn<QString>("standing"); // "file", "link to nowhere", "" for nothing
        QTest::addColumn<bool>("created");
        QTest::newRow("free name") << "" << true;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to nowhere") << "link to nowhere" << false;
    }
    void newFileTakesNoTakenName()
    {
        QFETCH(QString, standing);
        QFETCH(bool, created);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new"));
        const QString target = dir.filePath(QStringLiteral("target"));
        if (standing == u"file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        } else if (!standing.isEmpty()) {
            QVERIFY(QFile::link(target, path));
        }
        const FileResult<FileDescriptor> fd = CreateNewFile(QFile::encodeName(path), O_RDWR);
        QCOMPARE(fd.ok(), created);
        if (!created)
            QCOMPARE(fd.error().kind, FileError::Kind::Exists);
        QVERIFY(!QFile::exists(target)); // nothing was made through the link
    }
};

QTEST_GUILESS_MAIN(FileErrorTest)
#include "tst_file_error.moc"
