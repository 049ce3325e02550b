#include "app/history.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "data/file_error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace ixo {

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
    std::error_code error;
    const std::filesystem::path native(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directories(native, error);
    if (error || !std::filesystem::is_directory(native)) {
        // Named as the candidate knows it: the folder beside the program.
        FileError why = error ? FileError{FileErrorKind(error.value()), QString::fromLocal8Bit(error.message())}
                              : FileError::fromErrno(ENOTDIR);
        why.reason = QStringLiteral("review/history: %1").arg(why.reason);
        return Fail(std::move(why));
    }
    const std::optional<QString> path = FreeHistoryFilePath(folder, record.header.ended);
    if (!path)
        return Fail(
            FileError{FileError::Kind::Exists,
                      QStringLiteral("review/history: no free name for %1").arg(HistoryFileName(record.header.ended))});
    return WriteFileAtomically(*path, HistoryFileBytes(record), Durability::Synced);
}

QList<HistoryEntry> ListHistory()
{
    return ReadHistoryFolder(HistoryFolder());
}

FileResult<void> DeleteHistoryEntry(const QString &fileName)
{
    return DeleteHistoryFile(HistoryFolder(), fileName);
}

} // namespace ixo
