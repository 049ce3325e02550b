#include "app/program_folder.h"

#include "platform/native_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ixo {

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder()
{
    if (!overridePath().isEmpty())
        return overridePath();
    // Found once, from the executable's own path as bytes: a folder whose path is not UTF-8 is reached all the
    // same (see PathReachingFolder), where the decoded text of applicationDirPath() would name no folder.
    static const QString folder = [] {
        const QByteArray bytes = ExecutableFolder();
        const QString reached = bytes.isEmpty() ? QString() : PathReachingFolder(bytes);
        return reached.isEmpty() ? QCoreApplication::applicationDirPath() : reached;
    }();
    return folder;
}

void SetProgramFolderForTesting(const QString &path)
{
    overridePath() = path;
}

QString DataFolder()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("data"));
}

QString ReviewFolder()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("review"));
}

QString SettingsFilePath()
{
    return QDir(DataFolder()).filePath(QStringLiteral("conf.dat"));
}

QString HomepageAddress()
{
    return QUrl::fromLocalFile(QDir(ProgramFolder()).filePath(QStringLiteral("manual.html"))).toString();
}

bool EnsureReviewFolder()
{
    return QDir().mkpath(ReviewFolder()) && QFileInfo(ReviewFolder()).isDir();
}

} // namespace ixo
