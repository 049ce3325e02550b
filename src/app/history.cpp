#include "app/history.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "data/file_error.h"
#include "data/pool_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace ixo {

namespace {
// The most tests kept under the name of one second: "2026-12-08 19-42-10 (9999).txt".
constexpr int MostTestsInOneSecond = 9999;
} // namespace

QString HistoryFolder()
{
    return QDir(ReviewFolder()).filePath(QStringLiteral("history"));
}

PracticeRecord PracticeFromState(const TestState &state, const QDateTime &ended, const QString &report)
{
    // A section counts as taken when it has a topic and the candidate spent time or words on it. A topic
    // chosen by number at START for a section the test never reached (Quit Test in Section 1) has neither.
    const auto section = [](std::int16_t topicNo, std::int32_t words, std::int32_t seconds) {
        if (topicNo <= 0 || (words <= 0 && seconds <= 0))
            return PracticeSection{};
        return PracticeSection{topicNo, std::max(words, 0), std::max(seconds, 0)};
    };
    PracticeRecord record;
    record.header.ended = ended;
    record.header.issue = section(state.IssueTopicNo, state.IssueWords, state.IssueElapsed);
    record.header.argument = section(state.ArgumentTopicNo, state.ArgumentWords, state.ArgumentElapsed);
    record.report = report;
    return record;
}

FileResult<void> KeepPractice(const PracticeRecord &record)
{
    const QString folder = HistoryFolder();
    if (!EnsureFolder(folder)) {
        // Named as the candidate knows it: the history folder in the review folder.
        FileError why = QFileInfo::exists(folder) ? FileError::fromErrno(ENOTDIR) : FileError::fromErrno(errno);
        why.reason = QStringLiteral("review/history: %1").arg(why.reason);
        return Fail(std::move(why));
    }
    // Each test under a name of its own: the write takes a name only when it is free at that very moment, so a
    // second writer (another copy of the program, another user's in a shared folder) that ends a test in the same
    // second takes the next name instead of replacing this one.
    FileResult<QString> written = WriteNewFileAtomically(
        HistoryFileBytes(record), MostTestsInOneSecond,
        [&](int copy) { return QDir(folder).filePath(HistoryFileName(record.header.ended, copy)); },
        Readers::OwnerOnly);
    if (!written.ok()) {
        if (written.error().kind == FileError::Kind::Exists)
            return Fail(FileError{
                FileError::Kind::Exists,
                QStringLiteral("review/history: no free name for %1").arg(HistoryFileName(record.header.ended))});
        return Fail(written.error());
    }
    return {};
}

QList<HistoryEntry> ListHistory()
{
    return ReadHistoryFolder(HistoryFolder());
}

HistoryReport ReadKeptTest(const HistoryEntry &entry)
{
    return ReadHistoryReport(HistoryFolder(), entry.nativeName);
}

FileResult<void> DeleteHistoryEntry(const HistoryEntry &entry)
{
    return DeleteHistoryFile(HistoryFolder(), entry.nativeName);
}

void RemoveLeftoverWrites()
{
    // The settings folder: the settings and the test format. The data folder: the two pools (the program's own, or the
    // candidate's copies when the program keeps the candidate's files in their own folders). The review folder: the
    // autosaves and the saved reports. The history folder: the kept tests, .txt files as well, and the
    // listing's index.
    const QByteArray settings = QFile::encodeName(QFileInfo(SettingsFilePath()).fileName());
    const QByteArray format = QFile::encodeName(QFileInfo(TestFormatFilePath()).fileName());
    const QByteArray issue = QFile::encodeName(PoolFileName(SectionKind::Issue));
    const QByteArray argument = QFile::encodeName(PoolFileName(SectionKind::Argument));
    RemoveLeftoverTemporaryFiles(SettingsFolder(),
                                 [&](QByteArrayView target) { return target == settings || target == format; });
    RemoveLeftoverTemporaryFiles(DataFolder(),
                                 [&](QByteArrayView target) { return target == issue || target == argument; });
    const auto text = [](QByteArrayView target) { return target.endsWith(".txt"); };
    RemoveLeftoverTemporaryFiles(ReviewFolder(), text);
    RemoveLeftoverTemporaryFiles(HistoryFolder(),
                                 [&](QByteArrayView target) { return text(target) || target == HistoryIndexName; });
}

} // namespace ixo
