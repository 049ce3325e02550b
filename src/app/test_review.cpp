#include "app/test_review.h"

#include "app/clock.h"
#include "app/full_screen.h"
#include "app/history.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/text_table.h"
#include "rules/clock_text.h"
#include "rules/report_name.h"
#include "rules/test_format.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace ixo {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString TenSpaces(10, QLatin1Char(' '));

// The line of WORDS, TIME and DATE parts of one section, followed by an empty line.
QString countsLine(std::int32_t words, std::int32_t elapsed, const QString &dateTime)
{
    return LoadText(TextId::ReportWords) + QString::number(words) + TenSpaces + LoadText(TextId::ReportTime) +
           FormatElapsed(elapsed) + TenSpaces + LoadText(TextId::ReportDate) + dateTime + CrLf + CrLf;
}

} // namespace

ReviewReport BuildReviewReport(const TestState &state, const QDateTime &now)
{
    ReviewReport report;
    report.name =
        ReviewReportName(now.date(), state.IssueTopicNo, state.IssueWords, state.ArgumentTopicNo, state.ArgumentWords);
    const QString dateTime = GeneralDateTimeText(now);

    if (SectionWritten(state.IssueTopicNo, state.IssueWords)) {
        const IssueTopicRecord topic = ReadIssueTopic(state.IssueTopicNo);
        report.text = LoadText(TextId::ReportTopic) + QStringLiteral("ISSUE") + QString::number(state.IssueTopicNo) +
                      QStringLiteral(" - ") + topic.Text + CrLf;
        // The later formats give each topic its task instruction, on the line under the topic.
        if (ShowsTaskInstructions(ChosenTestFormat()))
            report.text += LoadText(TextId::ReportTask) + IssueTaskInstruction(state.IssueTopicNo) + CrLf;
        report.text += countsLine(state.IssueWords, state.IssueElapsed, dateTime);
        report.issueEssayAt = report.text.size();
        report.text += state.IssueEssay;
    }

    if (SectionWritten(state.ArgumentTopicNo, state.ArgumentWords)) {
        const ArgumentTopicRecord topic = ReadArgumentTopic(state.ArgumentTopicNo);
        // Two empty lines after the Issue essay; a report without one begins with three empty lines.
        report.text += CrLf + CrLf + CrLf;
        report.text += LoadText(TextId::ReportTopic) + QStringLiteral("ARGUMENT") +
                       QString::number(state.ArgumentTopicNo) + QStringLiteral(" - ") + topic.Text + CrLf;
        report.text += countsLine(state.ArgumentWords, state.ArgumentElapsed, dateTime);
        report.argumentEssayAt = report.text.size();
        report.text += state.ArgumentEssay;
    }
    return report;
}

FinishedTest FinishTest(const std::optional<OpenSection> &open)
{
    return FinishTest(open, EnglishSpellChecker());
}

FinishedTest FinishTest(const std::optional<OpenSection> &open, SpellChecker &checker)
{
    if (open)
        StoreSectionResult(open->section, open->essay, open->elapsedSeconds, open->clockSeconds);
    // A section whose clock started but that was never written (Quit Test on the Section 2 directions) has no pace.
    State().Pacing.reset();
    RestoreSavedDisplayMode();

    FinishedTest finished;
    const QDateTime now = CurrentDateTime();
    finished.ended = now;
    finished.report = BuildReviewReport(State(), now);
    finished.feedback = FeedbackOnTest(State(), Settings(), checker);

    // The Test Review shows before the disk has synced the kept test: the write runs on the history's own thread,
    // with the record built here from the test as it ended.
    auto kept = std::make_shared<QPromise<KeptTest>>();
    finished.kept = kept->future();
    kept->start();
    StartHistoryWrite(
        [kept, folder = HistoryFolder(), record = PracticeFromState(State(), now, finished.report, finished.feedback)] {
            KeptTest outcome;
            if (FileResult<QString> written = KeepPracticeIn(folder, record); written.ok())
                outcome.fileName = written.value();
            else
                outcome.historyNotKept = written.error();
            kept->addResult(outcome);
            kept->finish();
        });
    return finished;
}

} // namespace ixo
