#include "app/history.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "data/file_error.h"
#include "data/line_breaks.h"
#include "data/pool_format.h"
#include "platform/polite_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace ixo {

namespace {
// The most tests kept under the name of one second: "2026-12-08 19-42-10 (9999).txt".
constexpr int MostTestsInOneSecond = 9999;

static_assert(MostPaceSamples == MostHistoryPaceSamples && PaceSampleSeconds == 10,
              "the history keeps every sample of the pace, one per 10 seconds");

std::int32_t clamped(std::int64_t value, std::int32_t most)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, most));
}

// A decimal figure in whole hundredths, within `most`.
std::int32_t hundredths(double value, std::int32_t most)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return value * 100 >= most ? most : static_cast<std::int32_t>(std::lround(value * 100));
}

// The place of the essay that begins at `at` in the report `text` and runs for `essay`'s length, in bytes of the
// report as the file keeps it (UTF-8, line breaks as CR LF); none when the report does not hold it there.
std::optional<PracticeEssayPlace> essayPlace(const QString &text, qsizetype at, const QString &essay)
{
    if (at < 0 || at > text.size() || QStringView(text).sliced(at).size() < essay.size() ||
        QStringView(text).sliced(at, essay.size()) != essay)
        return std::nullopt;
    const qsizetype start = WithCrLf(QStringView(text).first(at)).toUtf8().size();
    const QByteArray bytes = WithCrLf(essay).toUtf8();
    if (start + bytes.size() > MaxHistoryFileBytes)
        return std::nullopt;
    return PracticeEssayPlace{static_cast<std::int32_t>(start), static_cast<std::int32_t>(bytes.size()),
                              EssayCheck(bytes)};
}

// One thread: the writes keep their order, and two never race for the same folder.
QThreadPool &historyWriter()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}
} // namespace

PaceRecord PaceFromKept(const PracticePace &pace)
{
    PaceRecord record;
    record.limitMinutes = pace.limitMinutes;
    record.secondsUsed = pace.secondsUsed;
    record.samples = pace.samples;
    record.endWords = pace.endWords;
    return record;
}

PracticePace KeptPace(const PaceRecord &pace)
{
    PracticePace kept;
    kept.limitMinutes =
        pace.limitMinutes >= 1 && pace.limitMinutes <= MostHistoryLimitMinutes ? pace.limitMinutes : std::int16_t(-1);
    kept.secondsUsed = clamped(pace.secondsUsed, MostHistorySeconds);
    kept.endWords = clamped(pace.endWords, MostHistoryWords);
    const qsizetype count = std::min<qsizetype>(pace.samples.size(), MostHistoryPaceSamples);
    kept.samples.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        kept.samples.append(clamped(pace.samples.at(i), MostHistoryWords));
    kept.sampleCount = static_cast<std::int32_t>(count);
    return kept;
}

PracticeFigures KeptFigures(const EssayFeedback &feedback)
{
    PracticeFigures figures;
    figures.rulesVersion = FeedbackRulesVersion;
    figures.sentences = clamped(feedback.measures.sentences.count, MostHistoryWords);
    if (feedback.measures.mtld)
        figures.mtldHundredths = hundredths(*feedback.measures.mtld, MostHistoryMtldHundredths);
    if (feedback.spelling.available) {
        figures.misspelled = clamped(feedback.spelling.unknownCount, MostHistoryWords);
        figures.misspelledPer100WordsHundredths =
            hundredths(feedback.spelling.per100Words, MostHistoryPer100WordsHundredths);
    }
    return figures;
}

QString HistoryFolder()
{
    return QDir(ReviewFolder()).filePath(QStringLiteral("history"));
}

PracticeRecord PracticeFromState(const TestState &state, const QDateTime &ended, const ReviewReport &report,
                                 const TestFeedback &feedback)
{
    // A section counts as taken when it has a topic and the candidate spent time or words on it. A topic
    // chosen by number at START for a section the test never reached (Quit Test in Section 1) has neither.
    const auto section = [&](SectionKind kind, std::int16_t topicNo, std::int32_t words, std::int32_t seconds,
                             qsizetype essayAt, const QString &essay) {
        if (topicNo <= 0 || (words <= 0 && seconds <= 0))
            return PracticeSection{};
        PracticeSection kept{topicNo, std::max(words, 0), std::max(seconds, 0)};
        kept.essay = essayPlace(report.text, essayAt, essay);
        for (const SectionFeedback &given : feedback.sections) {
            if (given.section != kind || given.outcome != SectionOutcome::Written)
                continue;
            kept.figures = KeptFigures(given.feedback);
            if (given.pace)
                kept.pace = KeptPace(*given.pace);
        }
        return kept;
    };
    PracticeRecord record;
    record.header.ended = ended;
    record.header.format = ChosenTestFormat();
    record.header.issue = section(SectionKind::Issue, state.IssueTopicNo, state.IssueWords, state.IssueElapsed,
                                  report.issueEssayAt, state.IssueEssay);
    record.header.argument = section(SectionKind::Argument, state.ArgumentTopicNo, state.ArgumentWords,
                                     state.ArgumentElapsed, report.argumentEssayAt, state.ArgumentEssay);
    record.report = report.text;
    return record;
}

FileResult<void> KeepPractice(const PracticeRecord &record)
{
    if (FileResult<QString> kept = KeepPracticeIn(HistoryFolder(), record); !kept.ok())
        return Fail(kept.error());
    return {};
}

FileResult<QString> KeepPracticeIn(const QString &folder, const PracticeRecord &record)
{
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
    return QFileInfo(written.value()).fileName();
}

void StartHistoryWrite(std::function<void()> write)
{
    // Registered at the first write, for the rest of the run: the end of the event loop (Quit, the last window
    // closed) and a polite signal wait for the writes given before them.
    static const PoliteEndAction waitAtPoliteEnd([] { WaitForHistoryWrites(); });
    static const bool waitAtTheEnd = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { WaitForHistoryWrites(); });
        return true;
    }();
    (void)waitAtTheEnd;
    historyWriter().start(std::move(write));
}

void WaitForHistoryWrites()
{
    historyWriter().waitForDone();
}

QList<HistoryEntry> ListHistory()
{
    return ReadHistoryFolder(HistoryFolder());
}

HistoryReport ReadKeptTest(const HistoryEntry &entry)
{
    return ReadHistoryReport(HistoryFolder(), entry.nativeName);
}

std::optional<HistoryEntry> FindKeptTest(const QDateTime &ended, const QString &report)
{
    const QByteArray expected = WithCrLf(report).toUtf8();
    for (int copy = 1; copy <= MostTestsInOneSecond; ++copy) {
        HistoryEntry entry;
        entry.fileName = HistoryFileName(ended, copy);
        entry.nativeName = QFile::encodeName(entry.fileName);
        const HistoryReport kept = ReadKeptTest(entry);
        // The names of one moment are taken in order: the first missing one ends the search.
        if (kept.problem == HistoryProblem::CannotRead &&
            !QFileInfo::exists(QDir(HistoryFolder()).filePath(entry.fileName)))
            return std::nullopt;
        // The file keeps the moment to the second; the clock's moment has its milliseconds.
        if (kept.problem == HistoryProblem::None && kept.header.ended.toSecsSinceEpoch() == ended.toSecsSinceEpoch() &&
            kept.text.toUtf8() == expected) {
            entry.header = kept.header;
            return entry;
        }
    }
    return std::nullopt;
}

FileResult<void> RateKeptTest(const HistoryEntry &entry, SectionKind section, std::optional<std::int8_t> halfPoints)
{
    return SetHistoryRating(HistoryFolder(), entry.nativeName, section == SectionKind::Argument, halfPoints);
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
