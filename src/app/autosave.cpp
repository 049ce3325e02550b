#include "app/autosave.h"

#include "app/clock.h"
#include "app/program_folder.h"
#include "data/atomic_file.h"
#include "data/autosave_file.h"

#include <QDir>
#include <QFileInfo>

namespace ixo {

QString DraftFilePath(SectionKind section)
{
    return QDir(ReviewFolder()).filePath(DraftFileName(section));
}

FileResult<void> SaveDraft(SectionKind section, int topicNo, const QString &topicText, const QString &essay)
{
    const QByteArray content = DraftContent(section, topicNo, topicText, essay, GeneralDateTimeText(CurrentDateTime()));
    const QString path = DraftFilePath(section);
    FileResult<void> saved = WriteFileAtomically(path, content, Durability::Quick, Readers::OwnerOnly);
    // The review folder is looked at only when the save failed: a missing one is made, and the save tried again.
    if (!saved.ok() && !QFileInfo(ReviewFolder()).isDir()) {
        if (!EnsureReviewFolder())
            return Fail(FileError{
                FileError::Kind::Missing,
                QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(ReviewFolder()))});
        saved = WriteFileAtomically(path, content, Durability::Quick, Readers::OwnerOnly);
    }
    return saved;
}

} // namespace ixo
