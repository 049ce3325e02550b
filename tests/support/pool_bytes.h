#pragma once

#include "data/pool_format.h"
#include "data/topic_source.h"

#include <QBuffer>

// Whole pools held in memory for tests: the pool format's functions run on a QBuffer over the bytes.
namespace ixo::testing {

// The bytes of a pool holding `topics` as records 1, 2, 3 ...
inline QByteArray PoolBytes(SectionKind kind, const QList<TopicRecord> &topics, CodePage page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    (void)WritePoolTopics(buffer, kind, topics, page);
    return buffer.data();
}

// The bytes of a pool of `topics` records in use, numbered 1, 2, 3 ..., each "Topic N." with sort number 2, in
// Windows-1252.
inline QByteArray NumberedPoolBytes(SectionKind kind, int topics)
{
    QByteArray bytes;
    for (int n = 1; n <= topics; ++n)
        bytes += EncodeRecord(kind, {std::int16_t(n), QStringLiteral("Topic %1.").arg(n), 2, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

inline QList<TopicRecord> ReadPoolBytes(SectionKind kind, QByteArray bytes, CodePage page)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPoolTopics(buffer, kind, page);
}

inline QList<PoolProblem> CheckPoolBytes(SectionKind kind, QByteArray bytes, CodePage page)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return CheckPool(buffer, kind, page);
}

inline QList<PoolProblem> ExportProblemsOfBytes(SectionKind kind, QByteArray bytes, CodePage page)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return SourceExportProblems(buffer, kind, page);
}

} // namespace ixo::testing
