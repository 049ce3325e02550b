// The pace of each section as its clock samples it, on every road through a practice test: START, the topic
// selection, the writing screens with their clock ticked by hand (one call of the tick handler is one second), and
// every way a section ends (Exit Section, the time running out, Quit Test, a skipped section, the Section 2
// directions left by Quit Test), with Safe Mode, Quick Start and Full Screen.
#include "app/data_files.h"
#include "app/road.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/pool_format.h"
#include "display_scripted.h"
#include "test_support.h"
#include "ui/screens.h"
#include "ui/test/pro3.h"
#include "ui/test/writing_screen.h"
#include "widgets.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::ProgramFolderFixture;
using ixo::testing::VisibleWindow;

Q_DECLARE_METATYPE(std::optional<ixo::PaceRecord>)

namespace {

QByteArray poolBytes(SectionKind kind, int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += EncodeRecord(kind, TopicRecord{std::int16_t(n), u"Topic %1."_s.arg(n), 0, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

PaceRecord record(int limit, int secondsUsed, QList<std::int32_t> samples, int endWords)
{
    return PaceRecord{std::int16_t(limit), secondsUsed, std::move(samples), endWords};
}

// What a road does on the screens, one step a letter group, separated by spaces:
//   "t<n>"   n ticks of the clock of the screen shown;
//   "w<n>"   a word typed, then a tick, n times (the candidate writes one word a second);
//   "d<n>"   n words deleted from the end of the box (Backspace up to a space);
//   "exit"   Exit Section, confirmed;   "quit"   Quit Test, confirmed;   "go"   Proceed;
//   any other name: a click on the screen's control of that name;
//   "topic"  the first topic chosen and confirmed on the topic selection;
//   "pro4"   the Issue writing screen opened in place of the directions that START led to.
void playStep(const QString &step)
{
    // The test screen shown, as a window or on the Full Screen backdrop.
    QWidget *shown = nullptr;
    for (QWidget *w : QApplication::allWidgets()) {
        static const QStringList screens{u"pro3"_s, u"pro4"_s, u"pro6"_s, u"pro7"_s};
        if (w->isVisible() && screens.contains(w->objectName()))
            shown = w;
    }
    QVERIFY2(shown || step == u"pro4", qPrintable(u"no test screen for the step "_s + step));
    auto *writing = qobject_cast<WritingScreen *>(shown);
    const int count = step.size() > 1 ? step.mid(1).toInt() : 0;
    if (step == u"pro4") {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        testing::RunDeferredDeletes();
        ShowScreen(Screen::Pro4);
    } else if (step == u"exit") {
        Click(shown, u"squit"_s);
        Click(shown, u"Image2"_s);
    } else if (step == u"quit") {
        Click(shown, u"tquit"_s);
        Click(shown, u"Image3"_s);
    } else if (step == u"go") {
        Click(shown, u"Image4"_s);
    } else if (step == u"topic") {
        Click(shown, u"st1"_s);
        Click(shown, u"yes"_s);
    } else if (step.startsWith(u't')) {
        auto *selection = qobject_cast<pro3 *>(shown);
        QVERIFY(selection || writing);
        for (int i = 0; i < count; ++i) {
            if (selection)
                selection->Timer1_Timer();
            else
                writing->Timer1_Timer();
        }
    } else if (step.startsWith(u'w')) {
        QVERIFY(writing);
        for (int i = 0; i < count; ++i) {
            QTest::keyClicks(Child(writing, u"tin"_s), u"word "_s);
            writing->Timer1_Timer();
        }
    } else if (step.startsWith(u'd')) {
        QVERIFY(writing);
        auto *box = Child<QPlainTextEdit>(writing, u"tin"_s);
        for (int i = 0; i < 5 * count; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        Click(shown, step);
    }
}

} // namespace

class PaceSamplesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_folder->writeDataFile(u"issue.dat"_s, poolBytes(SectionKind::Issue, IssuePoolSize));
        m_folder->writeDataFile(u"argue.dat"_s, poolBytes(SectionKind::Argument, ArgumentPoolSize));
        QVERIFY(OpenDataFiles().isEmpty());
    }
    void cleanup()
    {
        testing::CloseAllWindows();
        CloseDataFiles();
        SetDisplayBackendForTesting(nullptr);
        m_folder.reset();
    }

    void roads_data()
    {
        QTest::addColumn<QString>("options"); // q: Quick Start, r: Issue topic at random, s: Safe Mode, f: Full
                                              // Screen, I / A: Issue / Argument skipped
        QTest::addColumn<QString>("issueMinutes");
        QTest::addColumn<QString>("argumentMinutes");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<std::optional<PaceRecord>>("issue");
        QTest::addColumn<std::optional<PaceRecord>>("argument");
        using P = std::optional<PaceRecord>;

        // Five quiet seconds, a word a second for 30 seconds, 20 seconds more (the last five with the Exit
        // Section panel open, as the clock runs on under it), Exit Section; the Argument runs out after three
        // words.
        const QString issueThenArgumentRunsOut = u"t5 w30 t15 squit t5 Image2 go w3 t57 go go go"_s;
        const P issue = record(45, 55, {5, 15, 25, 30, 30}, 30);
        const P argumentRanOut = record(1, 60, {3, 3, 3, 3, 3, 3}, 3);
        QTest::newRow("Quick Start, Exit Section, then the time runs out")
            << "q"
            << "45"
            << "1" << issueThenArgumentRunsOut << issue << argumentRanOut;
        QTest::newRow("the same with Safe Mode") << "qs"
                                                 << "45"
                                                 << "1" << issueThenArgumentRunsOut << issue << argumentRanOut;
        QTest::newRow("the same in Full Screen") << "qf"
                                                 << "45"
                                                 << "1" << issueThenArgumentRunsOut << issue << argumentRanOut;

        // The Issue clock starts with the topic selection: its 25 seconds are samples of an empty box.
        QTest::newRow("topic selection, then Quit Test")
            << "qr"
            << "2"
            << "30" << u"t25 topic w4 t6 quit"_s << P(record(2, 35, {0, 0, 4}, 4)) << P();
        QTest::newRow("the topic selection's time runs out")
            << "qrA"
            << "1"
            << "30" << u"t60 t1 go go"_s << P(record(1, 60, {0, 0, 0, 0, 0, 0}, 0)) << P();

        // Words removed at the end, and a section that ends between two samples.
        QTest::newRow("revision at the end, Argument skipped")
            << "qA"
            << "45"
            << "30" << u"w12 d4 t11 exit go"_s << P(record(45, 23, {10, 8}, 8)) << P();
        QTest::newRow("unlimited Issue") << "qA"
                                         << "0"
                                         << "30" << u"w25 exit go"_s << P(record(-1, 25, {10, 20}, 25)) << P();
        QTest::newRow("Issue skipped, Argument written")
            << "qI"
            << "45"
            << "30" << u"w15 exit go go"_s << P() << P(record(30, 15, {10}, 15));
        QTest::newRow("no word, Exit Section before the first sample")
            << "qA"
            << "45"
            << "30" << u"t3 exit go"_s << P(record(45, 3, {}, 0)) << P();
        // Section 2's clock starts with its directions, but a section left there was never written.
        QTest::newRow("Quit Test on the Section 2 directions")
            << ""
            << "45"
            << "30" << u"pro4 w10 exit go quit"_s << P(record(45, 10, {10}, 10)) << P();
    }
    void roads()
    {
        QFETCH(QString, options);
        QFETCH(QString, issueMinutes);
        QFETCH(QString, argumentMinutes);
        QFETCH(QString, steps);
        QFETCH(std::optional<PaceRecord>, issue);
        QFETCH(std::optional<PaceRecord>, argument);

        UseScriptedDisplay({1024, 768, 60}, {{640, 480, 60}});
        Settings().setSafeMode(options.contains(u's'));
        Settings().setSkip(options.contains(u'I') ? Skip::Issue : options.contains(u'A') ? Skip::Argument : Skip::None);
        StartEntries entries;
        entries.issueRandom = options.contains(u'r');
        entries.issueTopic = entries.issueRandom ? QString() : u"12"_s;
        entries.argumentTopic = u"34"_s;
        entries.issueMinutes = issueMinutes;
        entries.argumentMinutes = argumentMinutes;
        entries.quickStart = options.contains(u'q');
        entries.fullScreen = options.contains(u'f');
        // An earlier test's pace is gone when a new one starts.
        State().IssuePace = record(45, 10, {1}, 1);
        State().ArgumentPace = record(30, 10, {1}, 1);
        const StartOutcome outcome = StartPracticeTest(entries);
        QVERIFY(!outcome.fault);
        QCOMPARE(outcome.fullScreenUnavailable, false);
        if (!steps.startsWith(u"pro4"))
            ShowScreen(outcome.firstScreen);

        for (const QString &step : steps.split(u' ')) {
            playStep(step);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(VisibleWindow(u"over"_s), "the road ends at the Test Review");
        QCOMPARE(State().IssuePace, issue);
        QCOMPARE(State().ArgumentPace, argument);
        QVERIFY(!State().Pacing);
    }

    // A section's results stored without its clock's samples (as by a test of the report) keep no pace, and never
    // the samples of the other section.
    void noSamplesNoPace()
    {
        StartPaceSamples(SectionKind::Argument, 30);
        StoreSectionResult(SectionKind::Issue, u"one two"_s, 20, 20);
        QCOMPARE(State().IssuePace, std::nullopt);
        QVERIFY(State().Pacing);
        StoreSectionResult(SectionKind::Argument, u"one two three"_s, 20, 20);
        QCOMPARE(State().ArgumentPace, record(30, 20, {0, 0}, 3));
        QVERIFY(!State().Pacing);
    }
};

QTEST_MAIN(PaceSamplesTest)
#include "tst_pace_samples.moc"
