// START without a window: what it stores as its checks go, the options, Full Screen's fallback, and the first
// screen with the clock its section starts from.
#include "app/road.h"
#include "app/test_state.h"
#include "display_scripted.h"
#include "test_support.h"

#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

Q_DECLARE_METATYPE(ixo::Screen)

namespace {

StartEntries byNumber(const QString &issueTopic, const QString &argumentTopic)
{
    StartEntries entries;
    entries.issueTopic = issueTopic;
    entries.argumentTopic = argumentTopic;
    entries.issueMinutes = u"45"_s;
    entries.argumentMinutes = u"30"_s;
    return entries;
}

} // namespace

class RoadTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<ProgramFolderFixture>(); }
    void cleanup()
    {
        SetDisplayBackendForTesting(nullptr);
        m_folder.reset();
    }

    // A check that fails ends START: what the checks before it stored stays, the options and the results of an
    // earlier test are as they were, and no clock starts.
    void failedCheckStoresWhatWasChecked()
    {
        TestState &t = State();
        t.IssueWords = 12;
        t.MinutesLeft = 7;
        StartEntries entries = byNumber(u"12"_s, u"243"_s);
        entries.quickStart = true;

        const StartOutcome outcome = StartPracticeTest(entries);
        QCOMPARE(outcome.fault, (StartFault{TextId::WrongArgumentTopicNumber, StartBox::ArgumentTopic}));
        QCOMPARE(t.IssueTopicNo, std::int16_t(12));
        QCOMPARE(t.ArgumentTopicNo, std::int16_t(243));
        QCOMPARE(Settings().IssueMinutes, std::int16_t(0));
        QVERIFY(!Settings().quickStart());
        QCOMPARE(t.IssueWords, 12);
        QCOMPARE(t.MinutesLeft, std::int16_t(7));
    }

    // Which screen START opens, and the clock it starts for that screen's section.
    void firstScreen_data()
    {
        QTest::addColumn<bool>("quickStart");
        QTest::addColumn<bool>("issueRandom");
        QTest::addColumn<int>("skip");
        QTest::addColumn<QString>("issueMinutes");
        QTest::addColumn<QString>("argumentMinutes");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("minutesLeft"); // 999: the screen starts the clock itself
        QTest::newRow("directions") << false << false << 0 << "45"
                                    << "30" << Screen::Pro1 << 44;
        QTest::newRow("quick start by number") << true << false << 0 << "45"
                                               << "30" << Screen::Pro4 << 44;
        QTest::newRow("quick start unlimited") << true << false << 0 << "0"
                                               << "30" << Screen::Pro4 << -2;
        QTest::newRow("quick start random") << true << true << 0 << "90"
                                            << "30" << Screen::Pro3 << 89;
        QTest::newRow("skip issue") << false << false << 1 << "45"
                                    << "30" << Screen::Pro6 << 999;
        QTest::newRow("skip issue, quick start") << true << false << 1 << "45"
                                                 << "20" << Screen::Pro7 << 19;
        QTest::newRow("skip argument, quick start") << true << true << 2 << "45"
                                                    << "30" << Screen::Pro3 << 44;
    }
    void firstScreen()
    {
        QFETCH(bool, quickStart);
        QFETCH(bool, issueRandom);
        QFETCH(int, skip);
        QFETCH(QString, issueMinutes);
        QFETCH(QString, argumentMinutes);
        QFETCH(Screen, screen);
        QFETCH(int, minutesLeft);
        State().MinutesLeft = 999;
        State().SecondsLeft = 5;
        Settings().setSkip(Skip(skip));
        StartEntries entries = byNumber(u"12"_s, u"34"_s);
        entries.quickStart = quickStart;
        entries.issueRandom = issueRandom;
        entries.issueMinutes = issueMinutes;
        entries.argumentMinutes = argumentMinutes;

        const StartOutcome outcome = StartPracticeTest(entries);
        QCOMPARE(outcome.fault, std::nullopt);
        QCOMPARE(outcome.firstScreen, screen);
        QCOMPARE(int(State().MinutesLeft), minutesLeft);
        QCOMPARE(State().SecondsLeft, std::int16_t(minutesLeft == 999 ? 5 : 60));
        QCOMPARE(Settings().quickStart(), quickStart);
        QCOMPARE(Settings().issueRandom(), issueRandom);
    }

    // A new test starts without the results of the last one.
    void startClearsEarlierResults()
    {
        TestState &t = State();
        t.IssueWords = 12;
        t.IssueElapsed = 600;
        t.IssueEssay = u"an earlier Issue essay"_s;
        t.ArgumentWords = 34;
        t.ArgumentEssay = u"an earlier Argument essay"_s;
        QCOMPARE(StartPracticeTest(byNumber(u"12"_s, u"34"_s)).fault, std::nullopt);
        QCOMPARE(t.IssueWords, 0);
        QCOMPARE(t.IssueElapsed, 0);
        QCOMPARE(t.ArgumentWords, 0);
        QVERIFY(t.IssueEssay.isEmpty());
        QVERIFY(t.ArgumentEssay.isEmpty());
    }

    // Full Screen where the display has no 640 by 480 mode: the setting is off again and START goes on; where the
    // mode cannot change at all, the test screens stand on the backdrop.
    void fullScreen_data()
    {
        QTest::addColumn<bool>("offersVga");
        QTest::addColumn<bool>("switches");
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("switched") << true << true << false;
        QTest::newRow("no 640 by 480 mode") << false << true << true;
        QTest::newRow("no mode switching: the backdrop") << false << false << false;
    }
    void fullScreen()
    {
        QFETCH(bool, offersVga);
        QFETCH(bool, switches);
        QFETCH(bool, unavailable);
        ScriptedDisplayBackend &display =
            UseScriptedDisplay({1024, 768, 60}, offersVga ? QList<DisplayMode>{{640, 480, 60}} : QList<DisplayMode>{});
        display.setSwitchesModes(switches);
        StartEntries entries = byNumber(u"12"_s, u"34"_s);
        entries.fullScreen = true;

        const StartOutcome outcome = StartPracticeTest(entries);
        QCOMPARE(outcome.fault, std::nullopt);
        QCOMPARE(outcome.fullScreenUnavailable, unavailable);
        QCOMPARE(Settings().fullScreen(), !unavailable);
        QCOMPARE(outcome.firstScreen, Screen::Pro1);
        QCOMPARE(State().SavedWidth, std::int16_t(1024));
    }

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
};

QTEST_GUILESS_MAIN(RoadTest)
#include "tst_road.moc"
