/*
 * Builds and runs the Issue topic selection screen. The constructor lays out every control once,
 * then Form_Load fills them from the shared test state: topic 1 is the number already fixed or a
 * fresh draw, topic 2 is a second draw, and the clock starts from the minutes and seconds handed
 * over. TOPIC 1 and TOPIC 2 only open the confirmation panel with their topic. Yes writes the
 * chosen topic and the time left back to the state and hands over to the writing screen. Timer1
 * counts down once a second and, at zero, records a topic and leaves the same way.
 */
#include "ui/test/pro3.h"

#include "app/random.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "rules/clock_text.h"
#include "rules/topic_selection.h"
#include "ui/look.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/one_line_label.h"

#include <QPushButton>
#include <QTimer>

namespace ixo {

using look::Place;

namespace {

// A plain push button in the bold sans font on the grey colour, placed in twips; autoDefault is
// off so it never becomes a default button that Enter would press.
QPushButton *greyButton(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                        int height)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(look::SansFont(true));
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, look::Grey);
    pal.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(pal);
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    return button;
}

} // namespace

// buildControls must run first: Form_Load writes into the labels and the timer that it creates.
pro3::pro3() : TestScreen(QStringLiteral("pro3"))
{
    buildControls();
    Form_Load();
}

void pro3::buildControls()
{
    QWidget *p1 = picture1();
    addStrip(p1, QStringLiteral("TitleStrip"), 15, 15, 9580, 300);
    m_timing = addStripLabel(p1, QStringLiteral("timing"), QStringLiteral("00:44"), 75, 75, 1215, 220);
    m_timing->setFont(look::SansFont(true));
    addStripLabel(p1, QStringLiteral("Lab_Title"), QStringLiteral("Practice Test - Section 1"), 3630, 90, 2415, 210);

    addRect(p1, QStringLiteral("Shape1"), look::White, Qt::black, 0, 290, 8245, 6910);
    OnOneLine(addTextLabel(p1, QStringLiteral("Label1"), QStringLiteral("ISSUE TOPIC SELECTION"), 3120, 750, 2175, 255,
                           Qt::AlignHCenter | Qt::AlignTop));
    addTextLabel(p1, QStringLiteral("Label2"),
                 QStringLiteral("Present your perspective on one of the issues below, using relevant reasons and/or "
                                "examples to support your views."),
                 360, 1290, 7455, 495);
    OnOneLine(addTextLabel(p1, QStringLiteral("Label3"), QStringLiteral("TOPIC 1:"), 330, 2130, 735, 255));
    addRect(p1, QStringLiteral("Shape2"), {}, Qt::black, 150, 2480, 7925, 1515);
    m_top1 = addTopicLabel(p1, QStringLiteral("top1"), QRect(600, 2720, 7095, 1215));
    OnOneLine(addTextLabel(p1, QStringLiteral("Label4"), QStringLiteral("TOPIC 2:"), 330, 4140, 735, 255));
    addRect(p1, QStringLiteral("Shape3"), {}, Qt::black, 150, 4470, 7925, 1515);
    m_top2 = addTopicLabel(p1, QStringLiteral("top2"), QRect(600, 4720, 7095, 1215));
    m_st1 = greyButton(p1, QStringLiteral("st1"), QStringLiteral("TOPIC 1"), 2160, 6320, 1120, 360);
    m_st2 = greyButton(p1, QStringLiteral("st2"), QStringLiteral("TOPIC 2"), 4970, 6320, 1120, 360);
    // Help has no pressed face, so holding it changes nothing, and it is never connected; HelpGrey
    // is the face Form_Load greys it to.
    m_help = addPicture(p1, QStringLiteral("img_help"), Face::Help, 8760, 6590, Face::HelpGrey);
    connect(m_st1, &QPushButton::clicked, this, &pro3::st1_Click);
    connect(m_st2, &QPushButton::clicked, this, &pro3::st2_Click);

    // The confirmation panel covers the whole content area, the TOPIC buttons included.
    m_panel = new QWidget(p1);
    m_panel->setObjectName(QStringLiteral("Picture2"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(pal);
    Place(m_panel, 15, 300, 8255, 6895);
    addRect(m_panel, QStringLiteral("Shape4"), {}, Qt::black, 0, -15, 8245, 6915);
    OnOneLine(addTextLabel(m_panel, QStringLiteral("Label5"), QStringLiteral("ISSUE TOPIC CONFIRMATION"), 2970, 765,
                           2475, 255, Qt::AlignHCenter | Qt::AlignTop));
    addTextLabel(m_panel, QStringLiteral("Label6"), QStringLiteral("You have selected the following topic -"), 330,
                 2160, 5000, 255);
    addRect(m_panel, QStringLiteral("Shape5"), {}, Qt::black, 150, 2550, 7925, 1515);
    m_ctop = addTopicLabel(m_panel, QStringLiteral("ctop"), QRect(610, 2800, 7095, 1215));
    addTextLabel(m_panel, QStringLiteral("Label7"), QStringLiteral("Please confirm the selection to proceed."), 330,
                 4890, 5000, 255);
    m_yes = greyButton(m_panel, QStringLiteral("yes"), QStringLiteral("Yes"), 2160, 5280, 1120, 340);
    m_no = greyButton(m_panel, QStringLiteral("no"), QStringLiteral("No"), 4965, 5280, 1120, 340);
    connect(m_yes, &QPushButton::clicked, this, &pro3::yes_Click);
    connect(m_no, &QPushButton::clicked, this, &pro3::no_Click);
    // Hidden until a TOPIC button calls confirm; the time-up branch of Timer1_Timer reads isHidden
    // to tell whether a topic is being confirmed.
    m_panel->hide();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // Each timeout is one tick of the section clock; PreciseTimer asks Qt to keep the one-second
    // interval to the millisecond rather than letting it drift.
    m_timer1->setInterval(1000);
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &pro3::Timer1_Timer);
}

void pro3::Form_Load()
{
    // Only read here; the state is written back by yes_Click and by the time-up branch of
    // Timer1_Timer.
    const TestState &state = State();

    // The Help icon is greyed for good on this screen.
    m_help->setGreyed(true);

    // Topic 1: the number fixed in the main window, or a draw.
    if (state.IssueTopicNo != 0) {
        m_topic1No = state.IssueTopicNo;
    } else {
        // Reseeded just before each draw, so the two draws below start from fresh seeds.
        ReseedRandomFromClock();
        m_topic1No = DrawTopicNumber(IssuePoolSize);
    }
    m_top1->setText(ReadIssueTopic(m_topic1No).Text);

    // Topic 2: a draw that never equals topic 1.
    ReseedRandomFromClock();
    m_topic2No = SecondTopicNumber(DrawTopicNumber(IssuePoolSize), m_topic1No, IssuePoolSize);
    // A starting value only: the panel opens only through confirm, which overwrites it, so
    // whenever the time-up branch reads it, it holds the topic being confirmed.
    m_selectedTopic = m_topic2No;
    m_top2->setText(ReadIssueTopic(m_topic2No).Text);

    // The clock: the Issue section's time handed over, or "Unlimited".
    m_clock = SectionClock(state.MinutesLeft, state.SecondsLeft);
    // The setting, not the time handed over, decides Unlimited; LoadedClockText gets both, so the
    // label shows the right text either way.
    m_unlimited = Settings().IssueMinutes == SettingsRecord::UnlimitedMinutes;
    m_timing->setText(LoadedClockText(Settings().IssueMinutes, m_clock.minutes()));
    // An unlimited clock never starts the timer, and Timer1_Timer also returns at once if a tick
    // arrives anyway.
    if (m_unlimited)
        m_timer1->stop();
    else
        m_timer1->start();
}

// Each tick advances m_clock by a second: within a minute the label stays as it is, at a new
// minute it shows the new minute count, and at zero the screen leaves.
void pro3::Timer1_Timer()
{
    if (m_unlimited)
        return;
    switch (m_clock.tick()) {
    case SectionClock::Tick::SameMinute:
        break;
    case SectionClock::Tick::NewMinute:
        m_timing->setText(ClockText(m_clock.minutes()));
        break;
    case SectionClock::Tick::TimeUp: {
        TestState &state = State();
        // Zero is handed over so the writing screen opens with no time left.
        state.MinutesLeft = 0;
        state.SecondsLeft = 0;
        // The writing screen needs a topic: on a random draw, the one being confirmed, else topic 1.
        if (state.IssueTopicNo == 0)
            state.IssueTopicNo = static_cast<std::int16_t>(m_panel->isHidden() ? m_topic1No : m_selectedTopic);
        // leave stops the timer before handing over, so no further tick reaches a screen that is
        // closing.
        leave();
        break;
    }
    }
}

// Records the topic that Yes will write and shows its text in the panel, which then lies over both
// TOPIC buttons until No hides it.
void pro3::confirm(int topicNo, const QString &text)
{
    m_selectedTopic = topicNo;
    m_ctop->setText(text);
    m_panel->show();
}

void pro3::st1_Click()
{
    confirm(m_topic1No, m_top1->text());
}

void pro3::st2_Click()
{
    confirm(m_topic2No, m_top2->text());
}

void pro3::no_Click()
{
    // Hiding the panel keeps m_selectedTopic; the next TOPIC click overwrites it.
    m_panel->hide();
}

void pro3::yes_Click()
{
    TestState &state = State();
    // Minutes and seconds are handed over together so the writing screen's countdown goes on from
    // this exact second.
    state.IssueTopicNo = static_cast<std::int16_t>(m_selectedTopic);
    state.MinutesLeft = m_clock.minutes();
    state.SecondsLeft = m_clock.seconds();
    leave();
}

void pro3::leave()
{
    // Stopped first: handOver shows the next screen, whose load runs at once, and then closes and
    // deletes this one.
    m_timer1->stop();
    handOver(Screen::Pro4);
}

} // namespace ixo
