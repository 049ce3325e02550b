// Reads arbitrary bytes as a practice history file. Whatever it accepts, written again and read back, must
// give the same file a second time: the reader never accepts what the writer cannot say. The essays at the
// places the header gives are looked for in the report, and found the same in the file written again when the
// report's line breaks are the writer's own (CR LF), so that writing moved no byte.
#include "data/history_file.h"
#include "data/line_breaks.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct Essays
{
    std::optional<QString> issue;
    std::optional<QString> argument;
    bool reportAsWritten = false; // the writer gives the report part the same bytes
    friend bool operator==(const Essays &, const Essays &) = default;
};

// Reads `bytes` and writes what was read; false when the bytes are refused.
bool rewrite(const QByteArray &bytes, QByteArray &written, Essays &essays)
{
    ixo::PracticeHeader header;
    QByteArray report;
    if (ixo::ParseHistoryFile(bytes, header, report) != ixo::HistoryProblem::None)
        return false;
    // The header alone, as the list reads it, says the same as the whole file.
    ixo::PracticeHeader listed;
    qsizetype headerEnd = 0;
    if (ixo::ParseHistoryHeader(bytes, listed, headerEnd) != ixo::HistoryProblem::None ||
        listed.issue.topicNo != header.issue.topicNo || listed.argument.essay != header.argument.essay)
        std::abort();
    essays = {ixo::EssayAtPlace(report, header.issue.essay), ixo::EssayAtPlace(report, header.argument.essay), false};
    written = ixo::HistoryFileBytes({header, QString::fromUtf8(report)});
    essays.reportAsWritten = written.endsWith(report) && ixo::WithCrLf(QString::fromUtf8(report)).toUtf8() == report;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QByteArray first, second;
    Essays read, again;
    if (!rewrite(bytes, first, read))
        return 0;
    if (!rewrite(first, second, again) || second != first)
        std::abort();
    if (read.reportAsWritten && again != read)
        std::abort();
    return 0;
}
