// ixo_screen_driver: opens one screen of the practice test in a program folder and leaves it open, so that it can
// be looked at, or photographed, at any display scale (QT_SCALE_FACTOR); scripts/scaled_screenshots.sh uses it.
//
// Usage: ixo_screen_driver PROGRAM_FOLDER VIEW
//   VIEW  pro3                   the Issue topic selection, topics 1 and 123
//         pro4                   the Issue writing screen with a few lines of an essay
//         pro4-exit-section      the same with its Exit Section panel open
//         pro6-more-directions   the Section 2 directions with their More Directions box
//         over                   the Test Review of an Issue essay written in 29 minutes 40 seconds
//         feedback, feedback-zh  its Feedback window, in English and in Chinese
// The folder must hold data/issue.dat. Runs until it is killed.
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "data/text_table.h"
#include "test_support.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "ui/test/directions_screens.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

using namespace ixo;

namespace {

const QString Essay = QStringLiteral(
    "A habit is tested only when it becomes inconvenient. Anyone can keep a promise that costs nothing; the "
    "character of a person shows in the promise kept on a tired evening, when breaking it would go unnoticed.\n\n"
    "Consider the student who rehearses an essay every week under a real clock.");

// The clock stands still: every picture of the same view is the same.
WritingScreen *openIssueSection()
{
    return testing::OpenIssueWritingScreen(1, 45, Essay);
}

// A 30-minute Issue section: the first words after two and a half minutes of planning, a steady pace with a
// pause of two minutes, and four minutes of rereading at the end, with a few words cut.
PaceRecord paceOfAnIssueSection(std::int32_t endWords)
{
    QList<std::int32_t> raw;
    std::int32_t words = 0;
    for (std::int32_t second = 10; second <= 1780; second += 10) {
        if (second > 150 && second <= 1500 && !(second > 720 && second <= 840))
            words += second > 420 && second <= 540 ? 6 : 3;
        raw.append(words);
    }
    // Scaled to the essay, which had two words more before the rereading at the end.
    PaceRecord record{30, 1780, {}, endWords};
    for (const std::int32_t w : raw)
        record.samples.append(w * (endWords + 2) / words);
    for (qsizetype i = 1560 / 10; i < record.samples.size(); ++i)
        record.samples[i] = endWords;
    return record;
}

// The Test Review of the Issue essay above, as a test that ended after its section shows it.
over *openReview()
{
    TestState &t = State();
    t.IssueTopicNo = 1;
    Settings().setSkip(Skip::Argument);
    StoreSectionResult(SectionKind::Issue, Essay, 1780, 1780);
    t.IssuePace = paceOfAnIssueSection(t.IssueWords);
    return ShowTestReview(FinishTest());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QStringList views{QStringLiteral("pro3"),
                            QStringLiteral("pro4"),
                            QStringLiteral("pro4-exit-section"),
                            QStringLiteral("pro6-more-directions"),
                            QStringLiteral("over"),
                            QStringLiteral("feedback"),
                            QStringLiteral("feedback-zh")};
    if (args.size() != 3 || !views.contains(args.at(2))) {
        std::fputs("Usage: ixo_screen_driver PROGRAM_FOLDER pro3|pro4|pro4-exit-section|pro6-more-directions|over|"
                   "feedback|feedback-zh\n",
                   stderr);
        return 2;
    }
    const QString view = args.at(2);

    SetProgramFolderForTesting(args.at(1));
    SetPoolCodePage(CodePage::Windows1252);
    OpenDataFiles();
    Settings().IssueMinutes = 45;
    Settings().ArgumentMinutes = 30;

    if (view == QLatin1String("pro3")) {
        State().IssueTopicNo = 1;
        State().MinutesLeft = 44;
        State().SecondsLeft = 60;
        ScriptRandomForTesting({0.5}); // the second topic: 123 of 244
        if (!ShowScreen(Screen::Pro3))
            return 3;
    } else if (view.startsWith(QLatin1String("over")) || view.startsWith(QLatin1String("feedback"))) {
        if (view == QLatin1String("feedback-zh"))
            State().LanguageOffset = ChineseOffset;
        over *review = openReview();
        if (view != QLatin1String("over"))
            review->feedback_Click();
    } else if (view == QLatin1String("pro6-more-directions")) {
        auto *screen = qobject_cast<DismissibleDirections *>(ShowScreen(Screen::Pro6));
        if (!screen)
            return 3;
        screen->dismiss_Click();
    } else {
        WritingScreen *screen = openIssueSection();
        if (!screen)
            return 3;
        if (view == QLatin1String("pro4-exit-section"))
            screen->squit_Click();
    }
    return QApplication::exec();
}
