/*
 * Sets SIGXFSZ to be ignored by the whole process, with an empty mask.
 */
#include "data/file_size_limit.h"

#include <csignal>

namespace ixo {

void IgnoreFileSizeLimitSignal()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace ixo
