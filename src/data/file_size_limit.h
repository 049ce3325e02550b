#pragma once

namespace ixo {

// A write that would make a file larger than the file-size limit (RLIMIT_FSIZE, `ulimit -f`) raises SIGXFSZ,
// whose default action ends the process at once, in the middle of the write: an essay at the end of a section,
// a pool being imported, and any temporary file the writer has made are lost with it. Ignored, the signal does
// nothing and the write fails with EFBIG ("File too large") like any other failed write, which every writer
// reports and cleans up after. Called once at the start of the program and of each tool.
void IgnoreFileSizeLimitSignal();

} // namespace ixo
