#pragma once

#include "data/section_kind.h"

#include <QByteArray>
#include <QString>

namespace ixo {

// The autosave of a writing section, in the review folder: autosave1.txt (Issue) or autosave2.txt (Argument).
QString DraftFileName(SectionKind section);

// The autosave file's bytes, UTF-8 with CR LF line breaks: the header line ("ISSUE" or "ARGUMENT", the topic
// number, " - ", the topic text), an empty line, the essay with its line breaks as CR LF, an empty line after
// the essay's last line, and the date line in parentheses.
QByteArray DraftContent(SectionKind section, int topicNo, const QString &topicText, const QString &essay,
                        const QString &dateText);

} // namespace ixo
