/*
 * Drives the main window, Form1, through its controls as a user would and checks what it shows,
 * what it stores in the shared test state and settings, which screen it opens and which bytes it
 * leaves in conf.dat. Every test first makes its own ProgramFolderFixture and then opens the
 * window with OpenForm1. No message box appears on screen. An answer is queued with
 * msg::QueueAnswerForTesting before the action that asks, and the messages raised are collected
 * afterwards with msg::TakeShownForTesting. After a click that closes the form, posted
 * DeferredDelete events are sent so the QPointer to the form turns null and VisibleWindow sees
 * only the window that opened. The data-driven tests name controls by object name in strings
 * separated by spaces, which act() and the checks split.
 */
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/settings.h"
#include "data/text_table.h"
#include "display_scripted.h"
#include "failing_file_calls.h"
#include "main_window.h"
#include "platform/display_mode.h"
#include "platform/shell.h"
#include "test_support.h"
#include "ui/look.h"
#include "ui/main/adv.h"
#include "ui/main/form1.h"
#include "ui/message_box.h"
#include "ui/screens.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ixo;
using ixo::testing::CloseForm1;
using ixo::testing::OpenForm1;
using ixo::testing::TypeInto;
using namespace Qt::StringLiterals;
using ixo::testing::Child;

// Registers DisplayMode with the meta-type system so QList<DisplayMode> can be a column of
// fullScreenOnTheBackdrop's data table and be read back with QFETCH.
Q_DECLARE_METATYPE(ixo::DisplayMode)
using ixo::testing::ProgramFolderFixture;
using ixo::testing::VisibleWindow;

namespace {

// Every translated caption of the main window and its text number.
const QList<QPair<const char *, int>> Captions = {
    {"m_file", 1},    {"m_f_start", 2},  {"m_f_quit", 3},  {"m_edit", 4},  {"m_e_pool", 5},  {"m_set", 6},
    {"m_s_lan", 7},   {"m_s_lan_c", 8},  {"m_s_lan_e", 9}, {"m_s_ad", 69}, {"m_s_def", 11},  {"m_help", 12},
    {"m_h_home", 13}, {"m_h_about", 14}, {"ilab1", 17},    {"ilab2", 20},  {"ilab3", 21},    {"setis", 18},
    {"iskip", 23},    {"alab1", 17},     {"alab2", 20},    {"alab3", 21},  {"askip", 27},    {"seti1", 15},
    {"seta1", 15},    {"seti2", 16},     {"seta2", 16},    {"Frame1", 22}, {"op_count", 24}, {"op_quick", 26},
    {"op_full", 25},  {"start", 28},
};

// The controls inside the two section frames, whose visibility the option buttons and skip boxes decide.
const QStringList FrameControls = {"ilab1", "ilab2", "ilab3", "seti1", "seti2", "setis", "iss", "its",
                                   "alab1", "alab2", "alab3", "seta1", "seta2", "arg",   "ats"};
// Reads the caption of whichever kind of object a name in Captions refers to, so languages() can
// compare menus, actions, group boxes, buttons and labels alike against the text table; an object
// of none of these kinds yields an empty string.
QString captionOf(QObject *o)
{
    if (auto *menu = qobject_cast<QMenu *>(o))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(o))
        return action->text();
    if (auto *box = qobject_cast<QGroupBox *>(o))
        return box->title();
    // Check boxes, option buttons and push buttons all derive from QAbstractButton, so this one
    // branch covers them.
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    return {};
}

// Runs a list of user actions: the name of a check box or option button is a click on it; "default" is the
// Default item answered with Yes.
void act(Form1 *form, const QString &steps)
{
    // An empty steps string, as most data rows have, splits to nothing and performs no action;
    // SkipEmptyParts also lets doubled spaces pass.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"default") {
            // The question is raised inside trigger(), so its answer must already be queued when
            // the item fires.
            msg::QueueAnswerForTesting(msg::Button::Yes);
            Child<QAction>(form, "m_s_def")->trigger();
        } else {
            // A real left click rather than setChecked, so the form's own click handlers run;
            // clicking a check box twice toggles it back, which rows such as "iskip iskip" rely
            // on.
            QTest::mouseClick(Child<QAbstractButton>(form, step), Qt::LeftButton);
        }
    }
}

// A settings record with the fields given, the others 0, as the file holds it.
QByteArray record(std::initializer_list<std::pair<std::int16_t SettingsRecord::*, int>> fields)
{
    // Each pair names a field by pointer to member and writes one int16 value into a default
    // record; toBytes then gives the byte layout that load() and defaultSettings() write to
    // conf.dat or compare byte for byte.
    SettingsRecord r;
    for (const auto &[field, value] : fields)
        r.*field = static_cast<std::int16_t>(value);
    return r.toBytes();
}

// Returns conf.dat from the fixture's data folder as raw bytes; tests compare it whole, by its
// first bytes, or through SettingsRecord::fromBytes.
QByteArray confFile(const ProgramFolderFixture &folder)
{
    return folder.readFile(folder.dataPath("conf.dat"));
}

// A display that offers no 640 by 480 mode.
class NoFullScreenDisplay final : public DisplayBackend
{
public:
    DisplayMode currentMode() override { return {1024, 768, 60}; }
    // The list has no 640 by 480 entry, so no mode suits Full Screen.
    QList<DisplayMode> modes() override { return {{1024, 768, 60}, {800, 600, 60}}; }
    // Every switch fails, so a form that tries to change the mode gets a refusal.
    bool setMode(int, int, int) override { return false; }
    QSize screenSize() override { return {1024, 768}; }
};

} // namespace

// Each private slot is one test; each slot ending in _data fills the table its namesake reads with
// QFETCH, one row per case.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    // The fixed shape of the window: a title bar with minimize but no maximize, a size locked in
    // place, and control positions taken from twips.
    void windowShape()
    {
        ProgramFolderFixture folder;
        QPointer<Form1> form = OpenForm1();
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Ixoran"));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what fix the window's size; the user cannot resize
        // it.
        QCOMPARE(form->minimumSize(), form->maximumSize());

        // The client area lies under the menu bar and is exactly 377 by 239 pixels.
        QWidget *client = form->clientArea();
        QCOMPARE(client->size(), QSize(377, 239));
        // The client area starts right below the menu bar, so the window's height is the menu
        // bar's plus 239.
        QCOMPARE(client->y(), Child<QMenuBar>(form, "menuBar")->height());
        QCOMPARE(form->height(), client->y() + 239);
        // Positions are written in twips and converted by look::TwipsRect, so the button must sit
        // where that same conversion puts it.
        QCOMPARE(Child(form, "start")->geometry(), look::TwipsRect(2040, 3120, 1575, 375));
        QCOMPARE(Child(form, "Frame1")->parentWidget(), client);

        // Each topic and timing box takes at most three characters, so a typed number has at most
        // three digits.
        for (const char *box : {"iss", "its", "arg", "ats"})
            QCOMPARE(Child<QLineEdit>(form, box)->maxLength(), 3);
        QCOMPARE(Child<QAction>(form, "m_f_start")->shortcut(), QKeySequence(Qt::Key_F2));
        for (const char *separator : {"line1", "line2", "lin3"})
            QVERIFY(Child<QAction>(form, separator)->isSeparator());
        QVERIFY(Child<QAction>(form, "m_s_lan_c")->isCheckable());
        // With no settings file written, the English item is the checked one.
        QVERIFY(Child<QAction>(form, "m_s_lan_e")->isChecked());
        // The frame titles stay in English whatever the language, as languages() also checks.
        QCOMPARE(Child<QGroupBox>(form, "Framei")->title(), QStringLiteral("ISSUE"));
        QCOMPARE(Child<QGroupBox>(form, "Framea")->title(), QStringLiteral("ARGUMENT"));
    }

    // What the load shows for a settings file, and that closing right away writes back what was read.
    void load_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no conf.dat
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("selected"); // option buttons selected
        QTest::addColumn<QString>("checked");  // check boxes checked
        QTest::addColumn<QString>("issueTiming");
        QTest::addColumn<QString>("argumentTiming");

        // Wraps newRow so that each case fits in one call; selected and checked list object names
        // separated by spaces, which load() splits.
        const auto row = [](const char *name, const QByteArray &file, bool chinese, const char *selected,
                            const char *checked, const char *issueTiming, const char *argumentTiming) {
            QTest::newRow(name) << file << chinese << QString(selected) << QString(checked) << QString(issueTiming)
                                << QString(argumentTiming);
        };
        using R = SettingsRecord;
        // Without a file the defaults show: choose by number in both sections, timings of 45 and
        // 30 minutes, nothing checked.
        row("no file", QByteArray(), false, "seti1 seta1", "", "45", "30");
        // A file cut to ten bytes is read as far as it goes: IssueRandom and IssueMinutes take
        // effect, while ArgumentMinutes lies beyond the cut and the box shows the default 30
        // instead of 20.
        row("ten bytes",
            record({{&R::Spare, 5}, {&R::IssueRandom, -1}, {&R::IssueMinutes, 90}, {&R::ArgumentMinutes, 20}}).left(10),
            false, "seti2 seta1", "", "90", "30");
        // -1 is the stored form of a set flag; IssueMinutes -1 shows as 0 in the box, and
        // SkipSection Argument checks askip, which leaves setis showing because only the Issue
        // skip hides it.
        row("everything set",
            record({{&R::Language, 1},
                    {&R::IssueRandom, -1},
                    {&R::ArgumentRandom, -1},
                    {&R::IssueMinutes, -1},
                    {&R::ArgumentMinutes, 999},
                    {&R::IssueSort, -1},
                    {&R::SkipSection, int(Skip::Argument)},
                    {&R::WordCount, -1},
                    {&R::QuickStart, -1},
                    {&R::FullScreen, -1},
                    {&R::SafeMode, -1},
                    {&R::ShowWordsAuto, -1}}),
            true, "seti2 seta2", "setis askip op_count op_quick op_full", "0", "999");
        // Skip::Issue checks iskip alone, and the timings of 1 and 120 show as stored.
        row("skip issue",
            record({{&R::IssueMinutes, 1}, {&R::ArgumentMinutes, 120}, {&R::SkipSection, int(Skip::Issue)}}), false,
            "seti1 seta1", "iskip", "1", "120");
        // Values out of range show as the defaults: language 7 reads as English, minutes of 5000
        // and -7 show as 45 and 30, and flags of 3 check nothing; closing still writes the file
        // back as it was read.
        row("values never written",
            record({{&R::Language, 7},
                    {&R::Spare, -1},
                    {&R::IssueRandom, 3},
                    {&R::ArgumentRandom, 3},
                    {&R::IssueMinutes, 5000},
                    {&R::ArgumentMinutes, -7},
                    {&R::IssueSort, 3},
                    {&R::SkipSection, 3},
                    {&R::WordCount, 3},
                    {&R::QuickStart, 3},
                    {&R::FullScreen, 3}}),
            false, "seti1 seta1", "", "45", "30");
        // The bytes after the record do not disturb the load, so ArgumentMinutes 12 shows; the
        // expected file is the whole input, extra bytes included.
        row("longer file", record({{&R::ArgumentMinutes, 12}}) + "more bytes", false, "seti1 seta1", "", "45", "12");
    }
    // Loads the row's file, if it has one, through OpenForm1, checks every control and shared
    // value the load sets, then closes at once and checks the bytes written.
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, chinese);
        QFETCH(QString, selected);
        QFETCH(QString, checked);
        QFETCH(QString, issueTiming);
        QFETCH(QString, argumentTiming);

        ProgramFolderFixture folder;
        if (!file.isNull())
            folder.writeDataFile("conf.dat", file);
        // Stale values planted in the shared state, so the load can be seen to reset them: seconds
        // to 60 and both topic numbers to 0.
        State().SecondsLeft = 5;
        State().IssueTopicNo = 9;
        State().ArgumentTopicNo = 9;
        QPointer<Form1> form = OpenForm1();

        // The Chinese texts sit 1000 entries above the English ones in the text table, hence the
        // offset of 1000 and TextEntry(1028) against 28.
        QCOMPARE(State().LanguageOffset, chinese ? 1000 : 0);
        QCOMPARE(Child<QAction>(form, "m_s_lan_c")->isChecked(), chinese);
        QCOMPARE(Child<QAction>(form, "m_s_lan_e")->isChecked(), !chinese);
        QCOMPARE(Child<QPushButton>(form, "start")->text(), TextEntry(chinese ? 1028 : 28));
        QCOMPARE(State().SecondsLeft, 60);
        QCOMPARE(State().IssueTopicNo, 0);
        QCOMPARE(State().ArgumentTopicNo, 0);

        for (const char *name : {"seti1", "seti2", "seta1", "seta2"})
            QCOMPARE(Child<QRadioButton>(form, name)->isChecked(), selected.split(' ').contains(name));
        for (const char *name : {"setis", "iskip", "askip", "op_count", "op_quick", "op_full"})
            QCOMPARE(Child<QCheckBox>(form, name)->isChecked(), checked.split(' ').contains(name));
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), issueTiming);
        QCOMPARE(Child<QLineEdit>(form, "ats")->text(), argumentTiming);
        // The Sort box shows only with Random while the Issue section is not skipped.
        QCOMPARE(Child(form, "setis")->isVisibleTo(form), selected.contains("seti2") && !checked.contains("iskip"));

        CloseForm1(form);
        QVERIFY(!form);
        // The closing writes back the bytes that were read, padded with zero bytes to 30 when
        // shorter, or 30 zero bytes when there was no file; the ten-byte row, for one, gains 20
        // zeros.
        QByteArray expected = file.isNull() ? QByteArray(30, '\0') : file;
        if (expected.size() < 30)
            expected.append(QByteArray(30 - expected.size(), '\0'));
        QCOMPARE(confFile(folder), expected);
    }

    // START in the window: a failing check reports with its message, focuses its box and opens nothing, and
    // what the checks before it stored stays stored; passing checks open the first screen. Every case of the
    // checks themselves is in the rules' table (tst_start_entries).
    void startEntries_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("issueTopic");
        QTest::addColumn<QString>("argumentTopic");
        QTest::addColumn<QString>("issueTiming");
        QTest::addColumn<QString>("argumentTiming");
        QTest::addColumn<int>("message"); // 0: none
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("issueTopicNo");
        QTest::addColumn<int>("argumentTopicNo");
        QTest::addColumn<int>("issueMinutes");
        QTest::addColumn<int>("argumentMinutes");
        QTest::addColumn<QString>("screen"); // the window that opens; empty: none

        // it, at, im and am are the texts typed into the four boxes; itn, atn, imin and amin are
        // the values expected in the state and settings afterwards.
        const auto row = [](const char *name, const char *setup, const char *it, const char *at, const char *im,
                            const char *am, int message, const char *focus, int itn, int atn, int imin, int amin,
                            const char *screen) {
            QTest::newRow(name) << setup << it << at << im << am << message << focus << itn << atn << imin << amin
                                << screen;
        };
        // The checks run as issue topic, argument topic, issue timing, argument timing, and the
        // first failure stops them, so what came before stays stored and the rest stays 0:
        // argument timing abc keeps 12, 34 and 45 with ArgumentMinutes 0.
        row("issue topic abc", "", "abc", "34", "45", "30", 31, "iss", 0, 0, 0, 0, "");
        // A rejected number is still stored: 245 fails yet IssueTopicNo holds 245, while 244
        // passes.
        row("issue topic 245", "", "245", "34", "45", "30", 31, "iss", 245, 0, 0, 0, "");
        row("issue topic 244", "", "244", "34", "45", "30", 0, "", 244, 34, 45, 30, "pro1");
        row("argument topic 243", "", "12", "243", "45", "30", 33, "arg", 12, 243, 0, 0, "");
        row("issue timing empty", "", "12", "34", "", "30", 35, "its", 12, 34, 0, 0, "");
        row("argument timing abc", "", "12", "34", "45", "abc", 37, "ats", 12, 34, 45, 0, "");
        // A timing of 0 is stored as -1.
        row("timing 0 is unlimited", "", "12", "34", "0", "0", 0, "", 12, 34, -1, -1, "pro1");
        // With iskip checked the Issue boxes are not read at all, so abc in them raises nothing,
        // IssueTopicNo stays 0, and the first screen is pro6.
        row("skipped issue is not checked", "iskip", "abc", "34", "abc", "30", 0, "", 0, 34, 0, 30, "pro6");
        row("skipped argument is not checked", "askip", "12", "x", "45", "x", 0, "", 12, 0, 45, 0, "pro1");
        // Random in both sections accepts empty topic boxes and leaves both topic numbers at 0.
        row("random needs no number", "seti2 seta2", "", "", "45", "30", 0, "", 0, 0, 45, 30, "pro1");
    }
    // Types the four boxes, applies the setup clicks, presses START, then checks the message, the
    // focus, the stored values and which window is left showing.
    void startEntries()
    {
        QFETCH(QString, setup);
        QFETCH(QString, issueTopic);
        QFETCH(QString, argumentTopic);
        QFETCH(QString, issueTiming);
        QFETCH(QString, argumentTiming);
        QFETCH(int, message);
        QFETCH(QString, focus);
        QFETCH(int, issueTopicNo);
        QFETCH(int, argumentTopicNo);
        QFETCH(int, issueMinutes);
        QFETCH(int, argumentMinutes);
        QFETCH(QString, screen);

        ProgramFolderFixture folder;
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", issueTopic);
        TypeInto(form, "arg", argumentTopic);
        TypeInto(form, "its", issueTiming);
        TypeInto(form, "ats", argumentTiming);
        // Clicks come after typing, so the skip rows hide boxes that already hold text which START
        // must then leave unchecked.
        act(form, setup);
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        // The form is deleted through a deferred delete; sending the posted DeferredDelete events
        // removes it now, so the QPointer reads null below once a screen has opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        // A failing check shows exactly one message, with only an OK button, no icon and text 34
        // as its title, and leaves the form open with focus on the offending box.
        if (message) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, TextEntry(message));
            QCOMPARE(shown[0].title, TextEntry(34));
            QCOMPARE(shown[0].buttons, msg::Buttons(msg::Button::Ok));
            QCOMPARE(shown[0].icon, msg::Icon::None);
            QVERIFY(form);
            QCOMPARE(form->focusWidget()->objectName(), focus);
        } else {
            QCOMPARE(shown.size(), 0);
        }
        QCOMPARE(State().IssueTopicNo, issueTopicNo);
        QCOMPARE(State().ArgumentTopicNo, argumentTopicNo);
        QCOMPARE(Settings().IssueMinutes, issueMinutes);
        QCOMPARE(Settings().ArgumentMinutes, argumentMinutes);
        // With no screen expected the form stays visible and none of the five first screens is
        // open.
        if (screen.isEmpty()) {
            QVERIFY(form && form->isVisible());
            for (const char *other : {"pro1", "pro3", "pro4", "pro6", "pro7"})
                QVERIFY(!VisibleWindow(other));
        } else {
            QVERIFY(VisibleWindow(screen));
            QVERIFY(!form); // closed and released
        }
    }

    // Which screen START opens, and the countdown it hands over.
    void firstScreen_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("issueTiming");
        QTest::addColumn<QString>("argumentTiming");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("minutesLeft"); // 999: the screen sets it itself

        const auto row = [](const char *name, const char *setup, const char *issueTiming, const char *argumentTiming,
                            const char *screen, int minutesLeft) {
            QTest::newRow(name) << QString(setup) << QString(issueTiming) << QString(argumentTiming) << QString(screen)
                                << minutesLeft;
        };
        // Without Quick Start the directions screen, pro1, opens first; MinutesLeft is one less
        // than the issue timing, 45 giving 44.
        row("directions", "", "45", "30", "pro1", 44);
        row("quick start by number", "op_quick", "45", "30", "pro4", 44);
        // An unlimited timing, stored as -1, hands over -2 by the same subtraction of one.
        row("quick start unlimited", "op_quick", "0", "30", "pro4", -2);
        // Quick Start with a random Issue topic opens pro3 instead of pro4.
        row("quick start random", "op_quick seti2", "90", "30", "pro3", 89);
        // pro6 sets MinutesLeft itself, so 999 skips that check.
        row("skip issue", "iskip", "45", "30", "pro6", 999);
        // Skipping the Issue with Quick Start opens pro7 and counts from the argument timing
        // instead: 20 gives 19.
        row("skip issue, quick start", "iskip op_quick", "45", "20", "pro7", 19);
        // Skipping the Argument leaves the Issue path unchanged: random with Quick Start opens
        // pro3, 45 giving 44.
        row("skip argument, quick start", "askip op_quick seti2", "45", "30", "pro3", 44);
    }
    void firstScreen()
    {
        QFETCH(QString, setup);
        QFETCH(QString, issueTiming);
        QFETCH(QString, argumentTiming);
        QFETCH(QString, screen);
        QFETCH(int, minutesLeft);

        ProgramFolderFixture folder;
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", "34");
        TypeInto(form, "its", issueTiming);
        TypeInto(form, "ats", argumentTiming);
        act(form, setup);
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(VisibleWindow(screen));
        if (minutesLeft != 999)
            QCOMPARE(State().MinutesLeft, minutesLeft);
        QVERIFY(!form);
        // The closing wrote what START stored.
        QCOMPARE(SettingsRecord::fromBytes(confFile(folder)), Settings());
        // Flags are stored as -1 when set and 0 when clear.
        QCOMPARE(Settings().QuickStart, setup.contains("op_quick") ? -1 : 0);
        QCOMPARE(Settings().IssueRandom, setup.contains("seti2") ? -1 : 0);
    }

    // A new test starts without the results of the last one: quit in Section 1 with the Argument topic chosen
    // by number, its Test Review must not show the Argument essay of an earlier test.
    void startClearsEarlierResults()
    {
        ProgramFolderFixture folder;
        // t refers to the same shared state that START reads and clears, so the checks below see
        // its effect directly.
        TestState &t = State();
        t.IssueWords = 12;
        t.IssueElapsed = 600;
        t.IssueEssay = QStringLiteral("an earlier Issue essay");
        t.ArgumentWords = 34;
        t.ArgumentElapsed = 900;
        t.ArgumentEssay = QStringLiteral("an earlier Argument essay");
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", "34");
        act(form, "op_quick");
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // pro4 opens for Quick Start with the Issue topic chosen by number, as in firstScreen.
        QVERIFY(VisibleWindow("pro4"));
        // The newly chosen Argument topic is kept while the earlier words, times and essays are
        // all cleared.
        QCOMPARE(t.ArgumentTopicNo, 34);
        QCOMPARE(t.IssueWords, 0);
        QCOMPARE(t.ArgumentWords, 0);
        QCOMPARE(t.IssueElapsed, 0);
        QCOMPARE(t.ArgumentElapsed, 0);
        QVERIFY(t.IssueEssay.isEmpty());
        QVERIFY(t.ArgumentEssay.isEmpty());
    }

    // The settings START writes as it closes the main window are not waited for on the disk, so that the first
    // screen shows at once; every other closing waits for them, as before.
    void startWritesTheSettingsWithoutWaitingForTheDisk()
    {
        ProgramFolderFixture folder;
        const testing::FailingFileCalls calls(testing::FileFault::WriteFails, 0); // fails nothing, counts the syncs
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", "34");
        act(form, "op_quick");
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(VisibleWindow("pro4"));
        // The file already holds what START stored, though it was never synced.
        QCOMPARE(SettingsRecord::fromBytes(confFile(folder)), Settings());
        QCOMPARE(calls.syncs(), 0);

        // Any other closing, here the close box of a fresh form, syncs once; the count covers the
        // whole test, so the 1 is that closing's sync.
        testing::CloseAllWindows();
        form = OpenForm1();
        CloseForm1(form);
        QCOMPARE(calls.syncs(), 1);
    }

    // Full Screen on a display that has no 640 by 480 mode: START reports one message, runs the
    // test in the current mode and stores Full Screen as cleared.
    void fullScreenUnavailable()
    {
        ProgramFolderFixture folder;
        // Installed before OpenForm1, so the form's START meets this display.
        SetDisplayBackendForTesting(std::make_unique<NoFullScreenDisplay>());
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", "34");
        // Checks Full Screen and the word count together, so the test can show that only the first
        // is cleared.
        act(form, "op_full op_count");
        QCOMPARE(Child<QAction>(form, "m_f_start")->shortcut(), QKeySequence(Qt::Key_F2));
        // The F2 menu item starts the test the same way as the START button.
        Child<QAction>(form, "m_f_start")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, TextEntry(83));
        QCOMPARE(shown[0].title, TextEntry(34));
        QCOMPARE(shown[0].icon, msg::Icon::None);
        QVERIFY(VisibleWindow("pro1")); // the test runs in the current mode
        QVERIFY(!form);
        const SettingsRecord stored = SettingsRecord::fromBytes(confFile(folder));
        // Full Screen is cleared in the stored record because it could not be used, while the word
        // count, set with it, stays -1.
        QCOMPARE(stored.FullScreen, 0);
        QCOMPARE(stored.WordCount, -1);
    }

    // Full Screen where the display mode cannot change: the test screens stand in the centre of a black backdrop
    // that covers the whole screen, from START to the Test Review, which stands on its own again.
    void fullScreenOnTheBackdrop_data()
    {
        QTest::addColumn<bool>("switchesModes");
        QTest::addColumn<bool>("halfWay");
        QTest::addColumn<QList<DisplayMode>>("asked"); // the switches asked of the display
        // This row refuses every switch and asks only 640 by 480; the next switches half way and
        // then asks for 1024 by 768 again to undo it.
        QTest::newRow("a display that refuses the switch") << true << false << QList<DisplayMode>{{640, 480, 60}};
        QTest::newRow("a display that switches half way, undone (Xwayland 22: the output takes the mode, the "
                      "screen keeps its size)")
            << true << true << QList<DisplayMode>{{640, 480, 60}, {1024, 768, 60}};
        // Without mode switching no switch is asked at all.
        QTest::newRow("a display system without mode switching (Wayland)") << false << false << QList<DisplayMode>{};
    }
    void fullScreenOnTheBackdrop()
    {
        QFETCH(bool, switchesModes);
        QFETCH(bool, halfWay);
        QFETCH(QList<DisplayMode>, asked);
        ProgramFolderFixture folder;
        // A scripted display that starts at 1024 by 768, offers 640 by 480 and records every
        // switch asked of it.
        ScriptedDisplayBackend &display = UseScriptedDisplay({1024, 768, 60}, {{640, 480, 60}});
        // refuseSwitches and halfAcceptSwitches are given opposite values, so each row either
        // refuses or half accepts; setSwitchesModes(false) models a system without switching.
        display.refuseSwitches(!halfWay);
        display.halfAcceptSwitches(halfWay);
        display.setSwitchesModes(switchesModes);
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", "34");
        act(form, "op_full op_quick");
        QTest::mouseClick(Child<QPushButton>(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(msg::TakeShownForTesting().isEmpty()); // no message: Full Screen works
        QCOMPARE(SettingsRecord::fromBytes(confFile(folder)).FullScreen, -1);
        QPointer<QWidget> backdrop = VisibleWindow("backdrop");
        QVERIFY(backdrop);
        // The backdrop covers its whole screen, painted black.
        QCOMPARE(backdrop->geometry(), backdrop->screen()->geometry());
        QCOMPARE(backdrop->palette().color(QPalette::Window), QColor(Qt::black));
        auto *pro4 = backdrop->findChild<QWidget *>("pro4", Qt::FindDirectChildrenOnly);
        QVERIFY(pro4 && pro4->isVisible());
        // pro4 keeps its 640 by 480 size, centred on the backdrop.
        QCOMPARE(pro4->size(), QSize(640, 480));
        QCOMPARE(pro4->geometry().center(), backdrop->rect().center());
        QVERIFY(!VisibleWindow("pro4")); // on the backdrop, not a window of its own

        // Quit Test, confirmed: the Test Review opens, and the backdrop is gone before it.
        QTest::mouseClick(Child<QAbstractButton>(pro4, "tquit"), Qt::LeftButton);
        // Image3 confirms Quit Test; the backdrop is hidden at once, before the deferred deletion
        // removes it.
        QTest::mouseClick(Child<QAbstractButton>(pro4, "Image3"), Qt::LeftButton);
        QVERIFY(!backdrop || !backdrop->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!backdrop);
        QWidget *review = VisibleWindow("over");
        QVERIFY(review);
        QVERIFY(review->isWindow());
        // The switches asked match the row: none, the one refused, or the half-way switch and its
        // undoing; either way the display ends in its starting mode.
        QCOMPARE(display.switchesAsked(), asked);
        QCOMPARE(display.current(), (DisplayMode{1024, 768, 60}));
        // Closing the review and deleting it now leaves no window open after the test.
        review->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The option buttons and skip boxes decide which controls of the two frames show.
    void frameControls_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<int>("skipSection");

        // hidden is a QString so the issue and argument lists below can be passed whole.
        const auto row = [](const char *name, const char *clicks, const QString &hidden, int skipSection) {
            QTest::newRow(name) << QString(clicks) << hidden << skipSection;
        };
        // Written in FrameControls order, because frameControls() collects hidden names in that
        // order and compares the joined strings.
        const QString issue = "ilab1 ilab2 ilab3 seti1 seti2 setis iss its";
        const QString argument = "setis alab1 alab2 alab3 seta1 seta2 arg ats";
        // Built in: by number in both sections, so only the Sort box is hidden.
        row("built in", "", "setis", 0);
        // Random hides the topic box iss and shows setis.
        row("random shows sort", "seti2", "iss", 0);
        row("choose again", "seti2 seti1", "setis", 0);
        row("skip issue", "iskip", issue, 1);
        row("skip issue and back", "iskip iskip", "setis", 0);
        row("random, skip issue and back", "seti2 iskip iskip", "iss", 0);
        row("argument random", "seta2", "setis arg", 0);
        row("skip argument", "askip", argument, 2);
        row("argument random, skip and back", "seta2 askip askip", "setis arg", 0);
        // The two skip boxes exclude each other: checking one unchecks the other, and SkipSection
        // holds the last one, 1 for Issue and 2 for Argument.
        row("skip argument clears skip issue", "iskip askip", argument, 2);
        row("skip issue clears skip argument", "askip iskip", issue, 1);
        // act() answers default with Yes, which clears both the random choice and the skip.
        row("default brings issue back", "seti2 iskip default", "setis", 0);
        row("default brings argument back", "seta2 askip default", "setis", 0);
    }
    void frameControls()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, hidden);
        QFETCH(int, skipSection);

        ProgramFolderFixture folder;
        QPointer<Form1> form = OpenForm1();
        act(form, clicks);

        QStringList actuallyHidden;
        // isVisibleTo(form) judges visibility relative to the form, so the result does not depend
        // on whether the window is shown.
        for (const QString &name : FrameControls)
            if (!Child(form, name)->isVisibleTo(form))
                actuallyHidden << name;
        // hidden goes through split and join, so an empty row compares equal to an empty list.
        QCOMPARE(actuallyHidden.join(' '), hidden.split(' ', Qt::SkipEmptyParts).join(' '));
        QCOMPARE(Settings().SkipSection, skipSection);
        QCOMPARE(Child<QCheckBox>(form, "iskip")->isChecked(), skipSection == 1);
        QCOMPARE(Child<QCheckBox>(form, "askip")->isChecked(), skipSection == 2);
        // The frames themselves never hide, only the controls inside them.
        for (const char *frame : {"Framei", "Framea", "Frame1"})
            QVERIFY(Child(form, frame)->isVisibleTo(form));
    }

    // Default asks first; Yes restores fields 3 to 14 and the controls, keeping the language, the spare
    // field and the word count display. The record reaches the file when the window closes.
    void defaultSettings_data()
    {
        QTest::addColumn<msg::Button>("answer");
        QTest::newRow("yes") << msg::Button::Yes;
        QTest::newRow("no") << msg::Button::No;
    }
    void defaultSettings()
    {
        QFETCH(msg::Button, answer);
        ProgramFolderFixture folder;
        using R = SettingsRecord;
        // Every field is set away from its default, so the file written afterwards shows which
        // fields Yes restores and which it keeps.
        const QByteArray before = record({{&R::Language, 1},
                                          {&R::Spare, 0x1234},
                                          {&R::IssueRandom, -1},
                                          {&R::ArgumentRandom, -1},
                                          {&R::IssueMinutes, 90},
                                          {&R::ArgumentMinutes, -1},
                                          {&R::IssueSort, -1},
                                          {&R::SkipSection, int(Skip::Issue)},
                                          {&R::WordCount, -1},
                                          {&R::QuickStart, -1},
                                          {&R::FullScreen, -1},
                                          {&R::RightClickMenu, -1},
                                          {&R::HotKeys, -1},
                                          {&R::SafeMode, 0},
                                          {&R::ShowWordsAuto, -1}});
        folder.writeDataFile("conf.dat", before);
        QPointer<Form1> form = OpenForm1();
        // The question is asked inside trigger(), so the row's answer is queued first.
        msg::QueueAnswerForTesting(answer);
        Child<QAction>(form, "m_s_def")->trigger();

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        // The record's Language of 1 makes the question appear in the Chinese texts.
        QCOMPARE(shown[0].text, QString::fromUtf8("是否恢复到默认设置？"));
        QCOMPARE(shown[0].title, QString::fromUtf8("设置"));
        QCOMPARE(shown[0].buttons, msg::Buttons(msg::Button::Yes | msg::Button::No));
        QCOMPARE(shown[0].icon, msg::Icon::Question);

        const bool yes = answer == msg::Button::Yes;
        // With No the loaded values stay: 90, and 0 for an ArgumentMinutes of -1; Yes shows the
        // defaults 45 and 30.
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), QString(yes ? "45" : "90"));
        QCOMPARE(Child<QLineEdit>(form, "ats")->text(), QString(yes ? "30" : "0"));
        QCOMPARE(Child<QRadioButton>(form, "seti1")->isChecked(), yes);
        QCOMPARE(Child<QRadioButton>(form, "seta1")->isChecked(), yes);
        for (const char *box : {"setis", "iskip", "op_count", "op_quick", "op_full"})
            QCOMPARE(Child<QCheckBox>(form, box)->isChecked(), !yes);
        // Yes clears the Issue skip, so its timing box shows again.
        QCOMPARE(Child(form, "its")->isVisibleTo(form), yes);

        CloseForm1(form);
        // With No the file written on close is the one read; with Yes it is the record given in
        // hex, compared as spaced hex so a mismatch shows which bytes differ.
        QByteArray expected = before;
        if (yes) {
            expected =
                QByteArray::fromHex("0100 3412 0000 0000 2d00 1e00 0000 0000 0000 0000 0000 0000 0000 ffff ffff");
        }
        QCOMPARE(confFile(folder).toHex(' '), expected.toHex(' '));
    }

    // The language items relabel the window at once; the choice reaches the file through Quit.
    void languages()
    {
        ProgramFolderFixture folder;
        QPointer<Form1> form = OpenForm1();
        // Each caption must equal its text entry shifted by offset, 0 for English and 1000 for
        // Chinese, while the window title and frame titles stay untranslated.
        auto checkCaptions = [&form](int offset) {
            for (const auto &[name, id] : Captions)
                QCOMPARE(captionOf(Child<QObject>(form, name)), TextEntry(id + offset));
            QCOMPARE(Child<QAction>(form, "m_s_lan_c")->isChecked(), offset != 0);
            QCOMPARE(Child<QAction>(form, "m_s_lan_e")->isChecked(), offset == 0);
            QCOMPARE(form->windowTitle(), QStringLiteral("Ixoran"));
            QCOMPARE(Child<QGroupBox>(form, "Framei")->title(), QStringLiteral("ISSUE"));
            QCOMPARE(Child<QGroupBox>(form, "Framea")->title(), QStringLiteral("ARGUMENT"));
        };
        checkCaptions(0);
        // Triggering the Chinese item relabels the window at once and sets Settings().Language to
        // 1.
        Child<QAction>(form, "m_s_lan_c")->trigger();
        checkCaptions(1000);
        QCOMPARE(Child<QPushButton>(form, "start")->text(), QString::fromUtf8("开 始"));
        QCOMPARE(Settings().Language, 1);

        // Empty topic boxes fail START's first check, and its message now comes in Chinese too.
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString::fromUtf8("ISSUE题号设定错误"));
        QCOMPARE(shown[0].title, QString::fromUtf8("错误"));

        // Quit writes the record and ends the program without running the window's closing.
        Child<QAction>(form, "m_f_quit")->trigger();
        // The form is still open after Quit here, yet the file's first two bytes already hold the
        // choice.
        QVERIFY(form && form->isVisible());
        QCOMPARE(confFile(folder).left(2), QByteArray::fromHex("0100"));
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        CloseForm1(form);

        // A new form reads the stored choice back and starts in Chinese.
        form = OpenForm1();
        checkCaptions(1000);
        Child<QAction>(form, "m_s_lan_e")->trigger();
        checkCaptions(0);
        QCOMPARE(Settings().Language, 0);
    }

    // A failed write of the settings file is reported once, naming the file and the reason, in the current
    // language and in the same words from every place that writes the settings; the program goes on.
    void settingsWriteFails_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("language");
        // Each of the three places runs in both languages, giving six rows.
        for (const char *place : {"close box", "quit item", "Advanced Options"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, English").arg(QLatin1String(place)))) << place << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, Chinese").arg(QLatin1String(place)))) << place << 1;
        }
    }
    void settingsWriteFails()
    {
        QFETCH(QString, place);
        QFETCH(int, language);
        ProgramFolderFixture folder;
        // Only the language is set, so the message's language follows the row.
        SettingsRecord stored;
        stored.Language = std::int16_t(language);
        folder.writeDataFile(QStringLiteral("conf.dat"), stored.toBytes());
        // What is on disk before the write that will fail.
        const QByteArray before = confFile(folder);
        QPointer<Form1> form = OpenForm1();
        // Only the next write fails, and it is the one that the chosen place makes.
        testing::FailNextFileWrites(1);
        if (place == QLatin1String("quit item")) {
            Child<QAction>(form, "m_f_quit")->trigger();
        } else if (place == QLatin1String("close box")) {
            CloseForm1(form);
        } else {
            // Advanced Options is opened on the form; its OK writes the settings.
            auto *dialog = new adv(form);
            dialog->show();
            QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        }

        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("IXO"));
        QCOMPARE(shown[0].icon, msg::Icon::Warning);
        // The table's text with the file's path for %1 and the reason, whatever it says, for %2.
        const QString path = QDir::toNativeSeparators(SettingsFilePath());
        // Text 104, or 1104 in Chinese, gets the path for %1 and is then split at %2, so the
        // message can be checked around a reason worded by the system: it must start and end as
        // the table says and hold something in between.
        const QStringList around = TextEntry(104 + 1000 * language).arg(path).split(QStringLiteral("%2"));
        QCOMPARE(around.size(), 2);
        QVERIFY2(shown[0].text.startsWith(around[0]) && shown[0].text.endsWith(around[1]) &&
                     shown[0].text.size() > around[0].size() + around[1].size(),
                 qPrintable(shown[0].text));
        QCOMPARE(confFile(folder), before);                        // the file is left as it was
        QCOMPARE(bool(form), place != QLatin1String("close box")); // the closing is never cancelled
    }

    // The manual beside the program opens through the browser call, recorded rather than run.
    void homepage()
    {
        ProgramFolderFixture folder;
        // Set before the form opens, so the Homepage item's call is recorded and its address can
        // be read back below.
        RecordBrowserCallsForTesting(true);
        QPointer<Form1> form = OpenForm1();
        Child<QAction>(form, "m_h_home")->trigger();
        // The manual beside the program, as a file address.
        QCOMPARE(LastOpenedAddressForTesting(), u"file://"_s + folder.path() + u"/manual.html"_s);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
