// Reads arbitrary bytes as the task instructions of a small pool, and as a test format file: a file found sound
// gives every topic a wording, and the format read is written back as the same format.
#include "data/task_instructions.h"
#include "data/test_format.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    constexpr int Topics = 3;
    const ixo::ParsedTaskInstructions parsed = ixo::ParseTaskInstructions(bytes, Topics);
    if (parsed.problems.isEmpty()) {
        if (parsed.instructions.topicKeys.size() != Topics)
            std::abort();
        for (int n = 1; n <= Topics; ++n)
            if (parsed.instructions.forTopic(n).isEmpty())
                std::abort();
    }
    if (!parsed.instructions.forTopic(Topics + 1).isEmpty() || !parsed.instructions.forTopic(0).isEmpty())
        std::abort();

    const ixo::TestFormat format = ixo::TestFormatFromBytes(bytes);
    if (ixo::TestFormatFromBytes(ixo::TestFormatFileBytes(format)) != format)
        std::abort();
    return 0;
}
