/*
 * Answers each test format's questions with small predicates, and SkipIn builds its answer on
 * HasArgumentSection.
 */
#include "rules/test_format.h"

#include "rules/start_entries.h"

namespace ixo {

std::int16_t FormatMinutes(TestFormat format, SectionKind section)
{
    if (format == TestFormat::Classic)
        return section == SectionKind::Issue ? DefaultIssueMinutes : DefaultArgumentMinutes;
    // Every section of a format other than Classic gets 30 minutes.
    return 30;
}

bool HasArgumentSection(TestFormat format)
{
    return format != TestFormat::Today;
}

bool ChoosesBetweenIssueTopics(TestFormat format)
{
    return format == TestFormat::Classic;
}

bool ShowsTaskInstructions(TestFormat format)
{
    return format != TestFormat::Classic;
}

Skip SkipIn(TestFormat format, Skip stored)
{
    // A format with no Argument section always skips it, whatever skip is stored.
    return HasArgumentSection(format) ? stored : Skip::Argument;
}

} // namespace ixo
