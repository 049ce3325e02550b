/*
 * Runs the main window where a practice test is set up: a menu bar over a fixed-size client area
 * with Issue, Argument and Options frames and a START button. Construction builds menus and
 * controls with English captions and lays them out. Form_Load then opens the data files, loads the
 * shared settings record, applies the language and copies the settings into the controls before
 * the size is fixed. Control reactions follow toggled signals and write the skip choice to the
 * record. START hands the entries to StartPracticeTest and, when they pass, shows the first screen
 * and closes the window, whose closing writes the settings.
 */
#include "ui/main/form1.h"

#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/road.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "platform/polite_end.h"
#include "platform/shell.h"
#include "rules/start_entries.h"
#include "rules/test_format.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/main/dialogs.h"
#include "ui/main/settings_saving.h"
#include "ui/message_box.h"
#include "ui/review/practice_history.h"
#include "ui/screens.h"
#include "ui/test/pictures_ahead.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace ixo {

namespace {

constexpr int EntryLength = 3;        // the topic and timing boxes take at most three characters
constexpr int DrawAheadAfterMs = 250; // from the window shown to the test screens' pictures drawn ahead

using Widgets = std::initializer_list<QWidget *>;

// The built-in captions are the English texts; the load sets them in the current language.
QString englishText(TextId id)
{
    // Offset 0 is English, the same offset Form_Load treats as English when it checks the language
    // items.
    return TextIn(id, 0);
}

template <typename W> W *named(W *w, const char *name)
{
    // Returns the widget it names, so creation and naming fit in one expression.
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit *entryBox(QWidget *parent, const char *name, const QString &text = {})
{
    auto *box = named(new QLineEdit(text, parent), name);
    box->setMaxLength(EntryLength);
    return box;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QGroupBox(caption, parent), name);
}

// Draws a frame's caption in the highlight colour while the controls inside keep the normal colours.
void captionInHighlight(QGroupBox *box)
{
    // Two copies of the palette: the caption copy, with WindowText and Text in the active
    // highlight colour for every group, goes on the box; the normal copy goes on each direct
    // child.
    QPalette normal = box->palette();
    QPalette caption = normal;
    const QColor highlight = normal.color(QPalette::Active, QPalette::Highlight);
    // Set explicitly, so that the controls do not inherit the caption's colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::WindowText, QPalette::Text})
            normal.setBrush(group, role, normal.brush(group, role));
    caption.setColor(QPalette::WindowText, highlight);
    caption.setColor(QPalette::Text, highlight);
    box->setPalette(caption);
    // Only direct children get the normal palette; a widget nested deeper inherits from its own
    // parent.
    for (QWidget *control : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setPalette(normal);
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // Closing deletes the window, so once START closes it this object is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ixoran"));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    buildMenus();
    buildControls();

    // The menu bar on top, the client area of fixed size under it; the window takes exactly their size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    // The fixed-size constraint makes the window exactly the layout's size hint: the menu bar plus
    // the client.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The load runs before the layout is activated and the size is fixed, so both are taken with
    // the loaded captions and visibility.
    Form_Load();

    layout->activate();
    KeepFixedSize(this);
    CentreOnScreen(this);

    // Made last, after the load; closeEvent releases it before its own write.
    m_saveAtPoliteEnd = std::make_unique<PoliteEndAction>([] { SaveSettingsAtTheEnd(); });
}

Form1::~Form1() = default;

void Form1::buildMenus()
{
    m_menuBar = named(new QMenuBar(this), "menuBar");

    // Menus are created with empty titles; ApplyCaptions fills them in the current language.
    m_fileMenu = named(m_menuBar->addMenu(QString()), "m_file");
    m_startItem = named(m_fileMenu->addAction(QString()), "m_f_start");
    m_startItem->setShortcut(QKeySequence(Qt::Key_F2));
    m_startItem->setShortcutContext(Qt::WindowShortcut);
    addAction(m_startItem); // F2 works wherever the focus is in this window
    named(m_fileMenu->addSeparator(), "line2");
    m_quitItem = named(m_fileMenu->addAction(QString()), "m_f_quit");

    m_toolsMenu = named(m_menuBar->addMenu(QString()), "m_edit");
    m_topicEditorItem = named(m_toolsMenu->addAction(QString()), "m_e_pool");
    m_historyItem = named(m_toolsMenu->addAction(QString()), "m_e_history");

    m_settingsMenu = named(m_menuBar->addMenu(QString()), "m_set");
    m_languageMenu = named(m_settingsMenu->addMenu(QString()), "m_s_lan");
    m_chineseItem = named(m_languageMenu->addAction(QString()), "m_s_lan_c");
    m_englishItem = named(m_languageMenu->addAction(QString()), "m_s_lan_e");
    // The two language items are checkable but in no group, so setLanguage checks and unchecks
    // both itself.
    m_chineseItem->setCheckable(true);
    m_englishItem->setCheckable(true);
    m_formatMenu = named(m_settingsMenu->addMenu(QString()), "m_s_format");
    m_formatTodayItem = named(m_formatMenu->addAction(QString()), "m_s_fmt_t");
    m_format2011Item = named(m_formatMenu->addAction(QString()), "m_s_fmt_2");
    m_formatClassicItem = named(m_formatMenu->addAction(QString()), "m_s_fmt_c");
    // An exclusive action group: checking one format item unchecks the other two.
    auto *formats = new QActionGroup(m_formatMenu);
    for (QAction *item : {m_formatTodayItem, m_format2011Item, m_formatClassicItem}) {
        item->setCheckable(true);
        formats->addAction(item);
    }
    named(m_settingsMenu->addSeparator(), "lin3");
    m_advancedItem = named(m_settingsMenu->addAction(QString()), "m_s_ad");
    m_defaultItem = named(m_settingsMenu->addAction(QString()), "m_s_def");

    m_helpMenu = named(m_menuBar->addMenu(QString()), "m_help");
    m_homepageItem = named(m_helpMenu->addAction(QString()), "m_h_home");
    named(m_helpMenu->addSeparator(), "line1");
    m_aboutItem = named(m_helpMenu->addAction(QString()), "m_h_about");

    connect(m_startItem, &QAction::triggered, this, &Form1::m_f_start_Click);
    connect(m_quitItem, &QAction::triggered, this, &Form1::m_f_quit_Click);
    connect(m_topicEditorItem, &QAction::triggered, this, &Form1::m_e_pool_Click);
    connect(m_historyItem, &QAction::triggered, this, &Form1::m_e_history_Click);
    connect(m_chineseItem, &QAction::triggered, this, &Form1::m_s_lan_c_Click);
    connect(m_englishItem, &QAction::triggered, this, &Form1::m_s_lan_e_Click);
    connect(m_formatTodayItem, &QAction::triggered, this, &Form1::m_s_fmt_t_Click);
    connect(m_format2011Item, &QAction::triggered, this, &Form1::m_s_fmt_2_Click);
    connect(m_formatClassicItem, &QAction::triggered, this, &Form1::m_s_fmt_c_Click);
    connect(m_advancedItem, &QAction::triggered, this, &Form1::m_s_ad_Click);
    connect(m_defaultItem, &QAction::triggered, this, &Form1::m_s_def_Click);
    connect(m_homepageItem, &QAction::triggered, this, &Form1::m_h_home_Click);
    connect(m_aboutItem, &QAction::triggered, this, &Form1::m_h_about_Click);
}

void Form1::buildControls()
{
    using look::Place;
    m_client = named(new QWidget(this), "client");
    m_client->setFixedSize(ClientWidth, ClientHeight);
    // The dialog font, a little smaller and tighter so that the longest captions ("Skip Argument",
    // "跳过Argument") fit their boxes; the menu bar keeps the desktop's font.
    QFont font = look::SansFont();
    font.setPixelSize(11);
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    m_client->setFont(font);

    // The ISSUE and ARGUMENT titles are fixed text; ApplyCaptions never sets them, so they stay
    // the same in every language.
    m_framei = frame(m_client, "Framei", QStringLiteral("ISSUE"));
    Place(m_framei, 120, 120, 2655, 1995);
    m_ilab1 = look::PlainLabel(m_framei, QStringLiteral("ilab1"), englishText(TextId::TopicLabel));
    Place(m_ilab1, 120, 360, 615, 255);
    m_seti1 = named(new QRadioButton(englishText(TextId::Choose), m_framei), "seti1");
    Place(m_seti1, 650, 360, 1095, 255);
    // Checked before the toggled reactions are connected, so seti1_Click does not run here.
    m_seti1->setChecked(true);
    m_iss = entryBox(m_framei, "iss");
    Place(m_iss, 1800, 360, 495, 285);
    m_seti2 = named(new QRadioButton(englishText(TextId::Random), m_framei), "seti2");
    Place(m_seti2, 650, 720, 1095, 255);
    m_setis = named(new QCheckBox(englishText(TextId::Sort), m_framei), "setis");
    Place(m_setis, 1800, 720, 735, 255);
    // Hidden by hand to match Choose being checked, since the sort box goes with Random only.
    m_setis->hide();
    m_iskip = named(new QCheckBox(englishText(TextId::SkipIssue), m_framei), "iskip");
    Place(m_iskip, 650, 1080, 1215, 255);
    m_ilab2 = look::PlainLabel(m_framei, QStringLiteral("ilab2"), englishText(TextId::TimingLabel));
    Place(m_ilab2, 120, 1575, 615, 270);
    // Starts at the default minutes; Form_Load replaces the text from the record through
    // MinutesText.
    m_its = entryBox(m_framei, "its", QString::number(DefaultIssueMinutes));
    Place(m_its, 720, 1560, 495, 285);
    m_ilab3 = look::PlainLabel(m_framei, QStringLiteral("ilab3"), englishText(TextId::Minutes));
    Place(m_ilab3, 1320, 1575, 495, 255);

    m_framea = frame(m_client, "Framea", QStringLiteral("ARGUMENT"));
    Place(m_framea, 2880, 120, 2655, 1995);
    m_alab1 = look::PlainLabel(m_framea, QStringLiteral("alab1"), englishText(TextId::TopicLabel));
    Place(m_alab1, 120, 360, 615, 255);
    m_seta1 = named(new QRadioButton(englishText(TextId::Choose), m_framea), "seta1");
    Place(m_seta1, 650, 360, 1095, 255);
    m_seta1->setChecked(true);
    m_arg = entryBox(m_framea, "arg");
    Place(m_arg, 1800, 360, 495, 285);
    m_seta2 = named(new QRadioButton(englishText(TextId::Random), m_framea), "seta2");
    Place(m_seta2, 650, 720, 1095, 255);
    m_askip = named(new QCheckBox(englishText(TextId::SkipArgument), m_framea), "askip");
    Place(m_askip, 650, 1080, 1455, 255);
    m_alab2 = look::PlainLabel(m_framea, QStringLiteral("alab2"), englishText(TextId::TimingLabel));
    Place(m_alab2, 120, 1575, 735, 300);
    m_ats = entryBox(m_framea, "ats", QString::number(DefaultArgumentMinutes));
    Place(m_ats, 720, 1560, 495, 285);
    m_alab3 = look::PlainLabel(m_framea, QStringLiteral("alab3"), englishText(TextId::Minutes));
    Place(m_alab3, 1320, 1575, 495, 255);

    m_frame1 = frame(m_client, "Frame1", englishText(TextId::Options));
    Place(m_frame1, 120, 2160, 5415, 855);
    m_opCount = named(new QCheckBox(englishText(TextId::WordCount), m_frame1), "op_count");
    Place(m_opCount, 240, 360, 1815, 255);
    m_opQuick = named(new QCheckBox(englishText(TextId::QuickStart), m_frame1), "op_quick");
    Place(m_opQuick, 2160, 360, 1215, 255);
    m_opFull = named(new QCheckBox(englishText(TextId::FullScreen), m_frame1), "op_full");
    Place(m_opFull, 3960, 360, 1335, 255);

    m_start = named(new QPushButton(englishText(TextId::Start), m_client), "start");
    Place(m_start, 2040, 3120, 1575, 375);

    // Called after every control exists, because the normal palette goes only to the children
    // present at the call.
    for (QGroupBox *box : {m_framei, m_framea, m_frame1})
        captionInHighlight(box);

    // Reactions follow the state, so that setting a box from code reacts as a click does.
    connect(m_seti1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for the button going off as well as the one going on; reacting only to on
        // runs one reaction per change.
        if (on)
            seti1_Click();
    });
    connect(m_seti2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            seti2_Click();
    });
    connect(m_seta1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            seta1_Click();
    });
    connect(m_seta2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            seta2_Click();
    });
    // The skip boxes react to both states; their reactions read isChecked to tell which.
    connect(m_iskip, &QCheckBox::toggled, this, &Form1::iskip_Click);
    connect(m_askip, &QCheckBox::toggled, this, &Form1::askip_Click);
    connect(m_start, &QPushButton::clicked, this, &Form1::start_Click);
}

void Form1::Form_Load()
{
    // The data-file problems are kept and reported together with any other warning at the end of
    // the load, in one box.
    const QList<DataFileProblem> problems = OpenDataFiles();
    // Loaded before any value is read from the record below.
    LoadSettings();
    SettingsRecord &s = Settings();
    TestState &t = State();

    // A Language the program never writes shows English and stays as it is in the record.
    t.LanguageOffset = LanguageOffsetFor(s.Language);
    // Any nonzero offset checks Chinese; an offset of 0 checks English.
    m_chineseItem->setChecked(t.LanguageOffset != 0);
    m_englishItem->setChecked(t.LanguageOffset == 0);
    ApplyCaptions();

    // The section clock starts at one minute, and no topic is picked for either section yet.
    t.SecondsLeft = SectionClock::SecondsOfAMinute;
    t.IssueTopicNo = 0;
    t.ArgumentTopicNo = 0;

    // Set only when true, because the controls start at Choose and unchecked; each setChecked runs
    // its reaction, so Random here hides the topic box and shows Sort.
    if (s.issueRandom())
        m_seti2->setChecked(true);
    if (s.argumentRandom())
        m_seta2->setChecked(true);
    if (s.issueSort())
        m_setis->setChecked(true);

    // The box's current text, the default minutes, is passed along with the stored minutes.
    m_its->setText(MinutesText(s.IssueMinutes, m_its->text()));
    m_ats->setText(MinutesText(s.ArgumentMinutes, m_ats->text()));

    // Checking a skip box runs its reaction, which hides that section's controls and writes the
    // same skip back to the record.
    if (s.skip() == Skip::Issue)
        m_iskip->setChecked(true);
    if (s.skip() == Skip::Argument)
        m_askip->setChecked(true);

    if (s.wordCount())
        m_opCount->setChecked(true);
    if (s.quickStart())
        m_opQuick->setChecked(true);
    if (s.fullScreen())
        m_opFull->setChecked(true);

    // After the skip boxes, so a format without an Argument section unchecks a loaded Skip Issue,
    // whose reaction then writes Skip::None to the record.
    showTestFormat();

    // Said once, before any test: when nothing can be kept, no later failure to save is reported again.
    QStringList warnings;
    if (const std::optional<FileError> home = TakeFileHomeProblem())
        warnings << LoadText(TextId::NothingCanBeKept).arg(QDir::toNativeSeparators(ProgramFolder()), home->reason);
    if (!problems.isEmpty())
        warnings << DataFileProblemsText(problems);
    // All warnings go into one box, separated by a blank line; with none, no box is shown.
    if (!warnings.isEmpty())
        msg::Show(this, warnings.join(QStringLiteral("\n\n")), QStringLiteral("IXO"), msg::Button::Ok,
                  msg::Icon::Warning);
}

// Sets every caption that changes with the language; it runs at the load and at each language
// change.
void Form1::ApplyCaptions()
{
    m_fileMenu->setTitle(LoadText(TextId::MenuProgram));
    m_startItem->setText(LoadText(TextId::MenuStartPractice));
    m_quitItem->setText(LoadText(TextId::MenuQuit));
    m_toolsMenu->setTitle(LoadText(TextId::MenuTools));
    m_topicEditorItem->setText(LoadText(TextId::MenuTopicEditor));
    m_historyItem->setText(LoadText(TextId::MenuPracticeHistory));
    m_settingsMenu->setTitle(LoadText(TextId::MenuSettings));
    m_languageMenu->setTitle(LoadText(TextId::MenuLanguage));
    m_chineseItem->setText(LoadText(TextId::MenuChinese));
    m_englishItem->setText(LoadText(TextId::MenuEnglish));
    m_formatMenu->setTitle(LoadText(TextId::MenuTestFormat));
    m_formatTodayItem->setText(LoadText(TextId::MenuFormatToday));
    m_format2011Item->setText(LoadText(TextId::MenuFormat2011));
    m_formatClassicItem->setText(LoadText(TextId::MenuFormatClassic));
    m_advancedItem->setText(LoadText(TextId::MenuAdvanced));
    m_defaultItem->setText(LoadText(TextId::MenuDefault));
    m_helpMenu->setTitle(LoadText(TextId::MenuHelp));
    m_homepageItem->setText(LoadText(TextId::MenuHomepage));
    m_aboutItem->setText(LoadText(TextId::MenuAbout));

    m_ilab1->setText(LoadText(TextId::TopicLabel));
    m_ilab2->setText(LoadText(TextId::TimingLabel));
    m_ilab3->setText(LoadText(TextId::Minutes));
    m_setis->setText(LoadText(TextId::Sort));
    m_iskip->setText(LoadText(TextId::SkipIssue));

    m_alab1->setText(LoadText(TextId::TopicLabel));
    m_alab2->setText(LoadText(TextId::TimingLabel));
    m_alab3->setText(LoadText(TextId::Minutes));
    m_askip->setText(LoadText(TextId::SkipArgument));

    m_seti1->setText(LoadText(TextId::Choose));
    m_seta1->setText(LoadText(TextId::Choose));
    m_seti2->setText(LoadText(TextId::Random));
    m_seta2->setText(LoadText(TextId::Random));

    m_frame1->setTitle(LoadText(TextId::Options));
    m_opCount->setText(LoadText(TextId::WordCount));
    m_opQuick->setText(LoadText(TextId::QuickStart));
    m_opFull->setText(LoadText(TextId::FullScreen));

    m_start->setText(LoadText(TextId::Start));
}

void Form1::seti1_Click()
{
    // Sort goes with Random only, so choosing a topic shows the topic box and hides Sort.
    m_iss->show();
    m_setis->hide();
}

void Form1::seti2_Click()
{
    m_iss->hide();
    m_setis->show();
}

void Form1::seta1_Click()
{
    // The Argument section has no sort box, so only the topic box follows the choice.
    m_arg->show();
}

void Form1::seta2_Click()
{
    m_arg->hide();
}

void Form1::iskip_Click()
{
    // The two skip boxes exclude each other. Unchecking Skip Argument first runs its reaction,
    // which shows the Argument controls and writes Skip::None; the Issue skip is written after it,
    // so the record ends at Skip::Issue.
    if (m_iskip->isChecked()) {
        if (m_askip->isChecked())
            m_askip->setChecked(false); // runs its reaction: the Argument controls come back
        for (QWidget *w : Widgets{m_ilab1, m_ilab2, m_ilab3, m_seti1, m_seti2, m_setis, m_iss, m_its})
            w->hide();
        Settings().setSkip(Skip::Issue);
    } else {
        for (QWidget *w : Widgets{m_ilab1, m_ilab2, m_ilab3, m_seti1, m_seti2})
            w->show();
        // When the section comes back, only the box that fits the checked radio button reappears:
        // the topic box for Choose, Sort for Random.
        if (m_seti1->isChecked())
            m_iss->show();
        if (m_seti2->isChecked())
            m_setis->show();
        m_its->show();
        Settings().setSkip(Skip::None);
    }
}

void Form1::askip_Click()
{
    // Mirrors iskip_Click: the other skip box is unchecked first, its reaction writes Skip::None,
    // and Skip::Argument is written last.
    if (m_askip->isChecked()) {
        if (m_iskip->isChecked())
            m_iskip->setChecked(false); // runs its reaction: the Issue controls come back
        for (QWidget *w : Widgets{m_alab1, m_alab2, m_alab3, m_seta1, m_seta2, m_arg, m_ats})
            w->hide();
        Settings().setSkip(Skip::Argument);
    } else {
        for (QWidget *w : Widgets{m_alab1, m_alab2, m_alab3, m_seta1, m_seta2})
            w->show();
        if (m_seta1->isChecked())
            m_arg->show();
        m_ats->show();
        Settings().setSkip(Skip::None);
    }
}

void Form1::showStartError(TextId textId)
{
    // The message in the current language under the Error title, with no icon.
    msg::Show(this, LoadText(textId), LoadText(TextId::Error), msg::Button::Ok, msg::Icon::None);
}

QLineEdit *Form1::boxNamed(StartBox box) const
{
    // Maps the box named by a failed check to its entry box; any value not listed, ArgumentMinutes
    // included, gets the Argument minutes box.
    switch (box) {
    case StartBox::IssueTopic:
        return m_iss;
    case StartBox::ArgumentTopic:
        return m_arg;
    case StartBox::IssueMinutes:
        return m_its;
    case StartBox::ArgumentMinutes:
        break;
    }
    return m_ats;
}

void Form1::start_Click()
{
    StartEntries entries;
    // Every entry is read, hidden ones too: the topic text is passed even when Random is checked,
    // and the checks are left to StartPracticeTest.
    entries.issueRandom = m_seti2->isChecked();
    entries.issueTopic = m_iss->text();
    entries.argumentRandom = m_seta2->isChecked();
    entries.argumentTopic = m_arg->text();
    entries.issueMinutes = m_its->text();
    entries.argumentMinutes = m_ats->text();
    entries.issueSort = m_setis->isChecked();
    entries.wordCount = m_opCount->isChecked();
    entries.quickStart = m_opQuick->isChecked();
    entries.fullScreen = m_opFull->isChecked();

    const StartOutcome outcome = StartPracticeTest(entries);
    if (outcome.fault) {
        // The check that failed says so and puts the focus into its box; START ends there.
        showStartError(outcome.fault->message);
        boxNamed(outcome.fault->box)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (outcome.fullScreenUnavailable) {
        // The box is unchecked and the candidate is told, but the test still starts.
        m_opFull->setChecked(false);
        showStartError(TextId::FullScreenFailed);
    }
    // The first screen is shown before this window closes and is deleted.
    ShowScreen(outcome.firstScreen);
    // Read by closeEvent to choose the quick write.
    m_starting = true;
    close(); // the closing writes the settings file
}

void Form1::m_f_start_Click()
{
    // F2 and the menu item run the same steps as the button.
    start_Click();
}

void Form1::m_f_quit_Click()
{
    // Saved here because exit sends no close to this window, so closeEvent, where the settings are
    // otherwise written, never runs.
    SaveSettingsReporting(this);
    // Ends the program at once: no other window's closing reaction runs (quit() would close them all).
    QCoreApplication::exit(0);
}

void Form1::m_e_pool_Click()
{
    OpenTopicEditor();
}

void Form1::m_e_history_Click()
{
    OpenPracticeHistory();
}

void Form1::setLanguage(int language)
{
    // A checkable item flips its own check when triggered, so both are set here; picking the
    // language already checked leaves it checked. Language 1 is Chinese and 0 is English.
    m_chineseItem->setChecked(language == 1);
    m_englishItem->setChecked(language == 0);
    Settings().Language = static_cast<std::int16_t>(language);
    // The offset is derived again from the stored value, then every caption is set again.
    State().LanguageOffset = LanguageOffsetFor(Settings().Language);
    ApplyCaptions();
}

void Form1::m_s_lan_c_Click()
{
    setLanguage(1);
}

void Form1::m_s_lan_e_Click()
{
    setLanguage(0);
}

void Form1::m_s_ad_Click()
{
    ExecAdvancedOptions(this);
}

void Form1::m_s_def_Click()
{
    // Nothing changes unless the answer is Yes.
    if (msg::Show(this, LoadText(TextId::RestoreDefaultsQuestion), LoadText(TextId::SettingsTitle),
                  msg::Button::Yes | msg::Button::No, msg::Icon::Question) != msg::Button::Yes)
        return;

    const TestFormat format = ChosenTestFormat();
    // The record is restored for the current format first, then the controls are set to match.
    RestoreDefaultSettings(Settings(), format);

    // Each change runs its reaction: Choose shows the topic boxes, and unchecking a checked skip
    // box brings its section back and writes Skip::None to the record.
    m_seti1->setChecked(true);
    m_seta1->setChecked(true);
    m_its->setText(QString::number(FormatMinutes(format, SectionKind::Issue)));
    m_ats->setText(QString::number(FormatMinutes(format, SectionKind::Argument)));
    for (QCheckBox *box : {m_setis, m_iskip, m_askip, m_opCount, m_opQuick, m_opFull})
        box->setChecked(false);
}

void Form1::m_s_fmt_t_Click()
{
    setTestFormat(TestFormat::Today);
}

void Form1::m_s_fmt_2_Click()
{
    setTestFormat(TestFormat::From2011);
}

void Form1::m_s_fmt_c_Click()
{
    setTestFormat(TestFormat::Classic);
}

void Form1::setTestFormat(TestFormat format)
{
    // Only a different format resets the minutes in the record and the boxes; picking the current
    // one keeps the candidate's own minutes. The menu checks are refreshed either way.
    if (format != ChosenTestFormat()) {
        // ChosenTestFormat returns a reference, so this assignment changes the stored format.
        ChosenTestFormat() = format;
        SettingsRecord &s = Settings();
        s.IssueMinutes = FormatMinutes(format, SectionKind::Issue);
        s.ArgumentMinutes = FormatMinutes(format, SectionKind::Argument);
        m_its->setText(QString::number(s.IssueMinutes));
        m_ats->setText(QString::number(s.ArgumentMinutes));
    }
    showTestFormat();
}

void Form1::showTestFormat()
{
    const TestFormat format = ChosenTestFormat();
    m_formatTodayItem->setChecked(format == TestFormat::Today);
    m_format2011Item->setChecked(format == TestFormat::From2011);
    m_formatClassicItem->setChecked(format == TestFormat::Classic);
    // Without an Argument section, Skip Issue is unchecked and then disabled so the Issue section
    // cannot stay hidden, and the whole Argument frame is disabled with its controls.
    const bool argument = HasArgumentSection(format);
    if (!argument && m_iskip->isChecked())
        m_iskip->setChecked(false); // runs its reaction: the Issue controls come back
    m_iskip->setEnabled(argument);
    m_framea->setEnabled(argument);
}

void Form1::m_h_home_Click()
{
    OpenInBrowser(HomepageAddress());
}

void Form1::m_h_about_Click()
{
    ExecAbout(this);
}

void Form1::showEvent(QShowEvent *event)
{
    // Every show schedules the drawing again; the timer is tied to this window, so it does not
    // fire once the window is deleted.
    QWidget::showEvent(event);
    // While the candidate sets up a test, the test screens' pictures are drawn, so that START shows the first
    // screen at once. They start a moment after the window is shown, so as not to hold up its first painting.
    QTimer::singleShot(DrawAheadAfterMs, this, [this] { DrawTestPicturesAhead(devicePixelRatioF()); });
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Whatever closes the window, the settings are written and the closing goes on. When START closes it, the
    // write does not wait for the disk, as the autosave does not: the first screen of the test is shown at once,
    // and the replaced file is still whole, old or new, whenever the program ends.
    m_saveAtPoliteEnd.reset();
    SaveSettingsReporting(this, m_starting ? Durability::Quick : Durability::Synced);
    // Accepted whatever the write reports, so the window always closes.
    event->accept();
}

} // namespace ixo
