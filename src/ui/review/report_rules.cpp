/*
 * Builds the text and the file name of a Test Review report from a TestState, along with the
 * formatting helpers they share. A section counts as written only when it has a nonzero topic
 * number and a positive word count. The name and the body use the same test, so they list the same
 * sections. Every line the report writes ends in CR LF.
 */
#include "ui/review/report_rules.h"

#include "app/clock.h"
#include "app/test_state.h"
#include "data/line_breaks.h"
#include "data/text_table.h"
#include "data/topic_pool.h"

namespace ixo {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString TenSpaces(10, QLatin1Char(' '));

// The line of WORDS, TIME and DATE parts of one section, followed by an empty line.
QString countsLine(std::int32_t words, std::int32_t elapsed, const QString &dateTime)
{
    // For example, 350 words and 2700 seconds give the WORDS label and 350, ten spaces, the TIME
    // label and 00:45:00, ten spaces, the DATE label and the date, and then two CR LFs.
    return LoadText(TextId::ReportWords) + QString::number(words) + TenSpaces + LoadText(TextId::ReportTime) +
           FormatElapsed(elapsed) + TenSpaces + LoadText(TextId::ReportDate) + dateTime + CrLf + CrLf;
}

bool written(std::int16_t topicNo, std::int32_t words)
{
    // BuildReviewReport and ReviewReportName both call this test, which keeps the report's blocks
    // and its name in step.
    return topicNo != 0 && words > 0;
}

} // namespace

ReviewReport BuildReviewReport(const TestState &state, const QDateTime &now)
{
    ReviewReport report;
    report.name =
        ReviewReportName(now.date(), state.IssueTopicNo, state.IssueWords, state.ArgumentTopicNo, state.ArgumentWords);
    const QString dateTime = GeneralDateTimeText(now);

    if (written(state.IssueTopicNo, state.IssueWords)) {
        const IssueTopicRecord topic = ReadIssueTopic(state.IssueTopicNo);
        report.text = LoadText(TextId::ReportTopic) + QStringLiteral("ISSUE") + QString::number(state.IssueTopicNo) +
                      QStringLiteral(" - ") + topic.Text + CrLf;
        // Each block is the topic line, the counts line with its empty line, and then the essay as
        // it was written.
        report.text += countsLine(state.IssueWords, state.IssueElapsed, dateTime);
        report.text += state.IssueEssay;
    }

    if (written(state.ArgumentTopicNo, state.ArgumentWords)) {
        const ArgumentTopicRecord topic = ReadArgumentTopic(state.ArgumentTopicNo);
        // Two empty lines after the Issue essay; a report without one begins with three empty lines.
        report.text += CrLf + CrLf + CrLf;
        report.text += LoadText(TextId::ReportTopic) + QStringLiteral("ARGUMENT") +
                       QString::number(state.ArgumentTopicNo) + QStringLiteral(" - ") + topic.Text + CrLf;
        report.text += countsLine(state.ArgumentWords, state.ArgumentElapsed, dateTime);
        report.text += state.ArgumentEssay;
    }
    return report;
}

QString ReviewReportName(const QDate &date, std::int16_t issueTopicNo, std::int32_t issueWords,
                         std::int16_t argumentTopicNo, std::int32_t argumentWords)
{
    QString name = ReportDateName(date);
    if (written(issueTopicNo, issueWords))
        name += QStringLiteral(" Issue") + QString::number(issueTopicNo);
    if (written(argumentTopicNo, argumentWords))
        name += QStringLiteral(" Argument") + QString::number(argumentTopicNo);
    return name;
}

QString FormatElapsed(std::int32_t seconds)
{
    // A negative count is clamped to 0. For example, 3725 seconds give 62 total minutes and 1
    // hour, which makes 01:02:05.
    const std::int32_t t = seconds < 0 ? 0 : seconds;
    const std::int32_t totalMinutes = t / 60;
    const std::int32_t hours = totalMinutes / 60;
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(totalMinutes - 60 * hours) + QLatin1Char(':') +
           TwoDigits(t - 60 * totalMinutes);
}

QString ReportDateName(const QDate &date)
{
    return QString::number(date.year()) + QLatin1Char('-') + TwoDigits(date.month()) + QLatin1Char('-') +
           TwoDigits(date.day());
}

QByteArray ReportFileBytes(const QString &boxText)
{
    // The CR LF appended after the text ends the last line as well, so the file ends with a line
    // break even when the box text does not.
    return (WithCrLf(boxText) + CrLf).toUtf8();
}

} // namespace ixo
