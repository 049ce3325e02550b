#pragma once

#include "data/file_error.h"
#include "data/section_kind.h"

#include <QString>

namespace ixo {

// The autosave of a writing section: review/autosave1.txt (Issue) or review/autosave2.txt (Argument).
QString DraftFilePath(SectionKind section);

// Writes the autosave of a section now, stamped with the current date and time: creates the review folder when
// it is missing and replaces the file atomically, so that a failed save leaves the previous file whole.
// The writing screens go on without a message either way.
FileResult<void> SaveDraft(SectionKind section, int topicNo, const QString &topicText, const QString &essay);

} // namespace ixo
