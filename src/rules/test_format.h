#pragma once

#include "data/section_kind.h"
#include "data/settings.h"
#include "data/test_format.h"

#include <cstdint>

namespace ixo {

// What each test format asks of a practice test.

// The minutes a section of the format has by default: Classic 45 for Issue, every other section 30.
std::int16_t FormatMinutes(TestFormat format, SectionKind section);

// Whether the format has an Argument section: all but today's test.
bool HasArgumentSection(TestFormat format);

// Whether the candidate chooses between two Issue topics (the topic selection screen): the Classic test alone.
// The other formats give one topic: the one by number, or one drawn at random.
bool ChoosesBetweenIssueTopics(TestFormat format);

// Whether each Issue topic is shown with its task instruction: all but the Classic test.
bool ShowsTaskInstructions(TestFormat format);

// The section that START leaves out in `format`, with `stored` the skip the main window set: today's test has no
// Argument section to write, and no Issue section to skip.
Skip SkipIn(TestFormat format, Skip stored);

} // namespace ixo
