// Reads arbitrary bytes as a practice history file. Whatever it accepts, written again and read back, must
// give the same file a second time: the reader never accepts what the writer cannot say.
#include "data/history_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Reads `bytes` and writes what was read; false when the bytes are refused.
bool rewrite(const QByteArray &bytes, QByteArray &written)
{
    ixo::PracticeHeader header;
    QByteArray report;
    if (ixo::ParseHistoryFile(bytes, header, report) != ixo::HistoryProblem::None)
        return false;
    written = ixo::HistoryFileBytes({header, QString::fromUtf8(report)});
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QByteArray first, second;
    if (!rewrite(bytes, first))
        return 0;
    if (!rewrite(first, second) || second != first)
        std::abort();
    return 0;
}
