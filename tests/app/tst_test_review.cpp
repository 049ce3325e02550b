// The end of a practice test on every road to the Test Review, without a window (no application of widgets
// exists here): the results stored, the display put back from Full Screen, the report built and the test kept in
// the practice history, or why it could not be.
#include "app/clock.h"
#include "app/data_files.h"
#include "app/full_screen.h"
#include "app/history.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/line_breaks.h"
#include "display_scripted.h"
#include "failing_file_calls.h"
#include "rules/report_name.h"
#include "rules/word_count.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

Q_DECLARE_METATYPE(std::optional<ixo::OpenSection>)

namespace {

const QDateTime Moment(QDate(2007, 8, 16), QTime(14, 5, 9));

struct Results
{
    int topicNo = 0;
    QString essay;
    int seconds = 0;
};

// The section results as a writing screen stores them when its section ends.
void stored(SectionKind section, const Results &r)
{
    TestState &t = State();
    (section == SectionKind::Issue ? t.IssueTopicNo : t.ArgumentTopicNo) = std::int16_t(r.topicNo);
    if (!r.essay.isNull() || r.seconds)
        StoreSectionResult(section, r.essay, r.seconds, r.seconds);
}

QStringList historyFiles()
{
    return QDir(HistoryFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

QByteArray historyFile()
{
    const QStringList files = historyFiles();
    if (files.size() != 1)
        return {};
    QFile file(QDir(HistoryFolder()).filePath(files.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolderFixture>();
        SetCurrentDateTimeForTesting(Moment);
        OpenDataFiles();
        QVERIFY(WriteIssueTopic(12, {12, u"Issue topic twelve."_s, 3, RecordInUse}).ok());
        QVERIFY(WriteArgumentTopic(34, {34, u"Argument topic."_s, 0, RecordInUse}).ok());
    }
    void cleanup()
    {
        SetDisplayBackendForTesting(nullptr);
        testing::FailNextFileWrites(0);
        m_folder.reset();
    }

    // Every road that leads to the Test Review, as the screens hand it to the end of the test.
    void roads_data()
    {
        QTest::addColumn<Results>("issue");    // stored before the end; topic only: chosen, never written
        QTest::addColumn<Results>("argument"); // the same
        QTest::addColumn<std::optional<OpenSection>>("open"); // the section the test ended in, Quit Test
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header"); // the history file's section lines

        const Results issue{12, u"One two three."_s, 2700};
        const Results argument{34, u"Four five."_s, 1799};
        QTest::newRow("the last Proceed of Section 2")
            << issue << argument << std::optional<OpenSection>() << "2007-08-16 Issue12 Argument34"
            << "issue topic 12 words 3 seconds 2700\r\nargument topic 34 words 2 seconds 1799\r\n";
        QTest::newRow("Quit Test writing Section 1, the Argument topic chosen at START")
            << Results{12, {}, 0} << Results{34, {}, 0}
            << std::optional<OpenSection>(OpenSection{SectionKind::Issue, u"Quit early."_s, 125, 125})
            << "2007-08-16 Issue12"
            << "issue topic 12 words 2 seconds 125\r\nargument none\r\n";
        QTest::newRow("Quit Test writing Section 2")
            << issue << Results{34, {}, 0}
            << std::optional<OpenSection>(OpenSection{SectionKind::Argument, u"Half an\nargument"_s, 600, 600})
            << "2007-08-16 Issue12 Argument34"
            << "issue topic 12 words 3 seconds 2700\r\nargument topic 34 words 3 seconds 600\r\n";
        QTest::newRow("Quit Test on the Section 2 directions")
            << issue << Results{34, {}, 0} << std::optional<OpenSection>() << "2007-08-16 Issue12"
            << "issue topic 12 words 3 seconds 2700\r\nargument none\r\n";
        QTest::newRow("Section 1 ran out, Argument skipped")
            << issue << Results{} << std::optional<OpenSection>() << "2007-08-16 Issue12"
            << "issue topic 12 words 3 seconds 2700\r\nargument none\r\n";
        QTest::newRow("Issue skipped, Section 2 ends")
            << Results{} << argument << std::optional<OpenSection>() << "2007-08-16 Argument34"
            << "issue none\r\nargument topic 34 words 2 seconds 1799\r\n";
        QTest::newRow("Quit Test at once, nothing written")
            << Results{12, {}, 0} << Results{}
            << std::optional<OpenSection>(OpenSection{SectionKind::Issue, QString(), 3, 3}) << "2007-08-16"
            << "issue topic 12 words 0 seconds 3\r\nargument none\r\n";
    }
    void roads()
    {
        QFETCH(Results, issue);
        QFETCH(Results, argument);
        QFETCH(std::optional<OpenSection>, open);
        QFETCH(QString, name);
        QFETCH(QString, header);
        stored(SectionKind::Issue, issue);
        stored(SectionKind::Argument, argument);

        const FinishedTest finished = FinishTest(open);

        // The open section's results are stored as a section's end stores them.
        if (open) {
            const TestState &t = State();
            const bool isIssue = open->section == SectionKind::Issue;
            QCOMPARE(isIssue ? t.IssueEssay : t.ArgumentEssay, open->essay);
            QCOMPARE(isIssue ? t.IssueElapsed : t.ArgumentElapsed, open->elapsedSeconds);
        }
        // The report, as the Test Review shows it, is the one built from the results.
        QCOMPARE(finished.report.name, name);
        QCOMPARE(finished.report.text, BuildReviewReport(State(), Moment).text);
        // Kept in the history as built, with the sections the test took, once, and the review told its name.
        const KeptTest outcome = finished.kept.result();
        QCOMPARE(outcome.historyNotKept, std::nullopt);
        QCOMPARE(outcome.fileName, u"2007-08-16 14-05-09.txt"_s);
        WaitForHistoryWrites();
        QCOMPARE(historyFiles(), QStringList{u"2007-08-16 14-05-09.txt"_s});
        const QByteArray bytes = historyFile();
        QVERIFY2(bytes.contains("\r\nformat classic\r\n" + header.toLatin1()), bytes.constData());
        QVERIFY(bytes.endsWith(WithCrLf(finished.report.text).toUtf8()));
        // Each essay the report holds is found again at its place, exactly as the box held it.
        const HistoryReport kept = ReadKeptTest(ListHistory().value(0));
        QCOMPARE(kept.problem, HistoryProblem::None);
        const TestState &t = State();
        QCOMPARE(kept.issueEssay,
                 SectionWritten(t.IssueTopicNo, t.IssueWords) ? std::optional(t.IssueEssay) : std::nullopt);
        QCOMPARE(kept.argumentEssay,
                 SectionWritten(t.ArgumentTopicNo, t.ArgumentWords) ? std::optional(t.ArgumentEssay) : std::nullopt);
    }

    // The kept test says the format it ran in, and for each written section its pace and the feedback's figures,
    // so that the list and its charts need no report; its essays, Chinese and line breaks among them, are found
    // at their places.
    void keptWithFormatPaceAndFigures()
    {
        ChosenTestFormat() = TestFormat::Today;
        State().IssueTopicNo = 12;
        StartPaceSamples(SectionKind::Issue, 30);
        const QString essay = u"Dr. Li wrote fast. Then she stoped.\n\n\u4e2d\u6587 end"_s;
        StoreSectionResult(SectionKind::Issue, essay, 25, 25);

        const FinishedTest finished = FinishTest();
        QCOMPARE(finished.kept.result().historyNotKept, std::nullopt);
        const HistoryEntry entry = ListHistory().value(0);
        QCOMPARE(entry.header.format, TestFormat::Today);
        const PracticeSection &issue = entry.header.issue;
        QCOMPARE(issue.words, State().IssueWords);
        QVERIFY(issue.pace.has_value());
        QCOMPARE(issue.pace->limitMinutes, 30);
        QCOMPARE(issue.pace->secondsUsed, 25);
        QCOMPARE(issue.pace->endWords, State().IssueWords);
        QCOMPARE(issue.pace->sampleCount, 2);
        QVERIFY(issue.pace->samples.isEmpty()); // the list reads no samples
        QVERIFY(issue.figures.has_value());
        QCOMPARE(issue.figures->rulesVersion, FeedbackRulesVersion);
        QCOMPARE(issue.figures->sentences, 3);
        QCOMPARE(*issue.figures, KeptFigures(finished.feedback.sections.at(0).feedback));
        QCOMPARE(issue.ratingHalfPoints, std::nullopt);
        QVERIFY(!entry.header.argument.taken());

        const HistoryReport kept = ReadKeptTest(entry);
        QCOMPARE(kept.header.issue.pace->samples, (QList<std::int32_t>{0, 0}));
        QCOMPARE(PaceFromKept(*kept.header.issue.pace), *finished.feedback.sections.at(0).pace);
        QCOMPARE(kept.issueEssay, std::optional(essay));
        ChosenTestFormat() = TestFormat::Classic;
    }

    // The feedback of a kept test, computed again from its file, gives the figures the review gave; a report changed
    // by hand, or a file of the first version, gives none rather than wrong ones.
    void keptFeedbackComputedAgain_data()
    {
        QTest::addColumn<QByteArray>("from"); // the file's bytes changed from this
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("issue");    // SectionOutcome of the computation again
        QTest::addColumn<int>("argument"); // the same
        const int written = int(SectionOutcome::Written);
        const int notFound = int(SectionOutcome::NotFound);
        QTest::newRow("as kept") << QByteArray() << QByteArray() << written << written;
        QTest::newRow("two words of the Issue essay made one, the same length")
            << QByteArray("Then she stopped.") << QByteArray("Then shestopped. ") << notFound << written;
        QTest::newRow("a word added to the Issue essay: every place after it moves")
            << QByteArray("Then she stopped.") << QByteArray("Then she stopped now.") << notFound << notFound;
        QTest::newRow("a word taken from the Argument essay, the same length")
            << QByteArray("Four five six.") << QByteArray("Four fivesix. ") << written << notFound;
        QTest::newRow("the report cut short") << QByteArray("Four five six.") << QByteArray() << written << notFound;
    }
    void keptFeedbackComputedAgain()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, issue);
        QFETCH(int, argument);
        StartPaceSamples(SectionKind::Issue, 45);
        stored(SectionKind::Issue, {12, u"Dr. Li wrote fast.\nThen she stopped."_s, 2700});
        stored(SectionKind::Argument, {34, u"Four five six."_s, 1799});
        const FinishedTest finished = FinishTest();
        WaitForHistoryWrites();
        const HistoryEntry entry = ListHistory().value(0);
        if (!from.isEmpty()) {
            QByteArray bytes = historyFile();
            QVERIFY(bytes.contains(from));
            bytes.replace(from, to);
            QFile file(QDir(HistoryFolder()).filePath(entry.fileName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }

        const TestFeedback again = FeedbackOnKeptTest(ReadKeptTest(entry), EnglishSpellChecker());
        QCOMPARE(again.sections.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const SectionFeedback &section = again.sections.at(i);
            const SectionFeedback &before = finished.feedback.sections.at(i);
            QCOMPARE(int(section.outcome), i == 0 ? issue : argument);
            QCOMPARE(section.topicNo, before.topicNo);
            if (section.outcome != SectionOutcome::Written)
                continue;
            QCOMPARE(section.feedback.words, before.feedback.words);
            QCOMPARE(KeptFigures(section.feedback), KeptFigures(before.feedback));
            QCOMPARE(section.pace, before.pace);
            QCOMPARE(section.feedback.pace.has_value(), before.pace.has_value());
        }
    }

    // A file of the first version gives no places: its essays are read from the report's layout, in either
    // language, only where exactly one reading gives each written section the words its header counts.
    void keptFeedbackOfVersion1_data()
    {
        QTest::addColumn<QByteArray>("sections"); // the header's section lines
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("issue"); // SectionOutcome
        QTest::addColumn<int>("argument");
        QTest::addColumn<QString>("issueEssay"); // the essay computed, when written
        const QString gap(10, u' ');
        const auto counts = [&gap](const QString &words, const QString &time, int n) {
            return words + QString::number(n) + gap + time + u"00:45:00"_s + gap +
                   u"DATE: 2007-08-16 14:05:09\r\n\r\n"_s;
        };
        const QString issueBlock = u"TOPIC: ISSUE12 - T\r\n"_s + counts(u"WORDS: "_s, u"TIME: "_s, 4);
        const QString argumentBlock = u"\r\n\r\n\r\nTOPIC: ARGUMENT34 - A\r\n"_s + counts(u"WORDS: "_s, u"TIME: "_s, 3);
        const QByteArray both = "issue topic 12 words 4 seconds 2700\r\nargument topic 34 words 3 seconds 1799\r\n";
        const int written = int(SectionOutcome::Written);
        const int notFound = int(SectionOutcome::NotFound);
        const int notWritten = int(SectionOutcome::NotWritten);
        QTest::newRow("Issue alone") << QByteArray("issue topic 12 words 4 seconds 2700\r\nargument none\r\n")
                                     << issueBlock + u"One two.\r\nThree four."_s << written << notWritten
                                     << u"One two.\nThree four."_s;
        QTest::newRow("both sections, the Issue essay ending in empty lines")
            << both << issueBlock + u"One two three four.\r\n\r\n"_s + argumentBlock + u"Five six seven."_s << written
            << written << u"One two three four.\n\n"_s;
        QTest::newRow("Argument alone") << QByteArray("issue none\r\nargument topic 34 words 3 seconds 1799\r\n")
                                        << argumentBlock + u"Five six seven."_s << notWritten << written << QString();
        QTest::newRow("in Chinese") << QByteArray("issue topic 12 words 4 seconds 2700\r\nargument none\r\n")
                                    << u"题目：ISSUE12 - T\r\n"_s + counts(u"字数："_s, u"用时："_s, 4) +
                                           u"One two three four."_s
                                    << written << notWritten << u"One two three four."_s;
        QTest::newRow("a word added by hand")
            << QByteArray("issue topic 12 words 4 seconds 2700\r\nargument none\r\n")
            << issueBlock + u"One two three four five."_s << notFound << notWritten << QString();
        // The Argument block copied into the report a second time: no reading gives both counts.
        QTest::newRow("a block copied by hand")
            << QByteArray("issue topic 12 words 4 seconds 2700\r\nargument topic 34 words 3 seconds 1799\r\n")
            << issueBlock + u"One two three four."_s + argumentBlock + u"Five six seven."_s + argumentBlock +
                   u"Five six seven."_s
            << notFound << notFound << QString();
    }
    void keptFeedbackOfVersion1()
    {
        QFETCH(QByteArray, sections);
        QFETCH(QString, report);
        QFETCH(int, issue);
        QFETCH(int, argument);
        QFETCH(QString, issueEssay);
        QDir().mkpath(HistoryFolder());
        QFile file(QDir(HistoryFolder()).filePath(u"2007-08-16 14-05-09.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n" + sections + "\r\n" +
                   report.toUtf8());
        file.close();
        const TestFeedback again = FeedbackOnKeptTest(ReadKeptTest(ListHistory().value(0)), EnglishSpellChecker());
        QCOMPARE(int(again.sections.at(0).outcome), issue);
        QCOMPARE(int(again.sections.at(1).outcome), argument);
        if (issue == int(SectionOutcome::Written))
            QCOMPARE(again.sections.at(0).feedback.words, CountWords(issueEssay));
        if (argument == int(SectionOutcome::Written))
            QCOMPARE(again.sections.at(1).feedback.words, 3);
        QVERIFY(!again.sections.at(0).pace);
    }

    // The display switched to 640 by 480 goes back to the mode recorded at START before the review opens.
    void fullScreenSwitchedBack()
    {
        ScriptedDisplayBackend &display = UseScriptedDisplay({1024, 768, 75}, {{640, 480, 60}, {640, 480, 75}});
        Settings().setFullScreen(true);
        QCOMPARE(EnterFullScreen(), FullScreenWay::DisplaySwitched);
        QCOMPARE(display.current(), (DisplayMode{640, 480, 75}));

        FinishTest();
        QCOMPARE(display.current(), (DisplayMode{1024, 768, 75}));
        QVERIFY(!DisplayIsSwitched());
        QCOMPARE(display.switchesAsked().size(), 2);
    }

    // Where the display refused the switch, the test screens stood on the backdrop; the end of the test ends it
    // and asks the display for nothing.
    void backdropEnds()
    {
        ScriptedDisplayBackend &display = UseScriptedDisplay({1024, 768, 60}, {{640, 480, 60}});
        display.refuseSwitches(true);
        Settings().setFullScreen(true);
        QCOMPARE(EnterFullScreen(), FullScreenWay::Backdrop);
        QVERIFY(TestScreensOnBackdrop());
        const qsizetype asked = display.switchesAsked().size();

        FinishTest();
        QVERIFY(!TestScreensOnBackdrop());
        QCOMPARE(display.switchesAsked().size(), asked);
    }

    // The report and the feedback are there before the kept test's synced write has ended; the write keeps the
    // test as it ended, once, whatever a new test begun meanwhile (Return) changes.
    void keptBesideTheReview()
    {
        stored(SectionKind::Issue, {12, u"One two three."_s, 2700});
        QSemaphore held;
        StartHistoryWrite([&held] { held.acquire(); });

        const FinishedTest finished = FinishTest();
        QCOMPARE(finished.report.name, u"2007-08-16 Issue12"_s);
        QVERIFY(!finished.kept.isFinished());
        QVERIFY(historyFiles().isEmpty());
        ResetProgramState();
        stored(SectionKind::Issue, {12, u"A new essay begun."_s, 60});
        held.release();

        QCOMPARE(finished.kept.result().fileName, u"2007-08-16 14-05-09.txt"_s);
        QCOMPARE(finished.kept.result().historyNotKept, std::nullopt);
        WaitForHistoryWrites();
        QCOMPARE(historyFiles(), QStringList{u"2007-08-16 14-05-09.txt"_s});
        QVERIFY(historyFile().endsWith("One two three."));
        const TestFeedback &feedback = finished.feedback;
        QCOMPARE(feedback.sections.size(), 2);
        QCOMPARE(feedback.sections.first().outcome, SectionOutcome::Written);
        QCOMPARE(feedback.sections.first().feedback.words, 3);
    }

    // A test that cannot be kept still reaches its review, with the report whole and the reason why.
    void historyNotKept_data()
    {
        QTest::addColumn<QString>("blocker"); // a file in the place of this folder; empty: the disk is full
        QTest::addColumn<QString>("reason");
        QTest::newRow("the disk is full") << ""
                                          << "No space left on device";
        QTest::newRow("a file in the place of review/history") << "review/history"
                                                               << "review/history: ";
    }
    void historyNotKept()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        stored(SectionKind::Issue, {12, u"One two three."_s, 2700});
        if (blocker.isEmpty()) {
            testing::FailNextFileWrites(1);
        } else {
            QFile file(QDir(m_folder->path()).filePath(blocker));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const FinishedTest finished = FinishTest();
        const KeptTest kept = finished.kept.result();
        QVERIFY(kept.historyNotKept.has_value());
        QVERIFY2(kept.historyNotKept->reason.contains(reason), qPrintable(kept.historyNotKept->reason));
        QCOMPARE(kept.fileName, QString());
        QCOMPARE(finished.report.name, u"2007-08-16 Issue12"_s);
        QVERIFY(finished.report.text.endsWith(u"One two three."_s));
        QVERIFY(historyFiles().isEmpty());
    }

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
};

QTEST_GUILESS_MAIN(TestReviewTest)
#include "tst_test_review.moc"
