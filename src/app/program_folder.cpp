/*
 * Decides where the program's files live, and derives every path from that decision.
 * CurrentFileHome works out once per run whether the executable's folder, with its data/ and
 * review/, belongs to the running user and can be written; the path functions branch on that
 * answer. Test overrides replace the program folder, the home and the XDG homes, and are checked
 * before the cached decision. PrepareFileHome creates the user's folders at start and records any
 * failure: NothingCanBeKept reports it, and TakeFileHomeProblem hands it out once.
 */
#include "app/program_folder.h"

#include "data/pool_format.h"
#include "platform/native_path.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ixo {

namespace {

const QString Name = QStringLiteral("ixoran");

// An empty string or an empty home means no override: each accessor then falls back to the
// executable's folder, the decided home or the standard XDG location.
struct Overrides
{
    QString programFolder;
    std::optional<FileHome> home;
    QString configHome;
    QString dataHome;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

std::optional<FileHome> &decidedHome()
{
    // Empty until CurrentFileHome first needs it, then kept for the run; overrides().home is
    // checked before it.
    static std::optional<FileHome> home;
    return home;
}

// Whether nothing can be kept in this run (PrepareFileHome).
bool &nothingKept()
{
    static bool nothing = false;
    return nothing;
}

// Why, until the candidate has been told.
std::optional<FileError> &problemToTell()
{
    static std::optional<FileError> problem;
    return problem;
}

QString configHome()
{
    if (!overrides().configHome.isEmpty())
        return overrides().configHome;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString dataHome()
{
    if (!overrides().dataHome.isEmpty())
        return overrides().dataHome;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString userDataFolder()
{
    return QDir(dataHome()).filePath(Name);
}

// A folder that belongs to the user running the program, who may write in it.
bool ownWritableFolder(const QByteArray &path)
{
    struct stat info = {};
    // stat follows symlinks, so a link to the user's own folder counts. Ownership is compared with
    // the effective uid, and AT_EACCESS makes faccessat check write and search access for that
    // same identity. A folder that everyone may write but another user owns fails the st_uid test.
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool exists(const QByteArray &path)
{
    struct stat info = {};
    // lstat does not follow links, so a dangling symlink still counts as existing.
    return ::lstat(path.constData(), &info) == 0;
}

// The install's share/ixoran for an executable in <prefix>/bin.
QString installedShareFolder()
{
    // For an executable in /opt/x/bin this gives /opt/x/share/ixoran, because cleanPath folds the
    // "..".
    return QDir::cleanPath(QDir(ProgramFolder()).filePath(QStringLiteral("../share/ixoran")));
}

} // namespace

FileHome FileHomeOf(const QString &programFolder)
{
    // Beside the program when its data/ and its review/ (or the folder, to create review/ in) are the user's own.
    const QDir folder(programFolder);
    const QByteArray data = QFile::encodeName(folder.filePath(QStringLiteral("data")));
    const QByteArray review = QFile::encodeName(folder.filePath(QStringLiteral("review")));
    if (!ownWritableFolder(data))
        return FileHome::UserFolders;
    // An existing review/ is judged by itself; a missing one needs the program folder to be the
    // user's, since review/ would be created there.
    if (exists(review) ? !ownWritableFolder(review) : !ownWritableFolder(QFile::encodeName(programFolder)))
        return FileHome::UserFolders;
    return FileHome::BesideProgram;
}

FileHome CurrentFileHome()
{
    if (overrides().home)
        return *overrides().home;
    if (!decidedHome())
        decidedHome() = FileHomeOf(ProgramFolder());
    return *decidedHome();
}

QString ProgramFolder()
{
    if (!overrides().programFolder.isEmpty())
        return overrides().programFolder;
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
    // An empty path clears the program folder and the home override, returning to the executable's
    // folder and the decided home. Both XDG homes are cleared either way.
    overrides() = {path, path.isEmpty() ? std::nullopt : std::optional(FileHome::BesideProgram), {}, {}};
    nothingKept() = false;
}

void SetUserFoldersForTesting(const QString &programFolder, const QString &configHome, const QString &dataHome)
{
    overrides() = {programFolder, FileHome::UserFolders, configHome, dataHome};
    nothingKept() = false;
}

QString InstalledDataFolder()
{
    const QString beside = QDir(ProgramFolder()).filePath(QStringLiteral("data"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = QDir(installedShareFolder()).filePath(QStringLiteral("data"));
    // Falls back to the path beside the program even when it is no folder, so a caller still gets
    // a path to open or report.
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString DataFolder()
{
    if (CurrentFileHome() == FileHome::BesideProgram)
        return QDir(ProgramFolder()).filePath(QStringLiteral("data"));
    return QDir(userDataFolder()).filePath(QStringLiteral("data"));
}

QString OwnPoolFilePath(SectionKind section)
{
    return QDir(DataFolder()).filePath(PoolFileName(section));
}

QString PoolFilePath(SectionKind section)
{
    const QString own = OwnPoolFilePath(section);
    // Beside the program, the own copy is the pool itself. In the user's folders the own copy is
    // used only once a change has written it.
    if (CurrentFileHome() == FileHome::BesideProgram || exists(QFile::encodeName(own)))
        return own;
    return QDir(InstalledDataFolder()).filePath(PoolFileName(section));
}

QString SettingsFolder()
{
    if (CurrentFileHome() == FileHome::BesideProgram)
        return QDir(ProgramFolder()).filePath(QStringLiteral("data"));
    return QDir(configHome()).filePath(Name);
}

QString SettingsFilePath()
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("conf.dat"));
}

QString LockFilePath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    // Hashing the absolute settings folder gives one lock per home of files: two program folders,
    // or two users of one install, get different names. The euid in the name also keeps users
    // apart in a shared temporary folder. The 16 hex digits are the first 8 bytes of the SHA-256.
    const QByteArray home = QFile::encodeName(QDir::cleanPath(QDir(SettingsFolder()).absolutePath()));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(folder).filePath(QStringLiteral("ixoran-%1-%2.lock").arg(::geteuid()).arg(hash));
}

QString ReviewFolder()
{
    if (CurrentFileHome() == FileHome::BesideProgram)
        return QDir(ProgramFolder()).filePath(QStringLiteral("review"));
    return QDir(userDataFolder()).filePath(QStringLiteral("review"));
}

QString TestFormatFilePath()
{
    return QFileInfo(SettingsFilePath()).dir().filePath(QStringLiteral("format.txt"));
}

QString HomepageAddress()
{
    const QString manual = QStringLiteral("manual.html");
    QString path = QDir(ProgramFolder()).filePath(manual);
    // The manual beside the program wins. The share copy is used only if it exists; otherwise the
    // path beside the program is kept even when missing.
    if (!QFileInfo::exists(path) && QFileInfo::exists(QDir(installedShareFolder()).filePath(manual)))
        path = QDir(installedShareFolder()).filePath(manual);
    return QUrl::fromLocalFile(path).toString();
}

bool EnsureFolder(const QString &path)
{
    if (CurrentFileHome() == FileHome::BesideProgram)
        return QDir().mkpath(path) && QFileInfo(path).isDir();
    // Each missing folder from the top down, for the user alone.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Walks up until an existing folder or the root, prepending each path so the list runs
    // top-down. For example, if only ~/.local exists, a target of ~/.local/share/ixoran/review
    // gives share, share/ixoran, then share/ixoran/review. EEXIST is tolerated for a folder made
    // meanwhile.
    for (QString at = clean; !QFileInfo::exists(at) && at != QDir(at).rootPath(); at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString &folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(clean).isDir();
}

bool EnsureReviewFolder()
{
    return EnsureFolder(ReviewFolder());
}

std::optional<FileError> PrepareFileHome()
{
    // Both are reset so that a repeated call reflects only its own attempt.
    nothingKept() = false;
    problemToTell().reset();
    if (CurrentFileHome() == FileHome::BesideProgram)
        return std::nullopt;
    // Stops at the first folder that fails, so the review folder is not tried after a settings
    // folder failure.
    for (const QString &folder : {SettingsFolder(), ReviewFolder()}) {
        // Cleared so that a failure that sets no errno (EnsureFolder's final isDir check) is
        // reported as EACCES.
        errno = 0;
        if (!EnsureFolder(folder) ||
            ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
            FileError why = FileError::fromErrno(errno != 0 ? errno : EACCES);
            why.reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), why.reason);
            nothingKept() = true;
            problemToTell() = why;
            return why;
        }
    }
    return std::nullopt;
}

bool NothingCanBeKept()
{
    return nothingKept();
}

std::optional<FileError> TakeFileHomeProblem()
{
    // Returns the stored problem and leaves it empty, so a second call gives nullopt.
    return std::exchange(problemToTell(), std::nullopt);
}

} // namespace ixo
