/*
 * Saves an essay draft for a section as a text file in the review folder, one file per section,
 * each save replacing the last. SaveDraft builds the text with DraftContent and the current date,
 * makes sure the folder exists, then writes through DraftFilePath.
 */
#include "ui/test/draft_rules.h"

#include "app/clock.h"
#include "app/program_folder.h"
#include "data/atomic_file.h"
#include "data/line_breaks.h"

#include <QDir>

namespace ixo {

namespace {
const QString CrLf = QStringLiteral("\r\n");
} // namespace

QString DraftFilePath(SectionKind section)
{
    // Issue drafts go to autosave1.txt and every other section to autosave2.txt.
    return QDir(ReviewFolder())
        .filePath(section == SectionKind::Issue ? QStringLiteral("autosave1.txt") : QStringLiteral("autosave2.txt"));
}

QByteArray DraftContent(SectionKind section, int topicNo, const QString &topicText, const QString &essay,
                        const QString &dateText)
{
    const QString header = section == SectionKind::Issue ? QStringLiteral("ISSUE") : QStringLiteral("ARGUMENT");
    // The number follows the header with no space, so Issue topic 3 starts "ISSUE3 - " and the
    // topic text. A blank line comes before and after the essay, and the essay's line breaks are
    // converted with WithCrLf.
    const QString text = header + QString::number(topicNo) + QStringLiteral(" - ") + topicText + CrLf + CrLf +
                         WithCrLf(essay) + CrLf + CrLf + QLatin1Char('(') + dateText + QLatin1Char(')') + CrLf;
    return text.toUtf8();
}

std::optional<QString> SaveDraft(SectionKind section, int topicNo, const QString &topicText, const QString &essay)
{
    const QByteArray content = DraftContent(section, topicNo, topicText, essay, GeneralDateTimeText(CurrentDateTime()));
    // The folder is checked before writing, so a missing folder gives its own message.
    if (!EnsureReviewFolder())
        return QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(ReviewFolder()));
    return WriteFileAtomically(DraftFilePath(section), content, Durability::Quick);
}

} // namespace ixo
