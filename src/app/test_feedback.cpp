#include "app/test_feedback.h"

#include "app/history.h"
#include "app/test_state.h"
#include "rules/report_name.h"
#include "rules/word_count.h"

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
    result.sections.append(feedbackOnKept(SectionKind::Issue, kept.header.issue, kept.issueEssay, checker));
    result.sections.append(feedbackOnKept(SectionKind::Argument, kept.header.argument, kept.argumentEssay, checker));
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
    static std::once_flag asked;
    // The global pool is waited for when the application ends, so the dictionary is never half open then.
    std::call_once(asked,
                   [] { QThreadPool::globalInstance()->start([] { (void)EnglishSpellChecker().available(); }); });
}

} // namespace ixo
