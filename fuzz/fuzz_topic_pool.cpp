// Opens arbitrary bytes as an Issue pool and as an Argument pool in the code pages the program uses, through
// a file as the program keeps its pools open and through a buffer as ixo-pool holds them: reads records by
// number and enumerates them. Every record read must stay within its record; a record written over another
// must read back as written and leave every other byte as it was.
#include "data/topic_pool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(ixo::SectionKind kind, ixo::CodePage page, const QString &path)
{
    ixo::TopicPool pool(kind);
    if (!pool.open(path, page).ok())
        std::abort();
    int listed = 0;
    pool.enumerate([&](int n, const ixo::TopicRecord &record) {
        ++listed;
        if (record.InUse != ixo::RecordInUse || n > 10000)
            std::abort();
    });
    for (int n : {1, 2, 3, listed + 1, 244}) {
        const ixo::TopicRecord record = pool.read(n);
        if (ixo::EncodeText(record.Text, page).size() > ixo::RecordLength(kind))
            std::abort();
    }
    pool.close();
}

// Writes the first record's decoded form over record `n` of a copy of `bytes`.
void rewrite(ixo::SectionKind kind, ixo::CodePage page, const QByteArray &bytes, int n)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadWrite);
    ixo::TopicRecord record = ixo::ReadRecord(device, kind, 1, page);
    // The text as the record holds it after a write: in the code page, within the byte limit.
    for (int round = 0;; ++round) {
        const QString held = ixo::DecodeText(ixo::EncodeText(record.Text, page).left(ixo::MaxTextBytes(kind)), page);
        if (held == record.Text)
            break;
        if (round == 3)
            return;
        record.Text = held;
    }
    if (!ixo::WriteRecord(device, kind, n, record, page).ok())
        std::abort();
    if (ixo::ReadRecord(device, kind, n, page) != record)
        std::abort();
    const qint64 start = qint64(n - 1) * ixo::RecordLength(kind);
    const qint64 end = start + ixo::RecordLength(kind);
    if (copy.left(start) != bytes.left(start).leftJustified(start, '\0') || copy.mid(end) != bytes.mid(end))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A memory-backed folder where there is one: the disk would make every input wait for it.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                 ? QStringLiteral("/dev/shm/ixo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/ixo-fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("pool.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    }
    // Through the file, as the program reads it.
    check(ixo::SectionKind::Issue, ixo::CodePage::Windows1252, path);
    check(ixo::SectionKind::Argument, ixo::CodePage::Gbk, path);
    // Through a buffer: a record written in place or past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (ixo::SectionKind kind : {ixo::SectionKind::Issue, ixo::SectionKind::Argument}) {
        rewrite(kind, ixo::CodePage::Gbk, bytes, 1);
        rewrite(kind, ixo::CodePage::Windows1252, bytes, 3);
    }
    return 0;
}
