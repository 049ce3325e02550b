/*
 * A Qt Test suite for the directions screens pro1, pro2 and pro6. It checks that each directions
 * text drawn into its picture fits the picture's logical size at any device pixel ratio, and that
 * paging with the scroll bar's track moves the picture by fixed logical steps and sets the
 * position label. It also covers Dismiss Directions, Return to Directions, the quit dialog and
 * Time. Each test gets a fresh ProgramFolderFixture from init, which cleanup drops while also
 * clearing the display backend, so a RecordingDisplay installed by one test never reaches the
 * next. Screens come from ShowScreen, their parts are found by object name through Child, and
 * VisibleWindow and closed tell which window took over.
 */
#include "app/test_state.h"
#include "platform/display_mode.h"
#include "screens_at_ratios.h"
#include "test_support.h"
#include "ui/screens.h"
#include "ui/test/directions_pictures.h"
#include "ui/test/directions_screens.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "widgets.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::VisibleWindow;

// These declarations let the three enums serve as QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(ixo::Screen)
Q_DECLARE_METATYPE(ixo::DirectionsText)
Q_DECLARE_METATYPE(ixo::TestFormat)

namespace {

// Whether a screen has closed (it may already be deleted).
bool closed(const QPointer<QWidget> &window)
{
    // QPointer turns null when its widget is deleted, so a screen already destroyed counts as
    // closed without touching freed memory.
    return !window || !window->isVisible();
}

// Pages down with the scroll bar's track, one value at a time, as the candidate does.
void pageTo(QWidget *screen, int value)
{
    // The bar is paged up first and then down, so it ends on the value from either side; each
    // 50-step guard ends its loop if the bar cannot move further, for instance at its maximum.
    auto *bar = Child<QScrollBar>(screen, "scroll");
    for (int guard = 0; guard < 50 && bar->value() < value; ++guard)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    for (int guard = 0; guard < 50 && bar->value() > value; ++guard)
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
}

// Gives the face image an ImageButton shows, to tell up faces from grey ones.
Face faceOf(QWidget *window, const char *name)
{
    return Child<ImageButton>(window, name)->face();
}

// Enabled state is checked apart from the face, because moreDirectionsThenLeave expects a disabled
// button that still shows its up face.
bool activeOf(QWidget *window, const char *name)
{
    return Child<ImageButton>(window, name)->isEnabled();
}

// Records the display switches and whether the Test Review was already open at each.
class RecordingDisplay final : public DisplayBackend
{
public:
    // One entry per setMode call: the mode asked for, and whether the "over" window was already
    // visible at that moment.
    struct Call
    {
        DisplayMode mode;
        bool reviewOpen;
    };
    explicit RecordingDisplay(QList<Call> *calls) : m_calls(calls) {}
    // The current mode is fixed at 640 by 480 at 60 Hz, and 1024 by 768 at 75 Hz is offered, which
    // is the mode the quit test saves.
    DisplayMode currentMode() override { return {640, 480, 60}; }
    QList<DisplayMode> modes() override { return {{640, 480, 60}, {1024, 768, 75}}; }
    // Every switch is recorded and succeeds, and screenSize then reports the new size.
    bool setMode(int width, int height, int refreshRate) override
    {
        m_calls->append({{width, height, refreshRate}, VisibleWindow(QStringLiteral("over")) != nullptr});
        m_screen = QSize(width, height);
        return true;
    }
    QSize screenSize() override { return m_screen; }

private:
    // Starts at the same 640 by 480 that currentMode reports.
    QSize m_screen{640, 480};
    QList<Call> *m_calls;
};

} // namespace

class DirectionsTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the QApplication, so UseScreensAtRatios runs
    // before any screen exists.
    static void initMain() { testing::UseScreensAtRatios(); }

private slots:
    void init() { m_folder = std::make_unique<testing::ProgramFolderFixture>(); }
    void cleanup()
    {
        m_folder.reset();
        // A null backend removes any RecordingDisplay, whose pointer to a local call list would
        // otherwise outlive its test.
        SetDisplayBackendForTesting(nullptr);
    }

    // Every directions text kept with the program fits the picture of the screen that shows it, and the screen of
    // its format draws it: today's test and the 2011-2023 test have texts of their own for the general directions
    // and the Issue directions (their Section 2 shows argument.txt).
    void picturesFitTheirSizes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<DirectionsText>("text"); // the picture that shows the file
        QTest::addColumn<QSize>("size");
        QTest::addColumn<TestFormat>("format"); // the screen of this format draws this very file
        const auto classic = TestFormat::Classic;
        const auto today = TestFormat::Today;
        const auto from2011 = TestFormat::From2011;
        QTest::newRow("general") << "general.txt" << DirectionsText::General << QSize(518, 650) << classic;
        QTest::newRow("issue") << "issue.txt" << DirectionsText::Issue << QSize(590, 500) << classic;
        QTest::newRow("argument") << "argument.txt" << DirectionsText::Argument << QSize(518, 570) << classic;
        QTest::newRow("general, today") << "general-today.txt" << DirectionsText::General << QSize(518, 650) << today;
        QTest::newRow("issue, today") << "issue-today.txt" << DirectionsText::Issue << QSize(590, 500) << today;
        QTest::newRow("general, 2011-2023")
            << "general-2011.txt" << DirectionsText::General << QSize(518, 650) << from2011;
        QTest::newRow("issue, 2011-2023") << "issue-2011.txt" << DirectionsText::Issue << QSize(590, 500) << from2011;
        QTest::newRow("argument, 2011-2023")
            << "argument.txt" << DirectionsText::Argument << QSize(518, 570) << from2011;
    }
    void picturesFitTheirSizes()
    {
        QFETCH(QString, file);
        QFETCH(DirectionsText, text);
        QFETCH(QSize, size);
        QFETCH(TestFormat, format);
        // The file is read from the Qt resources under ":/directions/", so a file missing from the
        // resources fails to open here.
        QFile resource(QStringLiteral(":/directions/") + file);
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(file + QStringLiteral(" is not in the resources")));
        // Drawn at ratio 1, so the image size in pixels equals the logical size the row expects.
        const DirectionsPicture picture =
            DrawDirections(QString::fromUtf8(resource.readAll()), DirectionsPictureSize(text), 1);
        QCOMPARE(picture.image.size(), size);
        QVERIFY2(picture.fits, qPrintable(QStringLiteral("needs %1 pixels").arg(picture.contentHeight)));
        // The paging steps expect the text to run down the whole picture, not to end half way.
        QVERIFY2(picture.contentHeight > size.height() * 3 / 4,
                 qPrintable(QStringLiteral("only %1 pixels of text").arg(picture.contentHeight)));
        // The drawing the format's own screen uses must match the drawing of this file pixel for
        // pixel, which proves that format picks this very file.
        QCOMPARE(DrawDirections(text, 1, format).image, picture.image);
    }

    void picturesAreDrawnForTheRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("general"); // device pixels of the 518 by 650 picture, rounded up
        QTest::newRow("1") << 1.0 << QSize(518, 650);
        // Sizes are rounded up: 518 * 1.25 = 647.5 gives 648, and 650 * 1.25 = 812.5 gives 813.
        QTest::newRow("1.25") << 1.25 << QSize(648, 813);
        QTest::newRow("1.5") << 1.5 << QSize(777, 975);
        QTest::newRow("2") << 2.0 << QSize(1036, 1300);
        QTest::newRow("3") << 3.0 << QSize(1554, 1950);
    }
    void picturesAreDrawnForTheRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, general);
        QCOMPARE(DrawDirections(DirectionsText::General, ratio).image.size(), general);
        for (DirectionsText text : {DirectionsText::General, DirectionsText::Issue, DirectionsText::Argument}) {
            const DirectionsPicture once = DrawDirections(text, 1);
            const DirectionsPicture picture = DrawDirections(text, ratio);
            QCOMPARE(picture.image.devicePixelRatio(), ratio);
            // However many device pixels the image has, its size in logical pixels stays that of
            // the picture kind.
            QCOMPARE(picture.image.deviceIndependentSize().toSize(), DirectionsPictureSize(text));
            // The text is laid out in logical pixels: the same lines in the same places at every ratio.
            QCOMPARE(picture.contentHeight, once.contentHeight);
            QCOMPARE(picture.fits, once.fits);
        }
    }

    // SharpStepsInsideCells tells a fresh drawing from a blow-up: the ratio-1 picture smoothly
    // scaled to double size has none, while the true ratio-2 drawing must have at least 100.
    void pictureAtRatioTwoIsNoBlowUp()
    {
        const QImage once = DrawDirections(DirectionsText::Argument, 1).image;
        const QImage twice = DrawDirections(DirectionsText::Argument, 2).image;
        QCOMPARE(
            testing::SharpStepsInsideCells(once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            0);
        QVERIFY(testing::SharpStepsInsideCells(twice) >= 100);
    }

    // pro6 moved to a screen of another ratio shows its directions, hint and buttons drawn for that ratio, and
    // pages them by the same logical steps.
    void pro6PicturesFollowTheRatioOfItsScreen_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : testing::ScreenRatios)
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void pro6PicturesFollowTheRatioOfItsScreen()
    {
        QFETCH(qreal, ratio);
        if (!testing::ScreenAtRatio(ratio))
            QSKIP("no screen at this ratio: the screens at several ratios are made on the offscreen platform");
        QWidget *window = ShowScreen(Screen::Pro6);
        QVERIFY(testing::ShowAtRatio(window, ratio));
        auto *scro = Child<QLabel>(window, "scro");
        // QTRY_COMPARE polls while running the event loop, so the move to the new screen can be
        // delivered before the pixmap's ratio is checked.
        QTRY_COMPARE(scro->pixmap().devicePixelRatio(), ratio);
        // The label keeps the 518 by 570 logical geometry of the Argument picture at every ratio.
        QCOMPARE(scro->geometry(), QRect(0, 0, 518, 570));
        QVERIFY(testing::ShowsPicture(scro, QPixmap::fromImage(DrawDirections(DirectionsText::Argument, ratio).image)));
        pageTo(window, 6);
        // This is the same -160 as the "pro6 6" paging row at ratio 1, so the paging steps do not
        // scale with the ratio.
        QCOMPARE(scro->y(), -160);

        QVERIFY(testing::ShowsPicture(Child(window, "hint"), LoadFace(Face::DirectionsHint, ratio)));
        Click(Child(window, "dismiss"));
        QVERIFY(Child(window, "Picture3")->isVisible());
        QVERIFY(testing::ShowsPicture(Child(window, "retdir"), LoadFace(Face::ReturnToDirectionsUp, ratio)));
        QVERIFY(testing::ShowsPicture(Child(window, "tquit"), LoadFace(Face::QuitUp, ratio)));
    }

    void paging_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("dismissAllowed"); // pro2 keeps no flag
        QTest::addColumn<int>("pictureTop");      // pixels
        // pro1 moves about 33 pixels a step (7 steps to -233, 8 to -267), pro2 about 23 (-163,
        // -187, -467) and pro6 about 27 (-160, -187, -533); "End" first appears at 8 on pro1 and
        // at 7 on pro6, and that is where Dismiss becomes allowed.
        QTest::newRow("pro1 0") << Screen::Pro1 << 0 << "Beginning" << false << 0;
        QTest::newRow("pro1 7") << Screen::Pro1 << 7 << "More Available" << false << -233;
        QTest::newRow("pro1 8") << Screen::Pro1 << 8 << "End" << true << -267;
        // At 15 twips to the pixel, 2250 twips are 150 pixels, so the top stops at -(650 - 150) =
        // -500 and the last 150 pixels of the picture stay in view.
        QTest::newRow("pro1 15, only the last 2250 twips left") << Screen::Pro1 << 15 << "End" << true << -(650 - 150);
        QTest::newRow("pro2 0") << Screen::Pro2 << 0 << "Beginning" << false << 0;
        QTest::newRow("pro2 7") << Screen::Pro2 << 7 << "More Available" << false << -163;
        QTest::newRow("pro2 8") << Screen::Pro2 << 8 << "End" << false << -187;
        QTest::newRow("pro2 20") << Screen::Pro2 << 20 << "End" << false << -467;
        QTest::newRow("pro6 6") << Screen::Pro6 << 6 << "More Available" << false << -160;
        QTest::newRow("pro6 7") << Screen::Pro6 << 7 << "End" << true << -187;
        QTest::newRow("pro6 20") << Screen::Pro6 << 20 << "End" << true << -533;
    }
    void paging()
    {
        QFETCH(Screen, screen);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(bool, dismissAllowed);
        QFETCH(int, pictureTop);
        QWidget *window = ShowScreen(screen);
        pageTo(window, value);
        auto *bar = Child<QScrollBar>(window, "scroll");
        // One more page step at the maximum checks that the value stays put instead of going past
        // it.
        if (value == bar->maximum()) // a step past the highest value stays there
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(bar->value(), value);
        QCOMPARE(Child<QLabel>(window, "Lab_Scroll")->text(), label);
        QCOMPARE(Child<QLabel>(window, "scro")->y(), pictureTop);
        // Only pro1 and pro6 are DismissibleDirections; for pro2 the row's dismissAllowed is not
        // checked, only that the screen is pro2.
        if (auto *dismissible = qobject_cast<DismissibleDirections *>(window))
            QCOMPARE(dismissible->dismissAllowed(), dismissAllowed);
        else
            QCOMPARE(screen, Screen::Pro2);
    }

    // Dismiss Directions before the end shows the More Directions box once; after Return to Directions the
    // next Dismiss Directions leaves the directions.
    void moreDirectionsThenLeave_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("pro1") << Screen::Pro1;
        QTest::newRow("pro6") << Screen::Pro6;
    }
    void moreDirectionsThenLeave()
    {
        QFETCH(Screen, screen);
        QPointer<QWidget> window = ShowScreen(screen);
        auto *box = Child(window, "Picture3");
        auto *bar = Child<QScrollBar>(window, "scroll");
        // Only pro6 has the Quit and Time toolbar buttons.
        const bool toolbar = screen == Screen::Pro6;

        // The first Dismiss before the end opens the Picture3 box and locks both the scroll bar
        // and Dismiss.
        Click(Child(window, "dismiss"));
        QVERIFY(box->isVisible());
        QVERIFY(!bar->isEnabled());
        QVERIFY(!activeOf(window, "dismiss"));
        if (toolbar) {
            QVERIFY(!activeOf(window, "tquit") && !activeOf(window, "stime"));
            // While the box is open the toolbar is disabled yet keeps its up faces, unlike under
            // the quit dialog, where they turn grey.
            QCOMPARE(faceOf(window, "tquit"), Face::QuitUp);
            QCOMPARE(faceOf(window, "stime"), Face::TimeUp);
        }

        Click(Child(window, "retdir"));
        QVERIFY(!box->isVisible());
        QVERIFY(bar->isEnabled());
        QVERIFY(activeOf(window, "dismiss"));
        if (toolbar) {
            QVERIFY(activeOf(window, "tquit") && activeOf(window, "stime"));
            // Opening the quit dialog and leaving it with Image1 in between does not bring the box
            // back: the next Dismiss still leaves.
            Click(Child(window, "tquit"));
            QVERIFY(Child(window, "Picture4")->isVisible());
            Click(Child(window, "Image1"));
        }
        // After Return to Directions the bar is back at the top.
        QCOMPARE(bar->value(), 0);

        Click(Child(window, "dismiss"));
        // pro1 leaves through an Information panel (Picture4) whose Proceed opens pro2, while pro6
        // opens pro7 at once.
        if (screen == Screen::Pro1) {
            QVERIFY(Child(window, "Picture4")->isVisible());
            QCOMPARE(Child<QLabel>(window, "Lab_Top")->text(), QStringLiteral("Information"));
            QVERIFY(!bar->isEnabled());
            Click(Child(window, "proceed"));
            QVERIFY(VisibleWindow(QStringLiteral("pro2")));
        } else {
            QVERIFY(VisibleWindow(QStringLiteral("pro7")));
        }
        QVERIFY(closed(window));
    }

    void pro1ScrolledToTheEndAndBackStillFinishes()
    {
        QWidget *window = ShowScreen(Screen::Pro1);
        // Reaching the end once is remembered: back at 3 the label reads More Available, yet
        // Dismiss skips the box and goes straight to the Information panel.
        pageTo(window, 8);
        pageTo(window, 3);
        QCOMPARE(Child<QLabel>(window, "Lab_Scroll")->text(), QStringLiteral("More Available"));
        Click(Child(window, "dismiss"));
        QVERIFY(!Child(window, "Picture3")->isVisible());
        QVERIFY(Child(window, "Picture4")->isVisible());
    }

    // pro2 has no Dismiss gate, so Proceed leaves from the first position as well as the last.
    void pro2ProceedsAtAnyPosition_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("beginning") << 0;
        QTest::newRow("end") << 20;
    }
    void pro2ProceedsAtAnyPosition()
    {
        QFETCH(int, value);
        QPointer<QWidget> window = ShowScreen(Screen::Pro2);
        pageTo(window, value);
        Click(Child(window, "proceed"));
        QVERIFY(VisibleWindow(QStringLiteral("pro3")));
        QVERIFY(closed(window));
    }

    void pro6LoadSetsTheSection2Clock_data()
    {
        QTest::addColumn<int>("argumentMinutes");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("minutesLeft");
        // The section's minutes replace the 7:12 left over from Section 1: 90 minutes show "01:30"
        // and leave 89 minutes and 60 seconds.
        QTest::newRow("30") << 30 << "00:30" << 29;
        QTest::newRow("90") << 90 << "01:30" << 89;
        // An unlimited section (-1) shows "Unlimited" and stores -2 minutes left.
        QTest::newRow("unlimited") << -1 << "Unlimited" << -2;
    }
    void pro6LoadSetsTheSection2Clock()
    {
        QFETCH(int, argumentMinutes);
        QFETCH(QString, clock);
        QFETCH(int, minutesLeft);
        Settings().ArgumentMinutes = std::int16_t(argumentMinutes);
        State().MinutesLeft = 7; // left over from Section 1
        State().SecondsLeft = 12;
        QWidget *window = ShowScreen(Screen::Pro6);
        QCOMPARE(Child<QLabel>(window, "timing")->text(), clock);
        QCOMPARE(int(State().MinutesLeft), minutesLeft);
        QCOMPARE(int(State().SecondsLeft), 60);
    }

    void pro6QuitDialogGreysTheToolbarUntilReturn()
    {
        QWidget *window = ShowScreen(Screen::Pro6);
        auto *dialog = Child(window, "Picture4");
        auto *timing = Child(window, "timing");
        QVERIFY(!dialog->isVisible());

        Click(Child(window, "tquit"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(Child<ImageButton>(dialog, "title_cap")->face(), Face::CaptionQuitTest);
        QCOMPARE(faceOf(window, "tquit"), Face::QuitGrey);
        QCOMPARE(faceOf(window, "stime"), Face::TimeGrey);
        QCOMPARE(faceOf(window, "help"), Face::HelpGrey);
        QCOMPARE(faceOf(window, "squit"), Face::ExitGrey);
        // A click on the greyed Time button leaves the clock showing.
        Click(Child(window, "stime")); // Time is out of reach while the dialog is open
        QVERIFY(timing->isVisible());

        Click(Child(window, "Image1"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(faceOf(window, "tquit"), Face::QuitUp);
        QCOMPARE(faceOf(window, "stime"), Face::TimeUp);
        QCOMPARE(faceOf(window, "help"), Face::Help);
        // Section Exit stays grey on the directions screen even after the dialog closes.
        QCOMPARE(faceOf(window, "squit"), Face::ExitGrey);
        // Once the dialog is gone, Time works again and hides the clock.
        Click(Child(window, "stime"));
        QVERIFY(!timing->isVisible());
        Click(Child(window, "tquit"));
        QVERIFY(dialog->isVisible());
    }

    void pro6HandsTheClockVisibilityToPro7_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("timePresses");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Time not pressed") << 30 << 0 << true;
        QTest::newRow("Time pressed once") << 30 << 1 << false;
        // An odd count of Time presses hides the clock and an even count shows it.
        QTest::newRow("Time pressed twice") << 30 << 2 << true;
        // Where Time cannot show the clock on the writing screen, it is not handed over hidden.
        QTest::newRow("five-minute section, Time pressed once") << 5 << 1 << true;
        QTest::newRow("unlimited section, Time pressed once") << -1 << 1 << true;
    }
    void pro6HandsTheClockVisibilityToPro7()
    {
        QFETCH(int, minutes);
        QFETCH(int, timePresses);
        QFETCH(bool, shown);
        Settings().ArgumentMinutes = static_cast<std::int16_t>(minutes);
        QPointer<QWidget> window = ShowScreen(Screen::Pro6);
        for (int i = 0; i < timePresses; ++i)
            Click(Child(window, "stime"));
        QCOMPARE(Child(window, "timing")->isVisible(), timePresses % 2 == 0);
        // Paging to 7 reaches End on pro6, so Dismiss leaves for pro7 without showing the box.
        pageTo(window, 7);
        Click(Child(window, "dismiss"));
        QVERIFY(closed(window));
        QWidget *next = VisibleWindow(QStringLiteral("pro7"));
        QVERIFY(next);
        auto *clock = next->findChild<QWidget *>(QStringLiteral("timing"));
        if (!clock)
            QSKIP("the Argument writing screen is still a stand-in without a clock");
        QCOMPARE(clock->isVisible(), shown);
    }

    void pro6QuitTestRestoresTheDisplayBeforeTheReview_data()
    {
        QTest::addColumn<int>("fullScreen");
        QTest::newRow("full screen") << -1;
        QTest::newRow("window") << 0;
    }
    // FullScreen -1 means the test switched the display: Quit Test then End Test (Image3) must
    // restore the saved 1024 by 768 at 75 Hz exactly once, before the Test Review is visible; in a
    // window (0) the display is never switched.
    void pro6QuitTestRestoresTheDisplayBeforeTheReview()
    {
        QFETCH(int, fullScreen);
        QList<RecordingDisplay::Call> calls;
        SetDisplayBackendForTesting(std::make_unique<RecordingDisplay>(&calls));
        Settings().FullScreen = std::int16_t(fullScreen);
        State().SavedWidth = 1024;
        State().SavedHeight = 768;
        State().SavedRefreshRate = 75;
        QPointer<QWidget> window = ShowScreen(Screen::Pro6);
        Click(Child(window, "tquit"));
        Click(Child(window, "Image3"));
        QVERIFY(VisibleWindow(QStringLiteral("over")));
        QVERIFY(closed(window));
        if (fullScreen == -1) {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls[0].mode, (DisplayMode{1024, 768, 75}));
            QVERIFY(!calls[0].reviewOpen);
        } else {
            QVERIFY(calls.isEmpty());
        }
    }

private:
    // The fixture is made anew for each test and reset in cleanup.
    std::unique_ptr<testing::ProgramFolderFixture> m_folder;
};

QTEST_MAIN(DirectionsTest)
#include "tst_directions.moc"
