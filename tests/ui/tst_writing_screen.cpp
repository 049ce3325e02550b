// The writing screens pro4 (Issue) and pro7 (Argument): countdown, panels, results, next screen, word count,
// autosave and the editing buttons. Timer handlers are called directly; nothing waits for real seconds.
#include "app/autosave.h"
#include "app/clock.h"
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/autosave_file.h"
#include "data/file_calls.h"
#include "data/line_breaks.h"
#include "failing_file_calls.h"
#include "platform/display_mode.h"
#include "rules/word_count.h"
#include "screens_at_ratios.h"
#include "test_support.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plain_text_box.h"
#include "ui/screens.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/writing_screen.h"
#include "widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::FindNamed;

namespace {

// Pool files of `count` records "<word> topic n.", with some texts replaced.
QByteArray poolBytes(SectionKind kind, int count, const QMap<int, QString> &texts = {})
{
    // The records are numbered from 1 to count, and each record's text comes from texts when it
    // holds that number. For example, n = 12 with no override gives "Issue topic 12.", which
    // layout expects on pro4 because init picks Issue topic 12.
    QByteArray bytes;
    const QString word = kind == SectionKind::Issue ? QStringLiteral("Issue") : QStringLiteral("Argument");
    for (int n = 1; n <= count; ++n) {
        // The record number is n narrowed to 16 bits. The other two fields stay fixed for every
        // record, so only the number and the text differ between records.
        TopicRecord record{std::int16_t(n), texts.value(n, QStringLiteral("%1 topic %2.").arg(word).arg(n)), 0,
                           RecordInUse};
        bytes += EncodeRecord(kind, record, CodePage::Windows1252);
    }
    return bytes;
}

// Finds the first top-level widget that is not hidden and has the given object name, or returns
// nullptr when none matches. The tests use it to tell which screen a click led to.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->isHidden() && w->objectName() == name)
            return w;
    return nullptr;
}

// Lists the object names of all top-level widgets that are not hidden. Several tests compare the
// list with a single name to prove that the old screen went away and only the next one is shown.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->isHidden())
            names << w->objectName();
    return names;
}

// A display that records the modes it is asked for.
class RecordingDisplay final : public DisplayBackend
{
public:
    // The list belongs to the test and must outlive this backend. Each successful setMode appends
    // to it, so an empty list means no mode was ever set.
    explicit RecordingDisplay(QList<DisplayMode> *set) : m_set(set) {}
    // The current mode is fixed at 640x480 at 60 Hz, whatever setMode was asked for.
    DisplayMode currentMode() override { return {640, 480, 60}; }
    // Offers two modes, so the saved mode 1024x768 at 75 Hz used by nextScreen is one the display
    // can take.
    QList<DisplayMode> modes() override { return {{640, 480, 60}, {1024, 768, 75}}; }
    // Records every request in order and always reports success. A test can therefore compare the
    // exact sequence of modes set, and a failed switch is never simulated.
    bool setMode(int width, int height, int refreshRate) override
    {
        m_set->append({width, height, refreshRate});
        // Makes screenSize follow the last mode set, so code that reads the size after a switch
        // sees the new one.
        m_screen = QSize(width, height);
        return true;
    }
    // Reports 640x480 until setMode is called.
    QSize screenSize() override { return m_screen; }

private:
    QSize m_screen{640, 480};
    QList<DisplayMode> *m_set;
};

} // namespace

// Each private slot is one test and each _data slot feeds rows to the slot of the same name.
// Before each test, init builds a fresh program folder with pool files and a fixed clock, and
// cleanup removes every test hook again.
class WritingScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

    // Closes the data files before rewriting them so that OpenDataFiles reads the new pool bytes
    // rather than the ones already open. The maps replace the text of single topics by number, and
    // an empty map keeps every default text.
    void openPools(const QMap<int, QString> &issueTexts = {}, const QMap<int, QString> &argumentTexts = {})
    {
        CloseDataFiles();
        // The pool sizes come from IssuePoolSize and ArgumentPoolSize, so any topic number from 1
        // up to those sizes has a record.
        m_folder->writeDataFile(QStringLiteral("issue.dat"), poolBytes(SectionKind::Issue, IssuePoolSize, issueTexts));
        m_folder->writeDataFile(QStringLiteral("argue.dat"),
                                poolBytes(SectionKind::Argument, ArgumentPoolSize, argumentTexts));
        OpenDataFiles();
    }

    // A test's usual start: a 45-minute Issue section, topic 12, all options off.
    void setUpSection(int limit, int minutesLeft, int secondsLeft)
    {
        // Both limits get the same value, so a test that moves on to Section 2 keeps the Issue
        // limit unless it changes ArgumentMinutes afterwards. A time left of minutes plus 60
        // seconds is a whole extra minute: 44 and 60 make 2700 seconds, the 45-minute limit that
        // fortyFiveMinuteSection runs out after 2700 ticks.
        SettingsRecord &s = Settings();
        s.IssueMinutes = std::int16_t(limit);
        s.ArgumentMinutes = std::int16_t(limit);
        State().MinutesLeft = std::int16_t(minutesLeft);
        State().SecondsLeft = std::int16_t(secondsLeft);
    }

    // Opens pro4 for Issue and pro7 for Argument. The cast yields nullptr if the shown widget is
    // not a WritingScreen, which layout checks with QVERIFY.
    WritingScreen *open(SectionKind section)
    {
        QWidget *w = ShowScreen(section == SectionKind::Issue ? Screen::Pro4 : Screen::Pro7);
        return qobject_cast<WritingScreen *>(w);
    }

    // Each call runs the one-second handler once, directly, so a count of 60 stands for one minute
    // without any real waiting or event loop.
    static void tick(WritingScreen *screen, int count)
    {
        for (int i = 0; i < count; ++i)
            screen->Timer1_Timer();
    }
    // Section 1 is the Issue file and section 2 the Argument file. The tests read an empty result
    // as no save made yet.
    QByteArray autosave(int section) const
    {
        return m_folder->readFile(m_folder->reviewPath(QStringLiteral("autosave%1.txt").arg(section)));
    }

public:
    // QTEST_MAIN calls this before it creates the application, which gives the screens at several
    // ratios a chance to be set up first.
    static void initMain() { testing::UseScreensAtRatios(); }

private slots:
    void init()
    {
        // A new fixture for every test, so no autosave file or data file carries over from the
        // previous test.
        m_folder = std::make_unique<testing::ProgramFolderFixture>();
        openPools();
        State().IssueTopicNo = 12;
        State().ArgumentTopicNo = 7;
        // A fixed time, so the date written into an autosave is the same on every run;
        // autosaveOnlyAtTheEndWithoutSafeMode builds its expected file from it.
        SetCurrentDateTimeForTesting(QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30)));
        // 45 minutes, with 44 minutes and 60 seconds left, which is the full 2700 seconds.
        setUpSection(45, 44, 60);
    }
    void cleanup()
    {
        // Removes the injected display before the fixture goes, so a RecordingDisplay pointing at
        // a test's local list does not outlive that test.
        SetDisplayBackendForTesting(nullptr);
        // Clears any write failures still pending, so they cannot fail a later test's files.
        testing::FailNextFileWrites(0);
        m_folder.reset();
    }

    // A writing screen moved to a screen of another ratio shows its instruction line, toolbar, editing buttons and
    // Exit Section panel drawn for that ratio, in the same logical places.
    void picturesFollowTheRatioOfTheScreen_data()
    {
        // One pro4 row for each ratio in ScreenRatios, plus a single pro7 row at ratio 2.
        QTest::addColumn<int>("section");
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : testing::ScreenRatios)
            QTest::addRow("pro4 at %g", ratio) << int(SectionKind::Issue) << ratio;
        QTest::newRow("pro7 at 2") << int(SectionKind::Argument) << 2.0;
    }
    void picturesFollowTheRatioOfTheScreen()
    {
        QFETCH(int, section);
        QFETCH(qreal, ratio);
        // ScreenAtRatio is false when the platform offers no screen at that ratio, and the row is
        // then skipped rather than failed.
        if (!testing::ScreenAtRatio(ratio))
            QSKIP("no screen at this ratio: the screens at several ratios are made on the offscreen platform");
        WritingScreen *screen = open(SectionKind(section));
        QVERIFY(testing::ShowAtRatio(screen, ratio));

        auto *instruction = Child<QLabel>(screen, "inst_img");
        // The instruction line's place comes from the section description, so pro4 and pro7 are
        // checked against their own rectangles.
        const QRect &place = WritingSection(SectionKind(section)).instructionRect;
        QCOMPARE(instruction->geometry(), look::TwipsRect(place.x(), place.y(), place.width(), place.height()));
        // QTRY_COMPARE keeps processing events until the ratio matches, because the picture is
        // redrawn for the new screen after the move rather than during it.
        QTRY_COMPARE(instruction->pixmap().devicePixelRatio(), ratio);
        // At ratio 2 the pixmap holds twice as many pixels, but its logical size must still equal
        // the label's size.
        QCOMPARE(instruction->pixmap().deviceIndependentSize().toSize(), instruction->size());
        if (ratio == 2) // drawn at the ratio, not blown up (see SharpStepsInsideCells)
            QVERIFY(testing::SharpStepsInsideCells(instruction->pixmap().toImage()) >= 10);

        // Each button must show the face loaded for this ratio, not the face for ratio 1 scaled
        // up.
        QVERIFY(testing::ShowsPicture(Child(screen, "cut"), LoadFace(Face::CutUp, ratio)));
        QVERIFY(testing::ShowsPicture(Child(screen, "stime"), LoadFace(Face::TimeUp, ratio)));
        // Calls the slot directly to open the Exit Section panel, so the panel's pictures can be
        // checked at this ratio too.
        screen->squit_Click();
        QVERIFY(testing::ShowsPicture(Child(screen, "title_cap"), LoadFace(Face::CaptionExitSection, ratio)));
        QVERIFY(testing::ShowsPicture(Child(screen, "titleback"), LoadFace(Face::DialogTitleStrip, ratio)));
        QVERIFY(testing::ShowsPicture(Child(screen, "Image2"), LoadFace(Face::ExitSectionUp, ratio)));
        QVERIFY(testing::ShowsPicture(Child(screen, "squit"), LoadFace(Face::ExitGrey, ratio)));
        // The bottom line of the panel is also redrawn at the screen's ratio.
        QTRY_COMPARE(Child<QLabel>(screen, "Line_Bottom")->pixmap().devicePixelRatio(), ratio);
        // Its logical geometry stays the same at every ratio.
        QCOMPARE(Child(screen, "Line_Bottom")->geometry(), QRect(0, 401, 618, 2));
    }

    void layout_data()
    {
        // Pro4 and pro7 differ in the essay box, the topic label and the Undo button. In pro7 the
        // topic area is taller and the essay box shorter, and Undo sits lower, next to the box.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("tin");
        QTest::addColumn<QRect>("topic");
        QTest::addColumn<QPoint>("undo");
        QTest::newRow("Section 1") << int(SectionKind::Issue) << "pro4"
                                   << "Practice Test - Section 1" << look::TwipsRect(340, 2600, 7920, 3840)
                                   << look::TwipsRect(600, 1440, 8535, 705) << QPoint(look::Px(8310), look::Px(4110));
        QTest::newRow("Section 2") << int(SectionKind::Argument) << "pro7"
                                   << "Practice Test - Section 2" << look::TwipsRect(340, 4310, 7920, 2160)
                                   << look::TwipsRect(600, 1200, 8535, 2640) << QPoint(look::Px(8310), look::Px(5790));
    }
    void layout()
    {
        QFETCH(int, section);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QRect, tin);
        QFETCH(QRect, topic);
        QFETCH(QPoint, undo);
        WritingScreen *screen = open(SectionKind(section));
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(screen->size(), QSize(640, 480));
        // Every one of these names must exist as a child widget. QVERIFY2 reports the missing
        // name.
        for (const char *control :
             {"timing", "Lab_Title", "wordshow", "Shape1", "Shape2",   "Shape3", "Shape4", "Shape5",
              "Shape6", "inst_img",  "topic",    "tin",    "cut",      "paste",  "undo",   "tquit",
              "squit",  "stime",     "wordc",    "help",   "Picture2", "Lab_1",  "Lab_2",  "Label1",
              "Label2", "Label3",    "Lab_3",    "Lab_4",  "Image1",   "Image2", "Image3", "Image4"})
            QVERIFY2(screen->findChild<QWidget *>(QString::fromLatin1(control)), control);
        // Lab_5 exists only on the Argument screen; the panel checks rely on it being absent from
        // pro4.
        QCOMPARE(FindNamed(screen, "Lab_5") != nullptr, SectionKind(section) == SectionKind::Argument);
        QCOMPARE(Child<QLabel>(screen, "Lab_Title")->text(), title);
        QCOMPARE(Child(screen, "tin")->geometry(), tin);
        QCOMPARE(Child(screen, "topic")->geometry(), topic);
        QCOMPARE(Child(screen, "undo")->pos(), undo);
        // Picture2 is the area in which panels appear. It starts hidden, so the screen opens with
        // no panel.
        QCOMPARE(Child(screen, "Picture2")->geometry(), look::TwipsRect(165, 480, 9270, 6045));
        QVERIFY(Child(screen, "Picture2")->isHidden());
        QVERIFY(Child(screen, "wordc")->isHidden());
        // The word count label starts empty in every mode; wordCount checks when text appears in
        // it.
        QCOMPARE(Child<ImageButton>(screen, "wordshow")->text(), QString());

        // The essay box has no frame and a vertical scroll bar that is always shown, even when the
        // box is empty.
        auto *box = Child<QPlainTextEdit>(screen, "tin");
        QCOMPARE(box->frameShape(), QFrame::NoFrame);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(box->font().bold());
        QVERIFY(box->toPlainText().isEmpty());

        auto *timer1 = Child<QTimer>(screen, "Timer1");
        auto *timer2 = Child<QTimer>(screen, "Timer2");
        // Opening the screen starts the one-second countdown. The half-second blink timer stays
        // stopped until five minutes are left.
        QVERIFY(timer1->isActive());
        QCOMPARE(timer1->interval(), 1000);
        QCOMPARE(timer1->timerType(), Qt::PreciseTimer);
        QVERIFY(!timer2->isActive());
        QCOMPARE(timer2->interval(), 500);
        QCOMPARE(timer2->timerType(), Qt::PreciseTimer);

        // The topic text comes from the pool record for the number set in init: 12 for Issue, 7
        // for Argument.
        const QString expectedTopic = SectionKind(section) == SectionKind::Issue ? QStringLiteral("Issue topic 12.")
                                                                                 : QStringLiteral("Argument topic 7.");
        QCOMPARE(Child<QLabel>(screen, "topic")->text(), expectedTopic);
        // Plain text format makes any markup in a topic show literally; topicIsPlainText checks
        // this with a tag in the text.
        QCOMPARE(Child<QLabel>(screen, "topic")->textFormat(), Qt::PlainText);
    }

    void fortyFiveMinuteSection()
    {
        // Safe mode is on here, which the test shows to mean a save every 60 ticks.
        // autosaveOnlyAtTheEndWithoutSafeMode shows that with 0 nothing is saved until the section
        // ends.
        Settings().SafeMode = -1;
        WritingScreen *screen = open(SectionKind::Issue);
        auto *timing = Child<QLabel>(screen, "timing");
        auto *timer1 = Child<QTimer>(screen, "Timer1");
        auto *timer2 = Child<QTimer>(screen, "Timer2");
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("My essay"));
        // Above five minutes the clock shows two fields, here 00:44 for 44 minutes and 60 seconds.
        QCOMPARE(timing->text(), QStringLiteral("00:44"));

        // 59 ticks change neither the text nor the file; the 60th tick writes the first save.
        tick(screen, 59);
        QCOMPARE(timing->text(), QStringLiteral("00:44"));
        QVERIFY(autosave(1).isEmpty());
        tick(screen, 1); // 60 seconds after load
        // The file starts with the upper-case section word and topic number, then the topic, a
        // blank line and the essay, all with CRLF line ends.
        QVERIFY(autosave(1).startsWith("ISSUE12 - Issue topic 12.\r\n\r\nMy essay\r\n\r\n("));

        // Brings the total to 2399 ticks, 301 seconds left, so the next tick reaches exactly 300.
        tick(screen, 2399 - 60);
        QVERIFY(!timer2->isActive());
        // At 2400 ticks 300 seconds are left, and the blink timer starts on that tick. The clock
        // still shows 00:05.
        tick(screen, 1); // 300 seconds left
        QVERIFY(timer2->isActive());
        QCOMPARE(timing->text(), QStringLiteral("00:05"));
        // At 299 seconds the clock switches to three fields: 00:04:59.
        tick(screen, 1);
        QCOMPARE(timing->text(), QStringLiteral("00:04:59"));

        // The blink: hidden, shown, hidden ... until the seconds read 54, then shown for good.
        screen->Timer2_Timer();
        QVERIFY(timing->isHidden());
        screen->Timer2_Timer();
        QVERIFY(!timing->isHidden());
        screen->Timer2_Timer();
        // Five more ticks make 2406 in all and 294 seconds left, which reads 4:54. The blink is
        // still on until its next step.
        tick(screen, 5); // 00:04:54
        QVERIFY(timer2->isActive());
        // The first blink step that sees 54 seconds stops the blink timer and leaves the clock
        // shown.
        screen->Timer2_Timer();
        QVERIFY(!timer2->isActive());
        QVERIFY(!timing->isHidden());

        // Brings the total to 2699 ticks, one second before the limit.
        tick(screen, 2699 - 2406);
        QCOMPARE(screen->panelKind(), PanelKind::None);
        QVERIFY(timer1->isActive());
        // Tick 2700 uses up the 2700 seconds. The clock reads zero and stays shown, both timers
        // stop, and the Time Has Expired panel opens.
        tick(screen, 1); // tick 2700
        QCOMPARE(timing->text(), QStringLiteral("00:00:00"));
        QVERIFY(!timing->isHidden());
        QCOMPARE(screen->panelKind(), PanelKind::TimeExpired);
        QVERIFY(!Child(screen, "Picture2")->isHidden());
        QVERIFY(!Child(screen, "Lab_3")->isHidden());
        QCOMPARE(Child<ImageButton>(screen, "title_cap")->face(), Face::CaptionTimeExpired);
        QVERIFY(!timer1->isActive());
        QVERIFY(!timer2->isActive());
        // The section's results are stored as soon as time runs out, before any button is pressed.
        // The elapsed time is the full limit in seconds and the word count is 2.
        QCOMPARE(State().IssueElapsed, 2700);
        QCOMPARE(State().IssueWords, 2);
        QCOMPARE(State().IssueEssay, QStringLiteral("My essay"));
    }

    void handOvers_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("loadText");
        QTest::addColumn<QString>("firstTickText");
        QTest::addColumn<int>("timeUpAt"); // 0: never within 3000 ticks
        QTest::addColumn<int>("elapsed");
        // With 0:0 left, the first tick ends the section. The elapsed time stored is the whole
        // 45-minute limit, 2700, not the 0 seconds spent on this screen.
        QTest::newRow("0:0, the topic selection ran out") << 45 << 0 << 0 << "00:00"
                                                          << "00:00:00" << 1 << 2700;
        // 4:60 is exactly 300 seconds, so time runs out on tick 300. Because the screen opened
        // already inside the last five minutes, no blink is expected.
        QTest::newRow("4:60, five minutes") << 5 << 4 << 60 << "00:04"
                                            << "00:04:59" << 300 << 300;
        // 999 minutes with one second left also ends on the first tick, and the stored elapsed
        // time is 999 × 60 = 59940.
        QTest::newRow("999 minutes") << 999 << 0 << 1 << "00:00"
                                     << "00:00:00" << 1 << 59940;
        // A limit of -1 with -2 minutes left is an unlimited section. The clock shows Unlimited
        // and never runs out; timeUpAt 0 makes the loop go on for all 3000 ticks.
        QTest::newRow("unlimited") << -1 << -2 << 60 << "Unlimited"
                                   << "Unlimited" << 0 << 0;
    }
    void handOvers()
    {
        QFETCH(int, limit);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, loadText);
        QFETCH(QString, firstTickText);
        QFETCH(int, timeUpAt);
        QFETCH(int, elapsed);
        setUpSection(limit, minutes, seconds);
        Settings().SafeMode = -1;
        WritingScreen *screen = open(SectionKind::Issue);
        auto *timing = Child<QLabel>(screen, "timing");
        QCOMPARE(timing->text(), loadText);
        tick(screen, 1);
        QCOMPARE(timing->text(), firstTickText);
        int ticks = 1;
        // Ticks until a panel opens or 3000 ticks have run. On every tick it checks that the blink
        // never starts, since every row begins with five minutes or less left, or with no limit at
        // all.
        while (screen->panelKind() == PanelKind::None && ticks < 3000) {
            QVERIFY2(!Child<QTimer>(screen, "Timer2")->isActive(), "no blink within the last five minutes");
            tick(screen, 1);
            ++ticks;
        }
        // For a limited row, checks the tick on which time ran out, the panel and the elapsed
        // seconds stored, then ends the test.
        if (timeUpAt) {
            QCOMPARE(ticks, timeUpAt);
            QCOMPARE(screen->panelKind(), PanelKind::TimeExpired);
            QCOMPARE(State().IssueElapsed, elapsed);
            return;
        }
        // Unlimited: the clock never changes, nothing is saved while writing, the Time button does nothing.
        QCOMPARE(timing->text(), QStringLiteral("Unlimited"));
        QVERIFY(autosave(1).isEmpty());
        // In an unlimited section the Time button leaves the clock shown.
        Click(Child(screen, "stime"));
        QVERIFY(!timing->isHidden());
        // Exit Section confirmed after 3000 ticks stores 3000 as the elapsed time. The unlimited
        // countdown still counts seconds spent, and the save at the section's end is written.
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        QCOMPARE(State().IssueElapsed, 3000);
        QVERIFY(!autosave(1).isEmpty());
    }

    void panels_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("clockShown");
        QTest::addColumn<QString>("window");
        // In each row, actions are clicked by object name in order, and "timeout" runs out the
        // one-minute section. A shown list that is empty means no panel is open at the end. The
        // panel kind then still names the last panel, as the Return rows show.
        const int s1 = int(SectionKind::Issue), s2 = int(SectionKind::Argument);
        QTest::newRow("Exit Section") << s1 << QStringList{"squit"} << int(PanelKind::ExitSection)
                                      << QStringList{"Lab_1", "Image1", "Image2"} << false << "pro4";
        QTest::newRow("Exit Section, Return")
            << s1 << QStringList{"squit", "Image1"} << int(PanelKind::ExitSection) << QStringList{} << true << "pro4";
        QTest::newRow("Exit Section confirmed") << s1 << QStringList{"squit", "Image2"} << int(PanelKind::SectionEnd)
                                                << QStringList{"Lab_4", "Image4"} << false << "pro4";
        QTest::newRow("Quit Test") << s1 << QStringList{"tquit"} << int(PanelKind::QuitTest)
                                   << QStringList{"Lab_2", "Image1", "Image3"} << true << "pro4";
        QTest::newRow("Quit Test, Return")
            << s1 << QStringList{"tquit", "Image1"} << int(PanelKind::QuitTest) << QStringList{} << true << "pro4";
        // Confirming Quit Test leaves the writing screen and shows the over window, whichever
        // section it was.
        QTest::newRow("Quit Test confirmed")
            << s2 << QStringList{"tquit", "Image3"} << int(PanelKind::QuitTest) << QStringList{} << false << "over";
        QTest::newRow("time-out") << s1 << QStringList{"timeout"} << int(PanelKind::TimeExpired)
                                  << QStringList{"Lab_3", "Image4"} << true << "pro4";
        // Time running out replaces an open Exit Section or Quit Test panel with Time Has Expired.
        QTest::newRow("time-out over Exit Section")
            << s1 << QStringList{"squit", "timeout"} << int(PanelKind::TimeExpired) << QStringList{"Lab_3", "Image4"}
            << true << "pro4";
        QTest::newRow("time-out over Quit Test") << s2 << QStringList{"tquit", "timeout"} << int(PanelKind::TimeExpired)
                                                 << QStringList{"Lab_3", "Image4"} << true << "pro7";
        QTest::newRow("time-out, Proceed") << s1 << QStringList{"timeout", "Image4"} << int(PanelKind::SectionEnd)
                                           << QStringList{"Lab_4", "Image4"} << false << "pro4";
        // Proceed on Section 2's End of Section panel leads to the Test Complete panel on the same
        // screen. A further Proceed, in the last row, leaves for the over window.
        QTest::newRow("Section 2 closing panel")
            << s2 << QStringList{"squit", "Image2", "Image4"} << int(PanelKind::TestComplete)
            << QStringList{"Lab_5", "Image4"} << false << "pro7";
        QTest::newRow("Section 2 closing panel, Proceed")
            << s2 << QStringList{"timeout", "Image4", "Image4", "Image4"} << int(PanelKind::TestComplete)
            << QStringList{} << false << "over";
    }
    void panels()
    {
        QFETCH(int, section);
        QFETCH(QStringList, actions);
        QFETCH(int, panel);
        QFETCH(QStringList, shown);
        QFETCH(bool, clockShown);
        QFETCH(QString, window);
        // A one-minute section with 60 seconds left, so "timeout" needs exactly 60 ticks.
        setUpSection(1, 0, 60);
        WritingScreen *screen = open(SectionKind(section));
        // The QPointer becomes null if the screen is deleted, which lets the test tell a hidden
        // screen from a deleted one.
        QPointer<WritingScreen> alive(screen);
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("Some words here"));
        for (const QString &action : actions) {
            if (action == QLatin1String("timeout")) {
                QTest::keyClicks(Child(screen, "tin"), QStringLiteral(" later")); // ignored under a panel
                tick(screen, 60);
            } else {
                // Looks the button up by object name among the screen's children.
                Click(screen->findChild<QWidget *>(action));
            }
        }
        // Exactly one top-level window may be shown, and it must be the one the row names.
        QVERIFY(shownWindow(window));
        QCOMPARE(shownWindows().size(), 1);
        // When the row leaves the screen, the old screen must be hidden or gone with its countdown
        // stopped. Processing deferred deletions then proves that it was deleted through
        // deleteLater.
        if (window != screen->objectName()) {
            QVERIFY(!alive || alive->isHidden());
            QVERIFY(!Child<QTimer>(alive, "Timer1")->isActive());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!alive);
            return;
        }
        QCOMPARE(int(screen->panelKind()), panel);
        const bool panelOpen = !shown.isEmpty();
        QCOMPARE(!Child(screen, "Picture2")->isHidden(), panelOpen);
        // Lab_5 exists only on pro7, so FindNamed can return null here. Each panel child that
        // exists must be shown exactly when the row lists it, and this is checked only while a
        // panel is open.
        for (const char *name : {"Lab_1", "Lab_2", "Lab_3", "Lab_4", "Lab_5", "Image1", "Image2", "Image3", "Image4"})
            if (QWidget *w = FindNamed(screen, name); w && panelOpen)
                QVERIFY2(w->isHidden() != shown.contains(QLatin1String(name)), name);
        // The Exit Section and End of Section panels hide the clock, while Quit Test and Time Has
        // Expired leave it shown.
        QCOMPARE(!Child(screen, "timing")->isHidden(), clockShown);

        // The toolbar: greyed and inert while a panel is open, back to its faces after Return.
        auto *tquit = Child<ImageButton>(screen, "tquit");
        QCOMPARE(tquit->face(), panelOpen ? Face::QuitGrey : Face::QuitUp);
        QCOMPARE(tquit->isEnabled(), !panelOpen);
        QCOMPARE(Child<ImageButton>(screen, "squit")->face(), panelOpen ? Face::ExitGrey : Face::ExitUp);
        QCOMPARE(Child<ImageButton>(screen, "stime")->face(), panelOpen ? Face::TimeGrey : Face::TimeUp);
        QCOMPARE(Child<ImageButton>(screen, "help")->face(), panelOpen ? Face::HelpGrey : Face::Help);
        QCOMPARE(Child(screen, "tin")->isEnabled(), !panelOpen);
        // For the End of Section and Test Complete panels, the toolbar buttons are hidden outright
        // and the word count label reads "Information".
        if (panel >= int(PanelKind::SectionEnd)) {
            QCOMPARE(Child<ImageButton>(screen, "wordshow")->text(), QStringLiteral("Information"));
            for (const char *name : {"tquit", "squit", "stime", "help"})
                QVERIFY2(Child(screen, name)->isHidden(), name);
        }
        // Test Complete renames the title to the test's name without a section and hides the panel
        // caption.
        if (panel == int(PanelKind::TestComplete)) {
            QCOMPARE(Child<QLabel>(screen, "Lab_Title")->text(), QStringLiteral("Practice Test"));
            QVERIFY(Child(screen, "title_cap")->isHidden());
        }
    }

    // Only the left button runs a button's action, and the second press of a double-click is no second Click:
    // no panel is skipped.
    void onlyOneLeftClickCounts_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("before"); // left clicks, "timeout" runs the clock out
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("doubleClick"); // else a right click
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("window");
        const int s1 = int(SectionKind::Issue), s2 = int(SectionKind::Argument);
        // A double-click on Proceed of Time Has Expired moves on only to End of Section. The
        // second press does not click Proceed again and leave the screen.
        QTest::newRow("double-click on Proceed of Time Has Expired")
            << s1 << QStringList{"timeout"} << "Image4" << true << int(PanelKind::SectionEnd) << "pro4";
        QTest::newRow("double-click on Proceed of End of Section, Section 2")
            << s2 << QStringList{"squit", "Image2"} << "Image4" << true << int(PanelKind::TestComplete) << "pro7";
        QTest::newRow("double-click on Proceed of Time Has Expired, Section 2")
            << s2 << QStringList{"timeout"} << "Image4" << true << int(PanelKind::SectionEnd) << "pro7";
        QTest::newRow("double-click on Exit Section")
            << s1 << QStringList{} << "squit" << true << int(PanelKind::ExitSection) << "pro4";
        QTest::newRow("double-click on Return to Where I Was")
            << s1 << QStringList{"tquit"} << "Image1" << true << int(PanelKind::QuitTest) << "pro4";
        // A right click on a toolbar button opens no panel.
        QTest::newRow("right click on Quit Test")
            << s1 << QStringList{} << "tquit" << false << int(PanelKind::None) << "pro4";
        QTest::newRow("right click on the dialog's Quit Test")
            << s2 << QStringList{"tquit"} << "Image3" << false << int(PanelKind::QuitTest) << "pro7";
        QTest::newRow("right click on Exit Section confirmed")
            << s1 << QStringList{"squit"} << "Image2" << false << int(PanelKind::ExitSection) << "pro4";
        // A right click on Proceed leaves the Time Has Expired panel open.
        QTest::newRow("right click on Proceed")
            << s1 << QStringList{"timeout"} << "Image4" << false << int(PanelKind::TimeExpired) << "pro4";
    }
    void onlyOneLeftClickCounts()
    {
        QFETCH(int, section);
        QFETCH(QStringList, before);
        QFETCH(QString, button);
        QFETCH(bool, doubleClick);
        QFETCH(int, panel);
        QFETCH(QString, window);
        setUpSection(1, 0, 60);
        WritingScreen *screen = open(SectionKind(section));
        // Mouse events sent through the window reach widgets only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        // Uses the same "timeout" and click-by-name scheme as panels to reach the starting panel.
        for (const QString &action : before) {
            if (action == QLatin1String("timeout"))
                tick(screen, 60);
            else
                Click(screen->findChild<QWidget *>(action));
        }
        QWidget *target = screen->findChild<QWidget *>(button);
        // The button must be visible, or the events aimed at it would land on whatever lies
        // beneath it.
        QVERIFY(target && target->isVisible());
        // Through the window, as the platform delivers them: the second press of a double-click arrives as a
        // double-click event.
        const QPoint at = screen->mapFromGlobal(target->mapToGlobal(QPoint(5, 5)));
        if (doubleClick)
            QTest::mouseDClick(screen->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(screen->windowHandle(), Qt::RightButton, {}, at);
        // Exactly one window is shown: the row's expected screen, which the click or double-click
        // must not leave.
        QCOMPARE(shownWindows(), QStringList{window});
        QCOMPARE(int(screen->panelKind()), panel);
    }

    void resultsStored_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("ending"); // "Image2" (Exit Section) or "Image3" (Quit Test) after the panel
        QTest::addColumn<int>("elapsed");
        // Each row picks the panel button: Image2 ends the section after Exit Section, Image3
        // after Quit Test. The elapsed time expected is the ticks before the panel; the test adds
        // the 2 ticks spent under the panel.
        QTest::newRow("Exit Section after 3 s") << int(SectionKind::Issue) << 45 << 3 << "Image2" << 3;
        QTest::newRow("Quit Test after 75 s") << int(SectionKind::Argument) << 30 << 75 << "Image3" << 75;
        QTest::newRow("unlimited, Exit Section after 5 s") << int(SectionKind::Argument) << -1 << 5 << "Image2" << 5;
    }
    void resultsStored()
    {
        QFETCH(int, section);
        QFETCH(int, limit);
        QFETCH(int, ticks);
        QFETCH(QString, ending);
        QFETCH(int, elapsed);
        // A full limit: 30 gives 29 minutes and 60 seconds. An unlimited row gives -1 and -2, the
        // same values as handOvers uses for an unlimited section.
        setUpSection(limit, limit - 1, 60);
        Settings().WordCount = 0; // the count is stored whatever the word count tool shows
        WritingScreen *screen = open(SectionKind(section));
        // "one two", a Return and "three" make 3 words on two paragraphs. The essay is stored with
        // "\n" between them.
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("one two"));
        QTest::keyClick(Child(screen, "tin"), Qt::Key_Return);
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("three"));
        tick(screen, ticks);
        Click(Child(screen, ending == QLatin1String("Image2") ? "squit" : "tquit"));
        // These two ticks under the open panel count as time spent, so 75 ticks give 77 elapsed
        // seconds.
        tick(screen, 2); // the countdown goes on while the panel is open
        Click(screen->findChild<QWidget *>(ending));
        const TestState &t = State();
        const bool issue = SectionKind(section) == SectionKind::Issue;
        // Issue results go to the Issue fields and Argument results to the Argument ones, each
        // with the 2 panel ticks added.
        QCOMPARE(issue ? t.IssueElapsed : t.ArgumentElapsed, elapsed + 2);
        QCOMPARE(issue ? t.IssueWords : t.ArgumentWords, 3);
        QCOMPARE(issue ? t.IssueEssay : t.ArgumentEssay, QStringLiteral("one two\nthree"));
        // Reads the 16 bytes after the first blank line of the file, where the essay begins. Both
        // essay lines must end in CRLF in the saved file.
        QCOMPARE(autosave(issue ? 1 : 2).mid(autosave(issue ? 1 : 2).indexOf("\r\n\r\n") + 4, 16),
                 QByteArray("one two\r\nthree\r\n"));
    }

    void nextScreen_data()
    {
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("quickStart");
        QTest::addColumn<int>("fullScreen");
        QTest::addColumn<int>("argumentMinutes");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("restored");
        // SkipSection 2 skips the Argument section, so ending Section 1 leads to the over window.
        // The saved display mode is restored only when FullScreen is -1.
        QTest::newRow("Argument skipped") << 2 << -1 << 0 << 30 << "over" << false;
        QTest::newRow("Argument skipped, full screen") << 2 << 0 << -1 << 30 << "over" << true;
        // With Quick Start on, Section 2's writing screen comes next. With it off, the directions
        // screen pro6 comes first.
        QTest::newRow("Quick Start") << 0 << -1 << -1 << 30 << "pro7" << false;
        QTest::newRow("Quick Start, unlimited Argument") << 0 << -1 << 0 << -1 << "pro7" << false;
        QTest::newRow("directions") << 0 << 0 << -1 << 30 << "pro6" << false;
    }
    void nextScreen()
    {
        QFETCH(int, skip);
        QFETCH(int, quickStart);
        QFETCH(int, fullScreen);
        QFETCH(int, argumentMinutes);
        QFETCH(QString, window);
        QFETCH(bool, restored);
        // The recording display collects every mode set, so the test can check that the saved mode
        // was restored once or not at all.
        QList<DisplayMode> modesSet;
        SetDisplayBackendForTesting(std::make_unique<RecordingDisplay>(&modesSet));
        SettingsRecord &s = Settings();
        s.SkipSection = std::int16_t(skip);
        s.QuickStart = std::int16_t(quickStart);
        s.FullScreen = std::int16_t(fullScreen);
        // The display mode saved in the state, which is the one restored when leaving full screen.
        State().SavedWidth = 1024;
        State().SavedHeight = 768;
        State().SavedRefreshRate = 75;
        WritingScreen *screen = open(SectionKind::Issue);
        // ArgumentMinutes is changed after pro4 has opened, which shows that the next section's
        // time is read at the handover.
        s.ArgumentMinutes = std::int16_t(argumentMinutes);
        // Ten seconds of writing before the section ends, so elapsed time is not zero.
        tick(screen, 10);
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        // Proceed on End of Section starts the handover to the next screen.
        Click(Child(screen, "Image4"));
        QCOMPARE(shownWindows(), QStringList{window});
        const QList<DisplayMode> expected = restored ? QList<DisplayMode>{{1024, 768, 75}} : QList<DisplayMode>{};
        QCOMPARE(modesSet, expected);
        // On pro7 the time left is one minute under the limit plus 60 seconds. 30 becomes 29 and
        // 60 and shows 00:29, while -1 becomes -2 and shows Unlimited.
        if (window == QLatin1String("pro7")) {
            QCOMPARE(State().MinutesLeft, std::int16_t(argumentMinutes - 1));
            QCOMPARE(State().SecondsLeft, std::int16_t(60));
            QCOMPARE(Child<QLabel>(shownWindow(window), "timing")->text(),
                     argumentMinutes == -1 ? QStringLiteral("Unlimited") : QStringLiteral("00:29"));
        }
    }

    void timeButtonAndBlink()
    {
        // A 6-minute section with 5 minutes and 60 seconds left, which is 360 seconds; 60 ticks
        // reach the five-minute mark.
        setUpSection(6, 5, 60);
        WritingScreen *screen = open(SectionKind::Issue);
        auto *timing = Child<QLabel>(screen, "timing");
        // Each click of Time toggles the clock: hidden, shown, then hidden again before the ticks.
        Click(Child(screen, "stime"));
        QVERIFY(timing->isHidden());
        Click(Child(screen, "stime"));
        QVERIFY(!timing->isHidden());
        Click(Child(screen, "stime"));
        tick(screen, 60); // five minutes left: the blink starts
        QVERIFY(Child<QTimer>(screen, "Timer2")->isActive());
        // Twelve blink steps with one tick after every second step make 6 ticks, which takes 300
        // seconds down to 294, read as 4:54.
        for (int i = 0; i < 12; ++i) { // six seconds of blinking, twice a second
            screen->Timer2_Timer();
            if (i % 2)
                tick(screen, 1);
        }
        QVERIFY(Child<QTimer>(screen, "Timer2")->isActive());
        // This step sees 54 seconds and ends the blink. It shows the clock even though the
        // candidate's last click had hidden it.
        screen->Timer2_Timer(); // the seconds read 54
        QVERIFY(!Child<QTimer>(screen, "Timer2")->isActive());
        QVERIFY(!timing->isHidden()); // shown for good, although the candidate had hidden it
        // After the blink has ended, Time no longer hides the clock.
        Click(Child(screen, "stime"));
        QVERIFY(!timing->isHidden());
    }

    void returnRestoresTheClock_data()
    {
        QTest::addColumn<bool>("hideFirst");
        QTest::newRow("shown clock") << false;
        QTest::newRow("hidden clock") << true;
    }
    void returnRestoresTheClock()
    {
        QFETCH(bool, hideFirst);
        WritingScreen *screen = open(SectionKind::Issue);
        // Hides the clock before the panel, so Return must bring back the candidate's hidden clock
        // rather than simply showing it.
        if (hideFirst)
            Click(Child(screen, "stime"));
        Click(Child(screen, "squit"));
        // The Exit Section panel hides the clock in either case.
        QVERIFY(Child(screen, "timing")->isHidden());
        Click(Child(screen, "Image1"));
        QCOMPARE(Child(screen, "timing")->isHidden(), hideFirst);
    }

    // A panel opened while the blink has the clock hidden, or kept open across the five-minute mark while the
    // candidate had hidden the clock: after Return the clock is shown, since nothing could show it again.
    void clockShownAfterReturnInTheLastFiveMinutes_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("hiddenByCandidate");
        QTest::addColumn<int>("blinkSteps"); // of the blink before the panel opens
        // The blink hides the clock on odd steps, so 1 or 3 steps leave it hidden when the panel
        // opens.
        QTest::newRow("Exit Section in the hidden half of the blink") << "squit" << false << 1;
        QTest::newRow("Quit Test in the hidden half of the blink") << "tquit" << false << 3;
        // Zero blink steps: here the candidate hid the clock, and the panel opens one tick before
        // the five-minute mark.
        QTest::newRow("Quit Test open across the five-minute mark, clock hidden") << "tquit" << true << 0;
    }
    void clockShownAfterReturnInTheLastFiveMinutes()
    {
        QFETCH(QString, panel);
        QFETCH(bool, hiddenByCandidate);
        QFETCH(int, blinkSteps);
        setUpSection(6, 5, 60);
        WritingScreen *screen = open(SectionKind::Issue);
        auto *timing = Child<QLabel>(screen, "timing");
        if (hiddenByCandidate) {
            Click(Child(screen, "stime"));
            // 59 ticks leave 301 seconds, so the blink starts on the tick after the panel opens.
            tick(screen, 59);
            Click(screen->findChild<QWidget *>(panel));
            tick(screen, 1); // five minutes left: the blink starts under the panel
        } else {
            tick(screen, 60);
            for (int i = 0; i < blinkSteps; ++i)
                screen->Timer2_Timer();
            // The clock must really be hidden by the blink when the panel opens.
            QVERIFY(timing->isHidden());
            Click(screen->findChild<QWidget *>(panel));
        }
        // Fourteen steps with 7 ticks cover more than the six seconds the blink runs, so it ends
        // while the panel is still open.
        for (int i = 0; i < 14; ++i) { // the blink runs its course while the panel is open
            screen->Timer2_Timer();
            if (i % 2)
                tick(screen, 1);
        }
        QVERIFY(!Child<QTimer>(screen, "Timer2")->isActive());
        Click(Child(screen, "Image1"));
        QVERIFY(!timing->isHidden());
        Click(Child(screen, "stime")); // and Time cannot hide it now
        QVERIFY(!timing->isHidden());
    }

    // Ending the section during the blink stops both the countdown and the blink timer, so neither
    // keeps running behind the next panels.
    void blinkStopsWithTheCountdown()
    {
        setUpSection(6, 5, 60);
        WritingScreen *screen = open(SectionKind::Issue);
        // 60 ticks bring a 360-second section to the 300-second mark, where the blink starts.
        tick(screen, 60);
        QVERIFY(Child<QTimer>(screen, "Timer2")->isActive());
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        QVERIFY(!Child<QTimer>(screen, "Timer1")->isActive());
        QVERIFY(!Child<QTimer>(screen, "Timer2")->isActive());
    }

    void wordCount_data()
    {
        QTest::addColumn<int>("wordCount");
        QTest::addColumn<int>("showAuto");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("afterTyping");
        // WordCount -1 turns the count on and ShowWordsAuto -1 makes it follow each change. With
        // ShowWordsAuto 0 the count appears only when the Word Count button is pressed. With
        // WordCount 0 neither the button nor a count is shown.
        QTest::newRow("Auto") << -1 << -1 << false << "2 Words";
        QTest::newRow("Manual") << -1 << 0 << true << "";
        QTest::newRow("off") << 0 << -1 << false << "";
        QTest::newRow("off, Manual") << 0 << 0 << false << "";
    }
    void wordCount()
    {
        QFETCH(int, wordCount);
        QFETCH(int, showAuto);
        QFETCH(bool, button);
        QFETCH(QString, afterTyping);
        Settings().WordCount = std::int16_t(wordCount);
        Settings().ShowWordsAuto = std::int16_t(showAuto);
        WritingScreen *screen = open(SectionKind::Issue);
        auto *wordshow = Child<ImageButton>(screen, "wordshow");
        auto *wordc = Child<ImageButton>(screen, "wordc");
        // The Word Count button is shown only in Manual mode with the count on.
        QCOMPARE(!wordc->isHidden(), button);
        QCOMPARE(wordshow->text(), QString());
        if (button) {
            QCOMPARE(wordc->face(), Face::WordCountUp);
            Click(wordc);
            // In Manual mode a click shows the count at that moment, here 0 for an empty box, and
            // typing does not update it.
            QCOMPARE(wordshow->text(), QStringLiteral("0 Words"));
        }
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("two words"));
        QCOMPARE(wordshow->text(), button ? QStringLiteral("0 Words") : afterTyping);
        if (button) {
            Click(wordc);
            QCOMPARE(wordshow->text(), QStringLiteral("2 Words"));
        }
        // A click on the label clears it. In Auto mode the next change fills it again, as "3
        // Words" after " more" shows.
        Click(wordshow);
        QCOMPARE(wordshow->text(), QString());
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral(" more"));
        QCOMPARE(wordshow->text(), afterTyping.isEmpty() ? QString() : QStringLiteral("3 Words"));

        // Panels hide the button; Return shows it again in Manual mode.
        Click(Child(screen, "tquit"));
        QVERIFY(wordc->isHidden());
        Click(Child(screen, "Image1"));
        QCOMPARE(!wordc->isHidden(), button);

        // On the End of Section panel the label says "Information", which a click leaves in place.
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        Click(wordshow);
        QCOMPARE(wordshow->text(), QStringLiteral("Information"));
        // Three words are stored whichever mode was shown.
        QCOMPARE(State().IssueWords, 3);
    }

    // With Auto word count the count shown after every change is the count of the box's whole text, the one the
    // section stores: typing, paragraph breaks and line separators, Backspace and Delete joining them, a paste of
    // several lines over a selection across paragraphs, undo and redo, text set from outside, all deleted.
    void autoCountFollowsEveryChange()
    {
        Settings().WordCount = -1;
        Settings().ShowWordsAuto = -1;
        WritingScreen *screen = open(SectionKind::Issue);
        auto *box = Child<QPlainTextEdit>(screen, "tin");
        auto *wordshow = Child<ImageButton>(screen, "wordshow");
        box->setFocus();
        // Selects from the anchor at from to the cursor at to. The positions count characters
        // across paragraphs, so these selections span paragraph breaks.
        const auto selectBetween = [box](int from, int to) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
        };
        // Each step has a name for the failure message and a change to run. The steps build on
        // each other's text, so they must run in this order.
        const QList<std::pair<const char *, std::function<void()>>> steps = {
            {"two words typed", [&] { QTest::keyClicks(box, QStringLiteral("one two")); }},
            {"Enter and a word",
             [&] {
                 QTest::keyClick(box, Qt::Key_Return);
                 QTest::keyClicks(box, QStringLiteral("three"));
             }},
            {"Shift+Enter and a word",
             [&] {
                 QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
                 QTest::keyClicks(box, QStringLiteral("four"));
             }},
            {"Backspace joins the lines",
             [&] {
                 QTest::keyClick(box, Qt::Key_Home);
                 QTest::keyClick(box, Qt::Key_Backspace);
             }},
            {"Delete joins the paragraphs",
             [&] {
                 box->moveCursor(QTextCursor::Start);
                 box->moveCursor(QTextCursor::EndOfBlock);
                 QTest::keyClick(box, Qt::Key_Delete);
             }},
            {"a space splits a word", [&] { QTest::keyClick(box, Qt::Key_Space); }},
            {"paragraphs added at the start",
             [&] {
                 box->moveCursor(QTextCursor::Start);
                 box->insertPlainText(QStringLiteral("first line\n\nsecond  line\n"));
             }},
            {"lines pasted over a selection across paragraphs",
             [&] {
                 selectBetween(3, 16);
                 box->insertPlainText(QStringLiteral("a\nb c\r\n\nd"));
             }},
            {"a letter typed over a selection across paragraphs",
             [&] {
                 selectBetween(1, 20);
                 QTest::keyClicks(box, QStringLiteral("q"));
             }},
            {"undo", [&] { box->undo(); }},
            {"undo again", [&] { box->undo(); }},
            {"redo", [&] { box->redo(); }},
            {"undo to the start",
             [&] {
                 // Undoes until the document has nothing left to undo, which goes back past the
                 // text set at the start of the list.
                 while (box->document()->isUndoAvailable())
                     box->undo();
             }},
            {"text set from outside", [&] { box->setPlainText(QStringLiteral("x\u00A0y\tz\n\nlast  word ")); }},
            {"the same number of paragraphs set again", [&] { box->setPlainText(QStringLiteral("1 2 3\n4")); }},
            {"a word typed at the end",
             [&] {
                 box->moveCursor(QTextCursor::End);
                 QTest::keyClicks(box, QStringLiteral(" five"));
             }},
            {"all deleted",
             [&] {
                 box->selectAll();
                 QTest::keyClick(box, Qt::Key_Delete);
             }},
            {"a long essay set", [&] { box->setPlainText(QString(QStringLiteral("word \n")).repeated(20000)); }},
            {"a key at its end",
             [&] {
                 box->moveCursor(QTextCursor::End);
                 QTest::keyClicks(box, QStringLiteral("x y"));
             }},
            // The box keeps its own marks on the paragraphs (a long run without a break): the count and the
            // marks stay apart.
            {"paragraphs of one word",
             [&] {
                 box->setPlainText(QStringLiteral("one\ntwo"));
                 box->moveCursor(QTextCursor::End);
                 QTest::keyClicks(box, QStringLiteral("s"));
             }},
            {"a long run after two words",
             [&] { box->setPlainText(QStringLiteral("one two ") + QString(LongRunLength + 10, u'x')); }},
            {"a word typed in the next paragraph",
             [&] {
                 box->moveCursor(QTextCursor::End);
                 QTest::keyClick(box, Qt::Key_Return);
                 QTest::keyClicks(box, QStringLiteral("three"));
             }},
            {"the long run taken away",
             [&] {
                 box->moveCursor(QTextCursor::Start);
                 box->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                 QTest::keyClicks(box, QStringLiteral("four five"));
             }},
        };
        // After each step the label must show the count of the whole raw text, the same count the
        // section stores. toRawText keeps the document's own paragraph and line separators, and
        // WithLineBreaks turns them into "\n" first.
        for (const auto &[what, change] : steps) {
            change();
            const QString text = box->document()->toRawText();
            const QString expected = WordCountText(CountWords(WithLineBreaks(text, u"\n")));
            // QFAIL is used with a built message, so a failure names the step and both counts.
            if (wordshow->text() != expected)
                QFAIL(qPrintable(QStringLiteral("after %1: %2 shown, %3 counted")
                                     .arg(QLatin1String(what), wordshow->text(), expected)));
            // The box must break lines anywhere exactly when the text holds a long unbroken run,
            // and at word boundaries otherwise. This is checked after every step, including the
            // ones that take the run away.
            const QTextOption::WrapMode wrap =
                HoldsLongUnbrokenRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
            if (box->wordWrapMode() != wrap)
                QFAIL(qPrintable(QStringLiteral("after %1: lines break as %2, not %3")
                                     .arg(QLatin1String(what))
                                     .arg(int(box->wordWrapMode()))
                                     .arg(int(wrap))));
        }
    }

    // On the tick that saves the essay, the clock shows its new time before the save begins: the save never makes
    // the clock late.
    void clockPaintedBeforeTheSave()
    {
        Settings().SafeMode = -1;
        // 3 minutes and 1 second is 181 seconds, inside the last five minutes, so the clock shows
        // seconds. The following tick is also the one that writes the save.
        setUpSection(45, 3, 1); // the last five minutes: the clock shows the seconds, and the next tick saves
        WritingScreen *screen = open(SectionKind::Issue);
        // The label must be on an exposed window, or it would get no paint events to record.
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        auto *timing = Child<QLabel>(screen, "timing");
        // Records the label's text at each paint event. It returns false so the paint still
        // happens.
        struct PaintWatch final : QObject
        {
            QString painted;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    painted = static_cast<QLabel *>(watched)->text();
                return false;
            }
        } watch;
        timing->installEventFilter(&watch);
        // Wraps the file calls so that, when the save creates its file, the text last painted is
        // noted before the normal call goes on.
        struct SeeClockAtSave final : FileCalls
        {
            PaintWatch *watch = nullptr;
            QString shownAtSave;
            int createNew(const char *path, mode_t mode) override
            {
                shownAtSave = watch->painted;
                return FileCalls::createNew(path, mode);
            }
        } calls;
        calls.watch = &watch;
        // The wrapper is installed for this one tick only and removed before the checks.
        SetFileCallsForTesting(&calls);
        tick(screen, 1);
        SetFileCallsForTesting(nullptr);
        // The save did happen on this tick.
        QVERIFY(autosave(1).startsWith("ISSUE12 - "));
        // The text painted before the file was created must already be the new time the label now
        // shows.
        QCOMPARE(calls.shownAtSave, timing->text());
    }

    void autosaveOnlyAtTheEndWithoutSafeMode()
    {
        // With safe mode off, no save is made while writing, not even after 600 ticks.
        Settings().SafeMode = 0;
        WritingScreen *screen = open(SectionKind::Argument);
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("Draft"));
        tick(screen, 600);
        QVERIFY(autosave(2).isEmpty());
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        // The file written when the section ends must equal DraftContent for topic 7, its text,
        // the essay and the fixed time from init.
        QCOMPARE(autosave(2), DraftContent(SectionKind::Argument, 7, QStringLiteral("Argument topic 7."),
                                           QStringLiteral("Draft"), GeneralDateTimeText(CurrentDateTime())));
    }

    void failedAutosaveKeepsThePreviousFileAndTheSectionGoesOn()
    {
        Settings().SafeMode = -1;
        WritingScreen *screen = open(SectionKind::Issue);
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral("first"));
        // The first save, 60 ticks in, holds "first".
        tick(screen, 60);
        const QByteArray saved = autosave(1);
        QVERIFY(saved.contains("first"));
        QTest::keyClicks(Child(screen, "tin"), QStringLiteral(" second"));
        // With writes set to fail, both the save on the next 60th tick and the save at the
        // section's end leave the earlier file unchanged.
        testing::FailNextFileWrites(2);
        tick(screen, 60);
        Click(Child(screen, "squit"));
        Click(Child(screen, "Image2"));
        QCOMPARE(autosave(1), saved);
        // The section still ends normally, and no message box is shown for the failed writes.
        QCOMPARE(screen->panelKind(), PanelKind::SectionEnd);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        // The essay is still stored in the state, including the words the failed saves lost.
        QCOMPARE(State().IssueEssay, QStringLiteral("first second"));
    }

    void missingReviewFolderIsCreated()
    {
        // Removes the review folder, so the save at the end of the section must create it again.
        QVERIFY(QDir(ReviewFolder()).removeRecursively());
        WritingScreen *screen = open(SectionKind::Issue);
        Click(Child(screen, "tquit"));
        Click(Child(screen, "Image3"));
        QVERIFY(autosave(1).startsWith("ISSUE12 - "));
        // The save succeeds without any message box.
        QVERIFY(msg::TakeShownForTesting().isEmpty());
    }

    void editingButtons()
    {
        // Puts text on the clipboard before the screen opens.
        QGuiApplication::clipboard()->setText(QStringLiteral("outside text"));
        WritingScreen *screen = open(SectionKind::Issue);
        // Opening the screen empties the clipboard, so Paste adds nothing before anything has been
        // cut.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        auto *box = Child<QPlainTextEdit>(screen, "tin");
        Click(Child(screen, "paste"));
        QCOMPARE(box->toPlainText(), QString());

        QTest::keyClicks(box, QStringLiteral("alpha beta"));
        // Selects positions 0 to 6, which is "alpha " with its space.
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        Click(Child(screen, "cut"));
        QCOMPARE(box->toPlainText(), QStringLiteral("beta"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha "));
        box->moveCursor(QTextCursor::End);
        // Pastes the cut text at the end: "beta" + "alpha ".
        Click(Child(screen, "paste"));
        QCOMPARE(box->toPlainText(), QStringLiteral("betaalpha "));
        // Undo takes back only the paste and leaves the cut in place.
        Click(Child(screen, "undo"));
        QCOMPARE(box->toPlainText(), QStringLiteral("beta"));
    }

    // Cut and Paste move the characters as the box holds them: a non-breaking space stays one, so the words
    // counted before a cut are the words counted after the paste; a line break comes back as a line break.
    void cutAndPasteKeepTheCharacters()
    {
        WritingScreen *screen = open(SectionKind::Issue);
        auto *box = Child<QPlainTextEdit>(screen, "tin");
        // The non-breaking space joins "one" and "two" into one word, so the essay counts 3 words,
        // not 4.
        const QString essay = QStringLiteral("one\u00A0two three\nfour");
        box->setPlainText(essay);
        QCOMPARE(CountWords(essay), 3);
        box->selectAll();
        // Cuts the whole essay into the clipboard.
        Click(Child(screen, "cut"));
        QCOMPARE(box->toPlainText(), QString());
        Click(Child(screen, "paste"));
        // The pasted raw text, with its separators turned back into "\n", must equal the essay
        // character for character. This keeps the non-breaking space and the line break.
        QCOMPARE(WithLineBreaks(box->document()->toRawText(), u"\n"), essay);
    }

    void argumentDrawsItsOwnTopic()
    {
        // Topic 0 makes the Argument screen draw its own topic when it opens.
        State().ArgumentTopicNo = 0;
        // Scripts the next random value, so the drawn topic is fixed.
        ScriptRandomForTesting({0.5});
        Settings().SafeMode = -1;
        WritingScreen *screen = open(SectionKind::Argument);
        // With 0.5 the draw gives topic 122. The number is stored in the state and its pool text
        // shown.
        QCOMPARE(State().ArgumentTopicNo, std::int16_t(122));
        QCOMPARE(Child<QLabel>(screen, "topic")->text(), QStringLiteral("Argument topic 122."));
        tick(screen, 60);
        // The save header uses the drawn topic number.
        QVERIFY(autosave(2).startsWith("ARGUMENT122 - Argument topic 122.\r\n"));
    }

    void longTopicGeometry_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("topicNo");
        QTest::addColumn<int>("length");
        QTest::addColumn<QRect>("geometry");
        const QRect issue = look::TwipsRect(600, 1440, 8535, 705), issueLong = look::TwipsRect(600, 1310, 8775, 945);
        const QRect argument = look::TwipsRect(600, 1200, 8535, 2640);
        const QRect argumentLong = look::TwipsRect(600, 1080, 8775, 2880);
        // An Issue topic of 290 characters keeps the normal label, and 291 characters get the
        // larger one. For Argument the step is between 910 and 911.
        QTest::newRow("Issue 290") << int(SectionKind::Issue) << 20 << 290 << issue;
        QTest::newRow("Issue 291") << int(SectionKind::Issue) << 20 << 291 << issueLong;
        QTest::newRow("Argument 910") << int(SectionKind::Argument) << 20 << 910 << argument;
        QTest::newRow("Argument 911") << int(SectionKind::Argument) << 20 << 911 << argumentLong;
        // Length 0 leaves the pool's default short text, yet topics 149 and 180 get the larger
        // Argument label all the same.
        QTest::newRow("Argument 149") << int(SectionKind::Argument) << 149 << 0 << argumentLong;
        QTest::newRow("Argument 180") << int(SectionKind::Argument) << 180 << 0 << argumentLong;
    }
    void longTopicGeometry()
    {
        QFETCH(int, section);
        QFETCH(int, topicNo);
        QFETCH(int, length);
        QFETCH(QRect, geometry);
        // The override replaces only the text of the row's topic number.
        const QMap<int, QString> texts{{topicNo, QString(length, QLatin1Char('w'))}};
        if (SectionKind(section) == SectionKind::Issue) {
            openPools(texts, {});
            State().IssueTopicNo = std::int16_t(topicNo);
        } else {
            // With length 0 no text is replaced, so the topic keeps its default pool text.
            openPools({}, length ? texts : QMap<int, QString>{});
            State().ArgumentTopicNo = std::int16_t(topicNo);
        }
        WritingScreen *screen = open(SectionKind(section));
        QCOMPARE(Child(screen, "topic")->geometry(), geometry);
    }

    void topicIsPlainText()
    {
        // An Issue topic 12 whose text holds a tag and an ampersand.
        openPools({{12, QStringLiteral("<b>bold</b> & more")}}, {});
        WritingScreen *screen = open(SectionKind::Issue);
        auto *topic = Child<QLabel>(screen, "topic");
        // The text is shown exactly as stored, with the tag and ampersand as characters rather
        // than markup.
        QCOMPARE(topic->text(), QStringLiteral("<b>bold</b> & more"));
        QCOMPARE(topic->textFormat(), Qt::PlainText);
    }
};

// Creates the application after calling initMain, then runs every private slot of the test class
// with init and cleanup around each.
QTEST_MAIN(WritingScreenTest)
#include "tst_writing_screen.moc"
