#pragma once

#include "data/code_page.h"
#include "data/file_error.h"
#include "data/section_kind.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QIODevice;

namespace ixo {

// The topic pool format: a pool is a file of fixed-length records, record n at byte (n - 1) times the record
// length, with no header. Everything that reads or writes records goes through the functions below, on any
// random-access QIODevice: the program's open pool files (a QFile), whole pools in memory (a QBuffer) for
// ixo-pool.

// One topic of a pool. `Sort` exists in Issue records only; Argument records ignore it.
struct TopicRecord
{
    std::int16_t Number = 0;
    QString Text;
    std::int16_t Sort = 0;
    std::int16_t InUse = 0;

    friend bool operator==(const TopicRecord &, const TopicRecord &) = default;
};
using IssueTopicRecord = TopicRecord;
using ArgumentTopicRecord = TopicRecord;

// InUse of every record that holds a topic.
inline constexpr std::int16_t RecordInUse = -1;

// Topic numbers that a practice test draws from.
inline constexpr int IssuePoolSize = 244;
inline constexpr int ArgumentPoolSize = 242;

int RecordLength(SectionKind kind);     // 410 or 1000 bytes
int MaxTextBytes(SectionKind kind);     // 402 or 994 bytes
QString PoolFileName(SectionKind kind); // "issue.dat" or "argue.dat"

// The bytes of one whole record. The text must fit (see MaxTextBytes); a longer text is cut to fit.
QByteArray EncodeRecord(SectionKind kind, const TopicRecord &record, CodePage page);

// Reads a record from its bytes. Missing bytes read as zero; a text length that points past the end of the
// record is clipped to the record, and fields that would lie outside it read as zero.
TopicRecord DecodeRecord(SectionKind kind, const QByteArray &bytes, CodePage page);

// The bytes of record n (n >= 1) as they stand on the device: fewer than a record, or none, where it ends.
QByteArray ReadRecordBytes(QIODevice &device, SectionKind kind, int n);

// Record n (n >= 1). Bytes beyond the end of the device read as zero, so a record past the end is empty with
// InUse 0.
TopicRecord ReadRecord(QIODevice &device, SectionKind kind, int n, CodePage page);

// Writes record n whole at its place and pushes it out of the program: a file is flushed, a device that holds
// written bytes back is waited for. When any of it fails, the bytes of the record that were written over are
// put back and a device that grew is cut back to its old size, so the old record (or no record) stays as it
// was.
FileResult<void> WriteRecord(QIODevice &device, SectionKind kind, int n, const TopicRecord &record, CodePage page);

// Calls `visit` with records 1, 2, 3 ... up to the first whose InUse is not -1 (a record past the end of the
// device reads as not in use), as the Topic Editor lists them.
void EnumerateRecords(QIODevice &device, SectionKind kind, CodePage page,
                      const std::function<void(int n, const TopicRecord &)> &visit);
QList<TopicRecord> ReadPoolTopics(QIODevice &device, SectionKind kind, CodePage page);

// Writes `topics` as records 1, 2, 3 ... at the device's position; each record gets its position as Number
// and InUse -1. Every text must fit its record.
FileResult<void> WritePoolTopics(QIODevice &device, SectionKind kind, const QList<TopicRecord> &topics, CodePage page);

// A fault of one record of a pool (record numbers from 1).
struct PoolProblem
{
    int record = 0;
    QString message;

    friend bool operator==(const PoolProblem &, const PoolProblem &) = default;
};

// Checks every record up to the end of the device: a text length that runs past the record, InUse other than
// -1, Number other than the record number, text bytes the code page does not define, a last record cut short.
QList<PoolProblem> CheckPool(QIODevice &device, SectionKind kind, CodePage page);

} // namespace ixo
