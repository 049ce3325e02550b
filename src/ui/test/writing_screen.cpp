#include "ui/test/writing_screen.h"

#include "app/autosave.h"
#include "app/random.h"
#include "app/road.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/line_breaks.h"
#include "platform/clipboard.h"
#include "platform/polite_end.h"
#include "rules/clock_text.h"
#include "rules/test_format.h"
#include "rules/word_count.h"
#include "ui/look.h"
#include "ui/picture.h"
#include "ui/plain_text_box.h"
#include "ui/test/box_word_count.h"
#include "ui/test/edit_guard.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/one_line_label.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

namespace ixo {

using look::Place;

namespace {

// The Issue screen of the formats that give each topic a task instruction: the band above says to follow it, the
// topic and its instruction share a taller band, and the essay box starts 675 twips (45 pixels) lower.
WritingSectionParams withTaskInstruction(WritingSectionParams params)
{
    constexpr int Taller = 675;
    params.instruction = QStringLiteral("Read the topic and the task instruction below it, then write an essay that "
                                        "does what the instruction asks.");
    params.topicBand.setHeight(params.topicBand.height() + Taller);
    params.topicRect = QRect(600, 1350, 8535, 1530);
    params.longTopicRect = params.topicRect;
    params.essayBar.translate(0, Taller);
    for (QRect *r : {&params.essayArea, &params.essayFrame, &params.essayBox}) {
        r->setTop(r->top() + Taller); // the bottom stays where it is
    }
    params.editButtonsTop += Taller;
    params.taskInstruction = true;
    return params;
}

} // namespace

const WritingSectionParams &WritingSection(SectionKind section, TestFormat format)
{
    static const WritingSectionParams issue{
        SectionKind::Issue,
        QStringLiteral("pro4"),
        QStringLiteral("Practice Test - Section 1"),
        QRect(3630, 90, 2415, 210),
        Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Present your perspective on the issue below, using relevant reasons and/or examples to "
                       "support your views."),
        QRect(180, 495, 9240, 750),
        QRect(660, 675, 8235, 435),
        QRect(180, 1290, 9240, 975),
        QRect(600, 1440, 8535, 705),
        QRect(600, 1310, 8775, 945),
        QRect(180, 2310, 9240, 270),
        QRect(180, 2565, 9240, 3960),
        QRect(285, 2580, 9135, 3870),
        QRect(340, 2600, 7920, 3840),
        2670,
    };
    static const WritingSectionParams argument{
        SectionKind::Argument,
        QStringLiteral("pro7"),
        QStringLiteral("Practice Test - Section 2"),
        QRect(3600, 90, 2415, 210),
        Qt::AlignCenter,
        QStringLiteral("Discuss how well reasoned you find this argument."),
        QRect(180, 495, 9240, 510),
        QRect(2475, 675, 4650, 195),
        QRect(180, 1050, 9240, 2925),
        QRect(600, 1200, 8535, 2640),
        QRect(600, 1080, 8775, 2880),
        QRect(180, 4020, 9240, 270),
        QRect(180, 4275, 9240, 2245),
        QRect(285, 4290, 9135, 2190),
        QRect(340, 4310, 7920, 2160),
        4350,
    };
    if (section == SectionKind::Argument)
        return argument;
    if (format == TestFormat::From2011) {
        static const WritingSectionParams issue2011 = withTaskInstruction(issue);
        return issue2011;
    }
    if (format == TestFormat::Today) {
        // A test of one section: the title names the task rather than a section number.
        static const WritingSectionParams issueToday = [] {
            WritingSectionParams params = withTaskInstruction(issue);
            params.title = QStringLiteral("Practice Test - Analyze an Issue");
            params.titleRect = QRect(3000, 90, 3600, 210);
            params.titleAlign = Qt::AlignCenter;
            return params;
        }();
        return issueToday;
    }
    return issue;
}

namespace {

// The instruction line as a picture of `size` logical pixels drawn for `ratio`: black bold text on white, at the
// largest size that fits the picture.
QPixmap instructionPicture(const QString &text, const QSize &size, qreal ratio)
{
    QImage image = PictureCanvas(size, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = look::SystemFont();
    const QRect area(0, 0, size.width(), size.height());
    for (int pixels = 13; pixels >= 7; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed =
            QFontMetrics(font).boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (needed.width() <= size.width() && needed.height() <= size.height())
            break;
    }
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    p.end();
    return QPixmap::fromImage(image);
}

const QString InformationText = QStringLiteral("Information");

// The clipboard of the practice test: the essay boxes paste only what was cut or copied in them. Emptied when a
// writing screen opens, as the system's clipboard is.
OwnClipboard &testClipboard()
{
    static OwnClipboard clipboard;
    return clipboard;
}

} // namespace

QPixmap InstructionPixmap(SectionKind section, qreal ratio)
{
    const WritingSectionParams &params = WritingSection(section);
    return KeptPicture(QStringLiteral("instruction %1").arg(int(section)), ratio, [&params](qreal r) {
        const QSize size(look::Px(params.instructionRect.width()), look::Px(params.instructionRect.height()));
        return instructionPicture(params.instruction, size, r);
    });
}

WritingScreen::WritingScreen(SectionKind section)
    : TestScreen(WritingSection(section, ChosenTestFormat()).windowName),
      m_params(WritingSection(section, ChosenTestFormat()))
{
    buildControls();
    buildPanel();
    Form_Load();
}

WritingScreen::~WritingScreen() = default;

void WritingScreen::buildControls()
{
    QWidget *p1 = picture1();
    addRect(p1, QStringLiteral("Shape3"), look::Strip, look::Grey, 0, 0, 9600, 315);
    m_timing = addStripLabel(p1, QStringLiteral("timing"), QStringLiteral("00:00"), 75, 75, 1215, 210);
    m_timing->setFont(look::SansFont(true));
    const QRect &t = m_params.titleRect;
    m_title = addStripLabel(p1, QStringLiteral("Lab_Title"), m_params.title, t.left(), t.top(), t.width(), t.height(),
                            m_params.titleAlign);

    m_wordshow = new ImageButton(p1, QStringLiteral("wordshow"), Face::None);
    m_wordshow->setFont(look::SystemFont());
    m_wordshow->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    look::SetTextColour(m_wordshow, look::Highlight);
    Place(m_wordshow, 7875, 90, 1575, 210);
    connect(m_wordshow, &ImageButton::clicked, this, &WritingScreen::wordshow_Click);

    auto rect = [&](const QString &name, const QColor &fill, const QColor &outline, const QRect &r) {
        return addRect(p1, name, fill, outline, r.left(), r.top(), r.width(), r.height());
    };
    rect(QStringLiteral("Shape1"), look::White, {}, m_params.instructionBand);
    const SectionKind section = m_params.section;
    auto *inst = new PictureLabel(p1, QStringLiteral("inst_img"),
                                  [section](qreal ratio) { return InstructionPixmap(section, ratio); });
    Place(inst, m_params.instructionRect);
    rect(QStringLiteral("Shape2"), look::White, {}, m_params.topicBand);

    m_topicLabel = addTopicLabel(p1, QStringLiteral("topic"), m_params.topicRect);
    if (m_params.taskInstruction)
        m_taskLabel = addTopicLabel(p1, QStringLiteral("task"), m_params.topicRect);

    rect(QStringLiteral("Shape4"), look::Strip, {}, m_params.essayBar);
    rect(QStringLiteral("Shape6"), look::White, {}, m_params.essayArea);
    rect(QStringLiteral("Shape5"), {}, Qt::black, m_params.essayFrame);

    m_tin = new PlainTextBox(p1);
    m_tin->setObjectName(QStringLiteral("tin"));
    m_tin->setFrameShape(QFrame::NoFrame);
    m_tin->setFont(look::SystemFont());
    m_tin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tin->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_tin->useOwnClipboard(&testClipboard());
    Place(m_tin, m_params.essayBox);
    m_tally = new BoxWordCount(m_tin->document());
    connect(m_tin, &QPlainTextEdit::textChanged, this, &WritingScreen::tin_Change);

    const int editTop = m_params.editButtonsTop;
    m_cut = addButton(p1, QStringLiteral("cut"), Face::CutUp, Face::CutDown, 8310, editTop);
    m_paste = addButton(p1, QStringLiteral("paste"), Face::PasteUp, Face::PasteDown, 8310, editTop + 720);
    m_undo = addButton(p1, QStringLiteral("undo"), Face::UndoUp, Face::UndoDown, 8310, editTop + 1440);
    connect(m_cut, &ImageButton::clicked, this, &WritingScreen::cut_Click);
    connect(m_paste, &ImageButton::clicked, this, &WritingScreen::paste_Click);
    connect(m_undo, &ImageButton::clicked, this, &WritingScreen::undo_Click);

    m_tquit = addButton(p1, QStringLiteral("tquit"), Face::QuitUp, Face::QuitDown, 170, 6590, Face::QuitGrey);
    m_squit = addButton(p1, QStringLiteral("squit"), Face::ExitUp, Face::ExitDown, 870, 6590, Face::ExitGrey);
    m_stime = addButton(p1, QStringLiteral("stime"), Face::TimeUp, Face::TimeDown, 1580, 6590, Face::TimeGrey);
    m_wordc = addButton(p1, QStringLiteral("wordc"), Face::WordCountUp, Face::WordCountDown, 8055, 6585);
    m_wordc->hide();
    m_help = addPicture(p1, QStringLiteral("help"), Face::Help, 8760, 6585, Face::HelpGrey);
    connect(m_tquit, &ImageButton::clicked, this, &WritingScreen::tquit_Click);
    connect(m_squit, &ImageButton::clicked, this, &WritingScreen::squit_Click);
    connect(m_stime, &ImageButton::clicked, this, &WritingScreen::stime_Click);
    connect(m_wordc, &ImageButton::clicked, this, &WritingScreen::wordc_Click);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &WritingScreen::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(500);
    m_timer2->setTimerType(Qt::PreciseTimer);
    connect(m_timer2, &QTimer::timeout, this, &WritingScreen::Timer2_Timer);
}

void WritingScreen::buildPanel()
{
    m_panel = new DialogPanel(picture1(), QStringLiteral("Picture2"), 165, 480, 9270, 6045);
    m_lab1 = addTextLabel(m_panel, QStringLiteral("Lab_1"),
                          QStringLiteral("If you have completed your essay, or if you wish to exit this section, "
                                         "click on EXIT SECTION.  If you click on Exit Section, you WILL NOT be "
                                         "able to return to this section of the test."),
                          1335, 2595, 6735, 855);
    m_lab2 = addQuitTestTexts(m_panel);
    m_lab3 = addTextLabel(m_panel, QStringLiteral("Lab_3"), QStringLiteral("You must proceed."), 3765, 2840, 2055, 375);
    m_lab4 = OnOneLine(addTextLabel(m_panel, QStringLiteral("Lab_4"),
                                    QStringLiteral("You have finished this section and will now begin the next one."),
                                    1470, 2835, 6255, 375));
    // The only section of today's test ends as the last section of any test does: no next one to begin.
    const bool lastSection = m_params.section == SectionKind::Argument || !HasArgumentSection(ChosenTestFormat());
    if (m_params.section == SectionKind::Issue && lastSection)
        m_lab4->setText(QStringLiteral("You have finished this section, the last of this test."));
    if (lastSection) {
        m_lab5 = addTextLabel(m_panel, QStringLiteral("Lab_5"), QStringLiteral("You have completed this test."), 3180,
                              2715, 3255, 375);
        m_lab5->hide();
    }
    m_image1 = addButton(m_panel, QStringLiteral("Image1"), Face::ReturnUp, Face::ReturnDown, DialogButtonLeft,
                         DialogButtonTop);
    m_image2 = addButton(m_panel, QStringLiteral("Image2"), Face::ExitSectionUp, Face::ExitSectionDown,
                         DialogButtonRight, DialogButtonTop);
    m_image3 = addButton(m_panel, QStringLiteral("Image3"), Face::QuitTestUp, Face::QuitTestDown, DialogButtonRight,
                         DialogButtonTop);
    m_image4 = addButton(m_panel, QStringLiteral("Image4"), Face::ProceedUp, Face::ProceedDown, DialogButtonMiddle,
                         DialogButtonTop);
    connect(m_image1, &ImageButton::clicked, this, &WritingScreen::Image1_Click);
    connect(m_image2, &ImageButton::clicked, this, &WritingScreen::Image2_Click);
    connect(m_image3, &ImageButton::clicked, this, &WritingScreen::Image3_Click);
    connect(m_image4, &ImageButton::clicked, this, &WritingScreen::Image4_Click);
    for (QWidget *w :
         {static_cast<QWidget *>(m_lab1), m_lab2, static_cast<QWidget *>(m_lab3), static_cast<QWidget *>(m_lab4),
          static_cast<QWidget *>(m_image1), static_cast<QWidget *>(m_image2), static_cast<QWidget *>(m_image3),
          static_cast<QWidget *>(m_image4)})
        w->hide();
    m_panel->raise();
}

void WritingScreen::Form_Load()
{
    const SettingsRecord &s = Settings();
    TestState &state = State();

    // The essay box's guard, a guard of its own for this box.
    EditBoxGuard::install(m_tin, {.mouse = !s.rightClickMenu(), .clipboardKeys = !s.hotKeys()});

    // The countdown handed over by the previous screen.
    m_clock = WritingCountdown(SectionLimit(m_params.section, s), SectionClock(state.MinutesLeft, state.SecondsLeft));

    // The Word Count button in Manual mode.
    if (manualWordCount())
        m_wordc->show();

    // The clock shows the time handed over.
    m_timing->setText(m_clock.loadText());

    // The topic; Section 2 draws its own when none was fixed.
    int topicNo = 0;
    if (m_params.section == SectionKind::Issue) {
        topicNo = state.IssueTopicNo;
        m_topic = ReadIssueTopic(topicNo);
    } else {
        if (state.ArgumentTopicNo == 0) {
            ReseedRandomFromClock();
            state.ArgumentTopicNo = static_cast<std::int16_t>(DrawTopicNumber(ArgumentPoolSize));
        }
        topicNo = state.ArgumentTopicNo;
        m_topic = ReadArgumentTopic(topicNo);
    }

    // A long topic takes more room.
    if (IsLongTopic(m_params.section, topicNo, m_topic.Text))
        Place(m_topicLabel, m_params.longTopicRect);

    m_topicLabel->setText(m_topic.Text);
    if (m_taskLabel)
        showTaskInstruction(topicNo);

    // Nothing from outside can be pasted: the clipboard starts empty, and the essay box pastes only from the
    // test's own clipboard, which starts empty too.
    ClearClipboard();
    testClipboard().clear();

    m_timer1->start();

    // A logout or shutdown while the section is written ends the program before the next minute's autosave
    // (or, without Safe Mode, before any): the essay is saved first, to the section's autosave file, whatever
    // Safe Mode says. The program ends right after, so a save every minute is no reason to lose the rest.
    m_saveAtPoliteEnd = std::make_unique<PoliteEndAction>([this] { saveDraft(); });
}

void WritingScreen::showTaskInstruction(int topicNo)
{
    // The topic takes the lines it needs at the top of its room, the instruction follows after a gap. The topics and
    // instructions that ship fit at the screen's text size; a topic lengthened in the Topic Editor is set a little
    // smaller until both fit, rather than cut off.
    constexpr int Gap = 8;
    constexpr int SmallestPixels = 9;
    const QRect room = m_topicLabel->geometry();
    m_taskLabel->setText(IssueTaskInstruction(topicNo));
    QFont font = m_topicLabel->font();
    int topicHeight = 0;
    for (int pixels = font.pixelSize(); pixels >= SmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        m_topicLabel->setFont(font);
        m_taskLabel->setFont(font);
        topicHeight = m_topicLabel->heightForWidth(room.width());
        if (topicHeight + Gap + m_taskLabel->heightForWidth(room.width()) <= room.height())
            break;
    }
    topicHeight = std::min(topicHeight, room.height());
    m_topicLabel->setGeometry(room.left(), room.top(), room.width(), topicHeight);
    const int taskTop = std::min(room.top() + topicHeight + Gap, room.bottom());
    m_taskLabel->setGeometry(room.left(), taskTop, room.width(), room.bottom() + 1 - taskTop);
}

bool WritingScreen::manualWordCount() const
{
    return Settings().wordCountMode() == WordCountMode::Manual;
}

bool WritingScreen::autoWordCount() const
{
    return Settings().wordCountMode() == WordCountMode::Auto;
}

QString WritingScreen::essayText() const
{
    // The box's text with its line breaks as LF. Unlike toPlainText(), non-breaking spaces stay as they are:
    // they belong to words.
    return WithLineBreaks(m_tin->document()->toRawText(), u"\n");
}

void WritingScreen::Timer1_Timer()
{
    const WritingCountdown::Tick tick = m_clock.tick(Settings().safeMode());
    // The tally is the count of the whole text, kept as it changes: a sample copies and recounts nothing.
    SamplePace(m_params.section, m_clock.clockSeconds(), [this] { return m_tally->words(); });
    if (m_clock.unlimited())
        return;
    m_timing->setText(tick.clockText);
    if (tick.timeUp) {
        timeOut();
        return;
    }
    if (tick.saveDue) {
        // The clock shows its new time first, as on every other tick; then the essay is saved.
        m_timing->repaint();
        saveDraft();
    }
    if (tick.blinkStarts)
        m_timer2->start();
}

void WritingScreen::timeOut()
{
    storeResults(FullLimitSeconds(m_clock.limitMinutes()), FullLimitSeconds(m_clock.limitMinutes()));
    saveDraft();
    m_timing->setText(ClockText(0, 0));
    m_timing->show();
    m_panelKind = PanelKind::TimeExpired;
    ShowPanel();
    stopCountdown();
}

void WritingScreen::Timer2_Timer()
{
    m_timing->setVisible(m_blinkOn);
    m_blinkOn = !m_blinkOn;
    if (m_clock.blinkEnds()) {
        m_timer2->stop();
        m_timing->show();
    }
}

void WritingScreen::stopCountdown()
{
    m_timer1->stop();
    m_timer2->stop(); // the blink never outlives the countdown
    // The section's results are stored and saved: nothing is left to save at a polite end.
    m_saveAtPoliteEnd.reset();
}

void WritingScreen::keepClockHidden()
{
    if (m_clock.clockCanBeHidden())
        m_timing->hide();
}

void WritingScreen::stime_Click()
{
    if (m_clock.clockCanBeHidden())
        m_timing->setVisible(m_timing->isHidden());
}

void WritingScreen::squit_Click()
{
    m_panelKind = PanelKind::ExitSection;
    ShowPanel();
}

void WritingScreen::tquit_Click()
{
    m_panelKind = PanelKind::QuitTest;
    ShowPanel();
}

void WritingScreen::ShowPanel()
{
    m_clockWasVisible = !m_timing->isHidden();
    for (QWidget *w :
         {static_cast<QWidget *>(m_lab1), m_lab2, static_cast<QWidget *>(m_lab3), static_cast<QWidget *>(m_lab4),
          static_cast<QWidget *>(m_image1), static_cast<QWidget *>(m_image2), static_cast<QWidget *>(m_image3),
          static_cast<QWidget *>(m_image4)})
        w->hide();

    switch (m_panelKind) {
    case PanelKind::ExitSection:
        m_panel->titleCap()->setFace(Face::CaptionExitSection);
        m_lab1->show();
        m_image1->show();
        m_image2->show();
        m_timing->hide();
        break;
    case PanelKind::QuitTest:
        m_panel->titleCap()->setFace(Face::CaptionQuitTest);
        m_lab2->show();
        m_image1->show();
        m_image3->show();
        break;
    case PanelKind::TimeExpired:
        m_panel->titleCap()->setFace(Face::CaptionTimeExpired);
        m_lab3->show();
        m_image4->show();
        break;
    case PanelKind::SectionEnd:
        m_panel->titleCap()->setFace(Face::CaptionSectionEnd);
        m_lab4->show();
        m_image4->show();
        m_wordshow->setText(InformationText);
        m_wordshow->show();
        for (QWidget *w :
             {static_cast<QWidget *>(m_timing), static_cast<QWidget *>(m_tquit), static_cast<QWidget *>(m_squit),
              static_cast<QWidget *>(m_stime), static_cast<QWidget *>(m_help)})
            w->hide();
        break;
    case PanelKind::TestComplete:
        m_panel->titleCap()->hide();
        if (m_lab5)
            m_lab5->show();
        m_image4->show();
        m_title->setText(QStringLiteral("Practice Test"));
        break;
    case PanelKind::None:
        break;
    }

    for (ImageButton *icon : {m_tquit, m_squit, m_stime, m_help})
        icon->setGreyed(true);
    m_wordc->hide();
    // The essay box lies under the panel: it takes no typing until the candidate returns to it.
    m_tin->setEnabled(false);
    m_panel->show();
}

void WritingScreen::Image1_Click()
{
    m_panel->hide();
    // The clock comes back as it was, except in the last five minutes, when nothing could show it again: the
    // blink may have had it hidden when the panel opened, or the five-minute mark passed under the panel.
    m_timing->setVisible(m_clockWasVisible || m_clock.inLastFiveMinutes());
    for (ImageButton *icon : {m_tquit, m_squit, m_stime, m_help})
        icon->setGreyed(false);
    if (manualWordCount())
        m_wordc->show();
    m_tin->setEnabled(true);
    m_tin->setFocus();
}

OpenSection WritingScreen::openSection() const
{
    return {m_params.section, essayText(), m_clock.ticks(), m_clock.clockSeconds()};
}

void WritingScreen::storeResults(std::int32_t elapsedSeconds, std::int32_t clockSeconds)
{
    StoreSectionResult(m_params.section, essayText(), elapsedSeconds, clockSeconds);
}

void WritingScreen::saveDraft()
{
    const int topicNo = m_params.section == SectionKind::Issue ? State().IssueTopicNo : State().ArgumentTopicNo;
    // A failed save leaves the previous autosave whole; the section goes on without a message. The box's text goes
    // as the box holds it: the save makes its line breaks CR LF in the one pass it needs.
    (void)SaveDraft(m_params.section, topicNo, m_topicLabel->text(), m_tin->document()->toRawText());
}

void WritingScreen::Image2_Click()
{
    storeResults(m_clock.ticks(), m_clock.clockSeconds());
    saveDraft();
    stopCountdown();
    m_panelKind = PanelKind::SectionEnd;
    ShowPanel();
}

void WritingScreen::Image3_Click()
{
    const OpenSection open = openSection();
    saveDraft();
    stopCountdown();
    handOverToReview(open);
}

void WritingScreen::Image4_Click()
{
    switch (ProceedFrom(m_panelKind, m_params.section, Settings(), ChosenTestFormat())) {
    case ProceedStep::ShowSectionEnd:
        m_panelKind = PanelKind::SectionEnd;
        ShowPanel();
        break;
    case ProceedStep::ShowTestComplete:
        m_panelKind = PanelKind::TestComplete;
        ShowPanel();
        break;
    case ProceedStep::OpenReview:
        handOverToReview();
        break;
    case ProceedStep::OpenArgumentWriting:
        StartSectionClock(SectionKind::Argument);
        handOver(Screen::Pro7);
        break;
    case ProceedStep::OpenArgumentDirections:
        handOver(Screen::Pro6);
        break;
    case ProceedStep::None:
        break;
    }
}

void WritingScreen::cut_Click()
{
    m_tin->cutText();
}

void WritingScreen::paste_Click()
{
    m_tin->pasteText();
}

void WritingScreen::undo_Click()
{
    m_tin->undo();
}

void WritingScreen::wordc_Click()
{
    m_wordshow->setText(WordCountText(m_tally->words()));
}

void WritingScreen::wordshow_Click()
{
    if (m_wordshow->text() != InformationText)
        m_wordshow->setText(QString());
}

void WritingScreen::tin_Change()
{
    if (autoWordCount())
        m_wordshow->setText(WordCountText(m_tally->words()));
}

} // namespace ixo
