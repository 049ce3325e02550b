#include "app/autosave.h"

#include "app/clock.h"
#include "app/program_folder.h"
#include "data/atomic_file.h"
#include "data/autosave_file.h"

#include <QDir>

namespace ixo {

QString DraftFilePath(SectionKind section)
{
    return QDir(ReviewFolder()).filePath(DraftFileName(section));
}

FileResult<void> SaveDraft(SectionKind section, int topicNo, const QString &topicText, const QString &essay)
{
    const QByteArray content = DraftContent(section, topicNo, topicText, essay, GeneralDateTimeText(CurrentDateTime()));
    if (!EnsureReviewFolder())
        return Fail(
            FileError{FileError::Kind::Missing,
                      QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(ReviewFolder()))});
    return WriteFileAtomically(DraftFilePath(section), content, Durability::Quick, Readers::OwnerOnly);
}

} // namespace ixo
