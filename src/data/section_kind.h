#pragma once

namespace ixo {

// The two writing sections of a practice test, and the topic pool that serves each: Issue (issue.dat) and
// Argument (argue.dat).
enum class SectionKind { Issue, Argument };

} // namespace ixo
