// libFuzzer target for the topic source reader and the pool checks: no input may crash them; a source they
// accept must write back to one that reads the same; and a pool whose export they find nothing wrong with must
// come back with the same topics through export and import.
//
//   scripts/fuzz.sh 60

#include "data/pool_format.h"
#include "data/topic_source.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using namespace ixo;

namespace {

QByteArray poolBytes(SectionKind kind, const QList<TopicRecord> &topics, CodePage page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WritePoolTopics(buffer, kind, topics, page).ok())
        std::abort();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the pool kind and the code page; the rest is the input.
    const SectionKind kind = data[0] & 1 ? SectionKind::Issue : SectionKind::Argument;
    const CodePage page = static_cast<CodePage>((data[0] >> 1) % 5);
    QByteArray input(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    const ParsedTopicSource parsed = ParseTopicSource(kind, input, page);
    if (parsed.problems.isEmpty()) {
        QByteArray pool = poolBytes(kind, parsed.topics, page);
        QBuffer device(&pool);
        device.open(QIODevice::ReadOnly);
        if (ReadPoolTopics(device, kind, page) != parsed.topics || !CheckPool(device, kind, page).isEmpty() ||
            !SourceExportProblems(device, kind, page).isEmpty())
            std::abort();
        if (ParseTopicSource(kind, WriteTopicSource(kind, parsed.topics), page).topics != parsed.topics)
            std::abort();
    }

    // The same bytes read as a pool file.
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    CheckPool(device, kind, page);
    if (SourceExportProblems(device, kind, page).isEmpty()) {
        const QList<TopicRecord> topics = ReadPoolTopics(device, kind, page);
        const ParsedTopicSource again = ParseTopicSource(kind, WriteTopicSource(kind, topics), page);
        if (!again.problems.isEmpty() || again.topics != topics)
            std::abort();
    }
    return 0;
}
