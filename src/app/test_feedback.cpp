#include "app/test_feedback.h"

#include "app/history.h"
#include "app/test_state.h"
#include "data/line_breaks.h"
#include "data/text_table.h"
#include "rules/report_name.h"
#include "rules/word_count.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <mutex>

namespace ixo {

namespace {

SectionFeedback feedbackOn(SectionKind section, const TestState &state, const SettingsRecord &settings,
                           SpellChecker &checker)
{
    const bool issue = section == SectionKind::Issue;
    SectionFeedback result;
    result.section = section;
    result.topicNo = issue ? state.IssueTopicNo : state.ArgumentTopicNo;
    if (settings.skip() == (issue ? Skip::Issue : Skip::Argument)) {
        result.outcome = SectionOutcome::Skipped;
        return result;
    }
    if (!SectionWritten(result.topicNo, issue ? state.IssueWords : state.ArgumentWords))
        return result;
    result.outcome = SectionOutcome::Written;
    result.pace = issue ? state.IssuePace : state.ArgumentPace;
    result.feedback = ComputeFeedback(issue ? state.IssueEssay : state.ArgumentEssay, result.pace, checker);
    return result;
}

// The places of the counts lines of a section with `words` words in `report`, and where the essay after each
// begins: after the line and the empty line under it.
QList<qsizetype> essayStartsAfterCounts(const QString &report, std::int32_t words, int language)
{
    const QString counts = QStringLiteral("\r\n") + TextIn(TextId::ReportWords, language) + QString::number(words) +
                           QString(10, QLatin1Char(' ')) + TextIn(TextId::ReportTime, language);
    QList<qsizetype> starts;
    for (qsizetype at = report.indexOf(counts); at >= 0; at = report.indexOf(counts, at + 1)) {
        const qsizetype lineEnd = report.indexOf(QStringLiteral("\r\n"), at + 2);
        if (lineEnd >= 0 && QStringView(report).sliced(lineEnd).startsWith(u"\r\n\r\n"))
            starts.append(lineEnd + 4);
    }
    return starts;
}

bool countsAs(QStringView essay, std::int32_t words)
{
    return CountWords(WithLineBreaks(essay, u"\n")) == words;
}

// The essays of a test kept by the first version, whose file gives no places: read from the report's own layout
// (BuildReviewReport) in either language, and taken only when exactly one way of reading the report gives each
// written section an essay of the words its header counts. An essay that copies the report's own lines could be
// read two ways: then none is taken.
void essaysOfFirstVersion(const HistoryReport &kept, std::optional<QString> &issueEssay,
                          std::optional<QString> &argumentEssay)
{
    const PracticeSection &issue = kept.header.issue;
    const PracticeSection &argument = kept.header.argument;
    const bool issueWritten = SectionWritten(issue.topicNo, issue.words);
    const bool argumentWritten = SectionWritten(argument.topicNo, argument.words);
    const QString &report = kept.text;
    QList<std::pair<QString, QString>> readings;
    for (const int language : {0, ChineseOffset}) {
        const QString argumentHead = QStringLiteral("\r\n\r\n\r\n") + TextIn(TextId::ReportTopic, language) +
                                     QStringLiteral("ARGUMENT") + QString::number(argument.topicNo) +
                                     QStringLiteral(" - ");
        // Where the Argument block may begin: after the Issue essay, or at the start without one.
        QList<qsizetype> heads;
        if (argumentWritten)
            for (qsizetype at = report.indexOf(argumentHead); at >= 0; at = report.indexOf(argumentHead, at + 1))
                heads.append(at);
        const auto argumentAfter = [&](qsizetype head, const QString &issueText) {
            // The block's own counts line is the first after its topic.
            for (const qsizetype start : essayStartsAfterCounts(report, argument.words, language)) {
                if (start <= head)
                    continue;
                if (countsAs(QStringView(report).sliced(start), argument.words))
                    readings.append({issueText, report.sliced(start)});
                break;
            }
        };
        if (!issueWritten) {
            if (heads.contains(0))
                argumentAfter(0, {});
            continue;
        }
        const QString issueHead = TextIn(TextId::ReportTopic, language) + QStringLiteral("ISSUE") +
                                  QString::number(issue.topicNo) + QStringLiteral(" - ");
        if (!report.startsWith(issueHead))
            continue;
        // The Issue block's counts line is the first of the report; lines like it in the essay are the essay's.
        const QList<qsizetype> issueStarts = essayStartsAfterCounts(report, issue.words, language);
        for (const qsizetype start : issueStarts.mid(0, 1)) {
            if (!argumentWritten) {
                if (countsAs(QStringView(report).sliced(start), issue.words))
                    readings.append({report.sliced(start), {}});
                continue;
            }
            for (const qsizetype head : heads)
                if (head >= start && countsAs(QStringView(report).sliced(start, head - start), issue.words))
                    argumentAfter(head, report.sliced(start, head - start));
        }
    }
    if (readings.size() != 1)
        return;
    if (issueWritten)
        issueEssay = WithLineBreaks(readings.first().first, u"\n");
    if (argumentWritten)
        argumentEssay = WithLineBreaks(readings.first().second, u"\n");
}

SectionFeedback feedbackOnKept(SectionKind section, const PracticeSection &kept, const std::optional<QString> &essay,
                               SpellChecker &checker)
{
    SectionFeedback result;
    result.section = section;
    result.topicNo = kept.topicNo;
    if (!SectionWritten(kept.topicNo, kept.words))
        return result;
    // The text at the essay's place is the essay only when it counts what the header says: a report changed by
    // hand gives no figures rather than wrong ones.
    if (!essay || CountWords(*essay) != kept.words) {
        result.outcome = SectionOutcome::NotFound;
        return result;
    }
    result.outcome = SectionOutcome::Written;
    if (kept.pace)
        result.pace = PaceFromKept(*kept.pace);
    result.feedback = ComputeFeedback(*essay, result.pace, checker);
    return result;
}

} // namespace

TestFeedback FeedbackOnKeptTest(const HistoryReport &kept, SpellChecker &checker)
{
    TestFeedback result;
    result.dictionaryPath = checker.dictionaryPath();
    std::optional<QString> issueEssay = kept.issueEssay;
    std::optional<QString> argumentEssay = kept.argumentEssay;
    if (kept.header.fileVersion < 2)
        essaysOfFirstVersion(kept, issueEssay, argumentEssay);
    result.sections.append(feedbackOnKept(SectionKind::Issue, kept.header.issue, issueEssay, checker));
    result.sections.append(feedbackOnKept(SectionKind::Argument, kept.header.argument, argumentEssay, checker));
    return result;
}

TestFeedback FeedbackOnTest(const TestState &state, const SettingsRecord &settings, SpellChecker &checker)
{
    TestFeedback result;
    result.dictionaryPath = checker.dictionaryPath();
    for (const SectionKind section : {SectionKind::Issue, SectionKind::Argument})
        result.sections.append(feedbackOn(section, state, settings, checker));
    return result;
}

void OpenDictionaryAhead()
{
    // A thread of its own at idle priority: the dictionary takes a tenth of a second of a core, and on a machine of
    // two it must not take it from the first screen's painting or the candidate's keys. It still opens within
    // moments of START, whenever a core is free; an end of the test that comes first waits for it. The end of the
    // program waits for it too, so that the dictionary is never half open then.
    static QThreadPool *pool = nullptr; // kept for the run: its thread ends by itself once idle
    static std::once_flag asked;
    std::call_once(asked, [] {
        pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { pool->waitForDone(); });
        pool->start([] {
            QThread::currentThread()->setPriority(QThread::IdlePriority);
            (void)EnglishSpellChecker().available();
        });
    });
}

} // namespace ixo
