// ixo_plain_screens: the yardstick of the frame benchmarks. A copy of the practice test's screens written as any
// Qt Widgets program would write them: the same windows (640 by 480, borderless), the same controls at the same
// places, but standard widgets only (labels with text where the program shows pictures, push buttons, a plain
// text box), built when shown and deleted when closed. Each control the benchmark clicks stands where the
// program's stands, and does what the program's does: shows a panel, hides it, or opens the next screen.
//
//   ixo_plain_screens --road quick        a main window whose F2 (or START) opens the Issue writing screen
//   ixo_plain_screens --road directions   a main window whose START opens the general directions
//   ixo_plain_screens --text-box ESSAY    a bare QPlainTextEdit holding ESSAY (words:N or chars:N) where the essay
//                                         box of the writing screen stands, in a 640 by 480 window
#include "essay_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

// Builds a copy of the practice test's screens from standard Qt widgets, placing every control by
// a twips rectangle converted to pixels. Each screen is a Screen, either a subclass or a bare one
// filled in by a free function. A button's action either shows or hides a hidden child panel, or
// calls handOver, which shows the next top-level window and then closes the current one;
// WA_DeleteOnClose then deletes the closed one. quickRoad is set once in main, before any window
// exists: while true, START goes straight to writing screen 1 and its Proceed goes to writing
// screen 2; while false, each of those steps goes through a directions screen.
bool quickRoad = true;

// Rounds to the nearest pixel at 15 twips a pixel; the ±7 makes integer division, which truncates
// toward zero, round instead. For example 9600 gives 9607/15 = 640, 23 gives 30/15 = 2, 22 gives
// 29/15 = 1, and -15 gives -22/15 = -1.
constexpr int px(int twips)
{
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}

// Converts each of the four values on its own, so the width comes from px(width) rather than from
// right edge minus left: twips(0, 0, 9600, 315) gives QRect(0, 0, 640, 21).
QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Grey is the background of every Screen and of the More Directions box; Strip is the dark title
// and section strips.
const QColor Grey(192, 192, 192);
const QColor Strip(128, 128, 128);

// A pixel size rather than a point size keeps text the same size in pixels whatever the screen's
// DPI, so every run lays out the same.
QFont screenFont(bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// A child QWidget paints no background of its own unless auto-fill is set; without this line, the
// palette colour would never show.
void fill(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// A plain coloured rectangle, used for backgrounds, strips and shadows, and also as the parent of
// viewports and panels.
QWidget *area(QWidget *parent, const QRect &place, const QColor &colour)
{
    auto *w = new QWidget(parent);
    w->setGeometry(place);
    fill(w, colour);
    return w;
}

// Draws only a border, with no background, so whatever lies under it stays visible; a later
// sibling is stacked above earlier ones, so an outline made after an area is drawn over it.
QFrame *outline(QWidget *parent, const QRect &place)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(place);
    return frame;
}

// Plain text format keeps the texts from being read as rich text. onStrip turns the text white so
// it stands out on the dark strips.
QLabel *label(QWidget *parent, const QString &text, const QRect &place, bool onStrip = false, bool wrap = true)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(screenFont());
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(place);
    if (onStrip) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    return l;
}

// Only the position is in twips; the size is given in pixels. NoFocus keeps a click from taking
// keyboard focus away from the writing screen's text box. The action's context is the button
// itself, so the connection ends when the button is deleted.
QPushButton *button(QWidget *parent, const QString &text, int left, int top, QSize size, std::function<void()> action)
{
    auto *b = new QPushButton(text, parent);
    b->setFont(screenFont(false));
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(QRect(QPoint(px(left), px(top)), size));
    QObject::connect(b, &QPushButton::clicked, b, std::move(action));
    return b;
}

// Button sizes in pixels: toolbar icons, wide panel buttons, and the edit buttons beside the essay
// box.
const QSize Icon(45, 40);
const QSize Wide(162, 30);
const QSize Edit(67, 43);

const QString Topic = QStringLiteral(
    "The best way to teach is to praise positive actions and ignore negative ones. A teacher who rewards what "
    "goes well shapes a classroom more surely than one who corrects every fault.");

// Reads the text from the Qt resource :/plain/NAME and falls back to "Directions" when that
// resource cannot be opened. The marks are removed in the listed order: "[/]" goes as a whole
// before "[" is removed, so no "/" is left behind, and the remaining "]" characters are removed
// last.
QString directionsText(const char *name)
{
    QFile file(QStringLiteral(":/plain/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Directions");
    QString text = QString::fromUtf8(file.readAll());
    for (const char *mark : {"# ", "- ", "[/]", "["})
        text.remove(QLatin1String(mark));
    return text.remove(QLatin1Char(']'));
}

// A 640 by 480 borderless window centred on the screen, light grey, like the program's test screens.
class Screen : public QWidget
{
public:
    // WA_DeleteOnClose makes the close() in handOver delete the screen. The window is centred on
    // the primary screen's full geometry, unlike MainWindow, which uses the available geometry.
    Screen() : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Plain"));
        setFixedSize(640, 480);
        fill(this, Grey);
        const QRect room = QGuiApplication::primaryScreen()->geometry();
        move(room.x() + (room.width() - 640) / 2, room.y() + (room.height() - 480) / 2);
    }

    // Shows the next window before closing this one, so the application always has a visible
    // window. With QApplication's default quit-on-last-window-closed, closing first would end the
    // program.
    void handOver(QWidget *next)
    {
        next->show();
        close();
    }

protected:
    // The dark title strip with its clock and title.
    QLabel *titleStrip(const QString &title, int titleLeft)
    {
        area(this, twips(0, 0, 9600, 315), Strip);
        QLabel *timing = label(this, QStringLiteral("00:44"), twips(75, 75, 1215, 210), true);
        label(this, title, twips(titleLeft, 90, 2415, 210), true);
        return timing;
    }

    // A dialog panel with its title strip, caption, shadows and outlines; hidden.
    QWidget *panel(const QRect &place)
    {
        QWidget *p = area(this, place, Qt::white);
        area(p, QRect(0, 0, px(9270), 29), QColor(10, 36, 106));
        // The 2 px right and bottom shadows start at y 28, just inside the 29 px title bar, and
        // run to the panel's edges.
        area(p, QRect(p->width() - 2, 28, 2, p->height() - 28), QColor(113, 111, 100));
        area(p, QRect(0, p->height() - 2, p->width(), 2), QColor(113, 111, 100));
        outline(p, twips(30, 360, 9210, 5655));
        outline(p, twips(60, 360, 9150, 5040));
        p->hide();
        return p;
    }
};

// Forward declarations: the screens refer to one another in a cycle, because writing screens lead
// to review and directions lead to writing screens.
QWidget *writingScreen(int section);
QWidget *review();

// The Quit Test texts of a panel.
void quitTestTexts(QWidget *panel)
{
    // Puts the three texts in one container, so their places are relative to it and they move
    // together.
    auto *texts = new QWidget(panel);
    texts->setGeometry(twips(1425, 1155, 6735, 3495));
    label(texts, QStringLiteral("Once you quit the test, you CANNOT return to this testing session."),
          twips(0, 0, 6495, 375));
    label(texts,
          QStringLiteral("Your scores for this testing session will be canceled and there will be no scores for "
                         "this test on your record.  Once a score is canceled it cannot be reinstated."),
          twips(0, 720, 6375, 855));
    label(texts,
          QStringLiteral("You may take the test once per calendar month, up to a maximum of five times in a "
                         "12-month period, even if you cancel your scores.  If you test more often, your new scores "
                         "will not be reported and your fee will be forfeited."),
          twips(0, 1920, 6255, 1575));
}

// Section 1 gets the Issue layout; any other section gets the Argument layout, which has a taller
// topic area and a shorter essay box. A single hidden panel serves four kinds of message, and
// showPanel switches its caption, text and buttons.
class WritingScreen final : public Screen
{
public:
    explicit WritingScreen(int section) : m_section(section)
    {
        const bool issue = section == 1;
        titleStrip(issue ? QStringLiteral("Practice Test - Section 1") : QStringLiteral("Practice Test - Section 2"),
                   3630);
        label(this, QString(), twips(7875, 90, 1575, 210), true);
        area(this, issue ? twips(180, 495, 9240, 750) : twips(180, 495, 9240, 510), Qt::white);
        label(this,
              issue ? QStringLiteral("Present your perspective on the issue below, using relevant reasons and/or "
                                     "examples to support your views.")
                    : QStringLiteral("Discuss how well reasoned you find this argument."),
              issue ? twips(660, 675, 8235, 435) : twips(2475, 675, 4650, 195));
        area(this, issue ? twips(180, 1290, 9240, 975) : twips(180, 1050, 9240, 2925), Qt::white);
        label(this, Topic, issue ? twips(600, 1440, 8535, 705) : twips(600, 1200, 8535, 2640))
            ->setFont(screenFont(false));
        area(this, issue ? twips(180, 2310, 9240, 270) : twips(180, 4020, 9240, 270), Strip);
        area(this, issue ? twips(180, 2565, 9240, 3960) : twips(180, 4275, 9240, 2245), Qt::white);
        outline(this, issue ? twips(285, 2580, 9135, 3870) : twips(285, 4290, 9135, 2190));
        m_box = new QPlainTextEdit(this);
        m_box->setFrameShape(QFrame::NoFrame);
        m_box->setFont(screenFont());
        m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_box->setGeometry(issue ? twips(340, 2600, 7920, 3840) : twips(340, 4310, 7920, 2160));
        // Cut, Paste and Undo stand in a column beside the box, 720 twips (48 px) apart.
        const int editTop = issue ? 2670 : 4350;
        button(this, QStringLiteral("Cut"), 8310, editTop, Edit, [this] { m_box->cut(); });
        button(this, QStringLiteral("Paste"), 8310, editTop + 720, Edit, [this] { m_box->paste(); });
        button(this, QStringLiteral("Undo"), 8310, editTop + 1440, Edit, [this] { m_box->undo(); });
        // The toolbar buttons are kept in a list so that showPanel and hidePanel can disable and
        // re-enable them together; Time does nothing when clicked.
        m_tools = {button(this, QStringLiteral("Quit"), 170, 6590, Icon, [this] { showPanel(Quit); }),
                   button(this, QStringLiteral("Exit"), 870, 6590, Icon, [this] { showPanel(Exit); }),
                   button(this, QStringLiteral("Time"), 1580, 6590, Icon, [] {})};
        label(this, QStringLiteral("Help"), twips(8760, 6585, 675, 600));

        // The panel is built last, so it is stacked above every control on the screen when shown.
        m_panel = panel(twips(165, 480, 9270, 6045));
        m_caption = label(m_panel, QString(), twips(75, 165, 1905, 165), true);
        m_texts[Exit] = label(m_panel,
                              QStringLiteral("If you have completed your essay, or if you wish to exit this section, "
                                             "click on EXIT SECTION.  If you click on Exit Section, you WILL NOT be "
                                             "able to return to this section of the test."),
                              twips(1335, 2595, 6735, 855));
        m_texts[Quit] = new QWidget(m_panel);
        quitTestTexts(m_texts[Quit]);
        m_texts[End] = label(m_panel, QStringLiteral("You have finished this section and will now begin the next one."),
                             twips(1470, 2835, 6255, 375));
        m_texts[Complete] =
            label(m_panel, QStringLiteral("You have completed this test."), twips(3180, 2715, 3255, 375));
        m_back = button(m_panel, QStringLiteral("Return to Where I Was"), 1425, 5445, Wide, [this] { hidePanel(); });
        // Exit Section and Quit Test share one place; showPanel makes at most one of them visible.
        m_exit = button(m_panel, QStringLiteral("Exit Section"), 5325, 5445, Wide, [this] { showPanel(End); });
        m_quit = button(m_panel, QStringLiteral("Quit Test"), 5325, 5445, Wide, [this] { handOver(review()); });
        m_proceed = button(m_panel, QStringLiteral("Proceed"), 3375, 5445, Wide, [this] { proceed(); });
        // Typing goes to the box from the start, because no button can take focus.
        m_box->setFocus();
    }

private:
    // The values index both m_texts and the captions array in showPanel, so the order must match
    // both.
    enum Kind { Exit, Quit, End, Complete };

    // Disables the toolbar and the box while the panel is up, so clicks and keys meant for the
    // screen behind it do nothing. The Complete kind has an empty caption.
    void showPanel(Kind kind)
    {
        m_kind = kind;
        static const char *const captions[] = {"Exit Section", "Quit Test", "End of Section", ""};
        m_caption->setText(QLatin1String(captions[kind]));
        for (QWidget *w : m_texts)
            w->hide();
        m_texts[kind]->show();
        m_back->setVisible(kind == Exit || kind == Quit);
        m_exit->setVisible(kind == Exit);
        m_quit->setVisible(kind == Quit);
        m_proceed->setVisible(kind == End || kind == Complete);
        for (QWidget *w : m_tools)
            w->setEnabled(false);
        m_box->setEnabled(false);
        m_panel->show();
    }

    void hidePanel()
    {
        m_panel->hide();
        for (QWidget *w : m_tools)
            w->setEnabled(true);
        m_box->setEnabled(true);
        // Disabling the box dropped its focus, so focus is given back here for typing to resume.
        m_box->setFocus();
    }

    // Defined after the other screens, because it creates them.
    void proceed();

    int m_section;
    // Remembered so that proceed can tell the End panel from the Complete panel.
    Kind m_kind = Exit;
    QPlainTextEdit *m_box;
    QList<QWidget *> m_tools;
    QWidget *m_panel;
    QLabel *m_caption;
    QWidget *m_texts[4];
    QPushButton *m_back, *m_exit, *m_quit, *m_proceed;
};

// A directions screen: the text in a white viewport with a scroll bar, Dismiss Directions with its hint, and the
// hidden More Directions box. Section 2's has the clock and toolbar with a Quit Test panel.
class DirectionsScreen final : public Screen
{
public:
    // Section 1 is the general directions, which end in a Finish panel; any other section is the
    // Argument directions, which have the toolbar and a Quit Test panel.
    explicit DirectionsScreen(int section) : m_section(section)
    {
        const bool general = section == 1;
        titleStrip(general ? QStringLiteral("Practice Test") : QStringLiteral("Practice Test - Section 2"), 3630);
        label(this, QStringLiteral("Directions"), twips(8290, 90, 1155, 210), true);
        area(this, twips(210, 525, 8085, 270), Strip);
        label(this, QStringLiteral("Beginning"), twips(5980, 540, 2175, 245), true);
        outline(this, twips(210, 780, 8080, 5720));
        QWidget *viewport = area(this, twips(220, 800, 7790, 5680), Qt::white);
        auto *text = label(viewport, directionsText(general ? "general.txt" : "argument.txt"),
                           QRect(0, 0, 518, general ? 650 : 570));
        text->setMargin(10);
        auto *scroll = new QScrollBar(Qt::Vertical, this);
        scroll->setGeometry(twips(8010, 800, 270, 5680));
        // Each scroll step moves the label up 60 px: at the top value 8 its top is at y -480.
        scroll->setRange(0, 8);
        connect(scroll, &QScrollBar::valueChanged, text, [text](int v) { text->move(0, -60 * v); });

        label(this, QStringLiteral("When finished reading directions click on the icon below"),
              QRect(QPoint(px(general ? 8360 : 8355), px(520)), QSize(71, 84)));
        // The first click shows the More Directions box; every later click moves on (see dismiss).
        m_dismiss = button(this, QStringLiteral("Dismiss\nDirections"), 8410, general ? 1930 : 1940, Edit,
                           [this] { dismiss(); });
        m_box = area(this, QRect(QPoint(px(general ? 1500 : 1550), px(1440)), QSize(416, 206)), Grey);
        label(m_box, QStringLiteral("More Directions"), QRect(9, 3, 398, 20), true);
        label(m_box,
              QStringLiteral("There are more directions to read - use the scroll bar to view them.  You can move off "
                             "the directions by dismissing this message and clicking on Dismiss Directions."),
              QRect(22, 40, 372, 110));
        // Positioned in twips relative to m_box, not to the screen.
        button(m_box, QStringLiteral("Return to Directions"), 1850, 2490, Wide, [this] { m_box->hide(); });
        m_box->hide();

        // m_finish is set only on this branch, and dismiss relies on that to pick where to go.
        if (general) {
            m_finish = panel(twips(180, 480, 9255, 6030));
            label(m_finish,
                  QStringLiteral("You have finished the general directions about the test; now you are ready to "
                                 "begin."),
                  twips(1590, 2460, 5895, 855));
            button(m_finish, QStringLiteral("Proceed"), 3360, 5430, Wide, [this] { handOver(issueDirections()); });
        } else {
            button(this, QStringLiteral("Quit"), 160, 6590, Icon, [this] { m_quitPanel->show(); });
            button(this, QStringLiteral("Exit"), 870, 6585, Icon, [] {})->setEnabled(false);
            button(this, QStringLiteral("Time"), 1580, 6590, Icon, [] {});
            label(this, QStringLiteral("Help"), twips(8760, 6585, 675, 600));
            m_quitPanel = panel(twips(165, 480, 9270, 6045));
            label(m_quitPanel, QStringLiteral("Quit Test"), twips(75, 165, 1905, 165), true);
            quitTestTexts(m_quitPanel);
            button(m_quitPanel, QStringLiteral("Return to Where I Was"), 1425, 5445, Wide,
                   [this] { m_quitPanel->hide(); });
            button(m_quitPanel, QStringLiteral("Quit Test"), 5325, 5445, Wide, [this] { handOver(review()); });
        }
    }

    static QWidget *issueDirections();

private:
    void dismiss()
    {
        // m_told makes the first Dismiss only show the box; the box's own button hides it again,
        // and m_told stays set.
        if (!m_told) {
            m_told = true;
            m_box->show();
            // raise puts the box above every sibling, whatever the order in which they were
            // created.
            m_box->raise();
            return;
        }
        // Only section 1 has m_finish, so the Argument directions go straight to writing screen 2.
        if (m_finish) {
            m_finish->show();
            m_finish->raise();
        } else {
            handOver(writingScreen(2));
        }
    }

    int m_section;
    bool m_told = false;
    QPushButton *m_dismiss;
    QWidget *m_box;
    QWidget *m_finish = nullptr;
    QWidget *m_quitPanel = nullptr;
};

// Declared here because issueDirections, defined next, hands over to it.
QWidget *topicSelection();

// The Issue section information: a panel with the directions and Proceed.
QWidget *DirectionsScreen::issueDirections()
{
    // A bare Screen filled in from outside; its Proceed lambda captures the screen pointer to call
    // handOver.
    auto *screen = new Screen;
    area(screen, twips(0, 0, 9600, 315), Strip);
    label(screen, QStringLiteral("Practice Test"), twips(4170, 90, 1335, 210), true);
    area(screen, twips(170, 840, 9275, 5685), Qt::white);
    area(screen, twips(170, 480, 9270, 435), QColor(10, 36, 106));
    area(screen, twips(240, 915, 9135, 255), Strip);
    label(screen, QStringLiteral("Beginning"), twips(7060, 920, 2175, 240), true);
    QWidget *viewport = area(screen, twips(240, 1170, 8850, 4695), Qt::white);
    label(viewport, directionsText("issue.txt"), QRect(0, 0, 590, 500))->setMargin(10);
    auto *scroll = new QScrollBar(Qt::Vertical, screen);
    scroll->setGeometry(twips(9100, 1170, 255, 4695));
    button(screen, QStringLiteral("Proceed"), 3540, 5930, Wide,
           [screen] { static_cast<Screen *>(screen)->handOver(topicSelection()); });
    return screen;
}

// The Issue topic selection with its confirmation panel.
QWidget *topicSelection()
{
    // The confirmation area covers the topics and stays hidden until a topic button is clicked;
    // both buttons show the same Topic text, and No only hides the area again.
    auto *screen = new Screen;
    area(screen, twips(15, 15, 9580, 300), Strip);
    label(screen, QStringLiteral("00:44"), twips(75, 75, 1215, 220), true);
    label(screen, QStringLiteral("Practice Test - Section 1"), twips(3630, 90, 2415, 210), true);
    area(screen, twips(0, 290, 8245, 6910), Qt::white);
    label(screen, QStringLiteral("ISSUE TOPIC SELECTION"), twips(3120, 750, 2175, 255));
    label(screen,
          QStringLiteral("Present your perspective on one of the issues below, using relevant reasons and/or "
                         "examples to support your views."),
          twips(360, 1290, 7455, 495));
    label(screen, QStringLiteral("TOPIC 1:"), twips(330, 2130, 735, 255));
    outline(screen, twips(150, 2480, 7925, 1515));
    label(screen, Topic, twips(600, 2720, 7095, 1215))->setFont(screenFont(false));
    label(screen, QStringLiteral("TOPIC 2:"), twips(330, 4140, 735, 255));
    outline(screen, twips(150, 4470, 7925, 1515));
    label(screen, Topic, twips(600, 4720, 7095, 1215))->setFont(screenFont(false));
    label(screen, QStringLiteral("Help"), twips(8760, 6590, 675, 600));
    QWidget *confirm = area(screen, twips(15, 300, 8255, 6895), Qt::white);
    outline(confirm, twips(0, -15, 8245, 6915));
    label(confirm, QStringLiteral("ISSUE TOPIC CONFIRMATION"), twips(2970, 765, 2475, 255));
    label(confirm, QStringLiteral("You have selected the following topic -"), twips(330, 2160, 5000, 255));
    outline(confirm, twips(150, 2550, 7925, 1515));
    QLabel *chosen = label(confirm, QString(), twips(610, 2800, 7095, 1215));
    label(confirm, QStringLiteral("Please confirm the selection to proceed."), twips(330, 4890, 5000, 255));
    auto *yes = new QPushButton(QStringLiteral("Yes"), confirm);
    yes->setGeometry(twips(2160, 5280, 1120, 340));
    // The screen is the context, so the connection ends when handOver closes and deletes the
    // screen.
    QObject::connect(yes, &QPushButton::clicked, screen,
                     [screen] { static_cast<Screen *>(screen)->handOver(writingScreen(1)); });
    auto *no = new QPushButton(QStringLiteral("No"), confirm);
    no->setGeometry(twips(4965, 5280, 1120, 340));
    QObject::connect(no, &QPushButton::clicked, confirm, &QWidget::hide);
    confirm->hide();
    // Created after confirm, so these buttons are stacked above it and remain visible and
    // clickable while it is shown.
    for (int left : {2160, 4970}) {
        auto *topic = new QPushButton(left == 2160 ? QStringLiteral("TOPIC 1") : QStringLiteral("TOPIC 2"), screen);
        topic->setGeometry(twips(left, 6320, 1120, 360));
        QObject::connect(topic, &QPushButton::clicked, confirm, [confirm, chosen] {
            chosen->setText(Topic);
            confirm->show();
        });
    }
    return screen;
}

// Section 1 moves on to section 2, directly or through its directions. In section 2, the End
// panel's Proceed switches the same panel to Complete, and Complete's Proceed opens the review. So
// Exit, then Exit Section, then Proceed, then Proceed ends at the review.
void WritingScreen::proceed()
{
    if (m_section == 1)
        handOver(quickRoad ? writingScreen(2) : new DirectionsScreen(2));
    else if (m_kind == End)
        showPanel(Complete);
    else
        handOver(review());
}

// A factory, so that code placed before the class can create one.
QWidget *writingScreen(int section)
{
    return new WritingScreen(section);
}

// The Test Review: the report in a text box, with its buttons.
QWidget *review()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Plain review"));
    window->setFixedSize(px(7920), px(6200));
    auto *box = new QPlainTextEdit(window);
    box->setGeometry(twips(0, 0, 7920, 5295));
    box->setPlainText(QStringLiteral("TOPIC: ISSUE12 - ") + Topic + QStringLiteral("\n\nWORDS: 3\n\nAn essay here.\n"));
    const char *const names[] = {"Save to File", "Quit", "Back"};
    const int lefts[] = {1800, 5280, 6600};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QLatin1String(names[i]), window);
        b->setGeometry(twips(lefts[i], 5400, 1215, 375));
    }
    return window;
}

// The main window: the menu bar and the three frames of settings, F2 and START.
class MainWindow final : public QWidget
{
public:
    // The F2 action is also added to the window itself, because a shortcut only fires for an
    // action that belongs to a visible widget, and the menu is not open. WindowShortcut limits F2
    // to this window.
    MainWindow()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Plain main"));
        auto *menus = new QMenuBar(this);
        QMenu *file = menus->addMenu(QStringLiteral("IXO(&A)"));
        QAction *start = file->addAction(QStringLiteral("Start(&S)"));
        start->setShortcut(QKeySequence(Qt::Key_F2));
        start->setShortcutContext(Qt::WindowShortcut);
        addAction(start);
        file->addAction(QStringLiteral("Quit(&Q)"));
        menus->addMenu(QStringLiteral("Tools(&T)"))->addAction(QStringLiteral("Topic Editor(&E)"));
        menus->addMenu(QStringLiteral("Settings(&S)"))->addAction(QStringLiteral("Advanced(&A)"));
        menus->addMenu(QStringLiteral("Help(&H)"))->addAction(QStringLiteral("About(&A)"));
        connect(start, &QAction::triggered, this, &MainWindow::startTest);

        auto *client = new QWidget(this);
        client->setFixedSize(377, 239);
        QFont font = screenFont(false);
        font.setPixelSize(11);
        client->setFont(font);
        const char *const captions[] = {"ISSUE", "ARGUMENT"};
        for (int i = 0; i < 2; ++i) {
            auto *frame = new QGroupBox(QLatin1String(captions[i]), client);
            frame->setGeometry(twips(120 + i * 2760, 120, 2655, 1995));
            new QLabel(QStringLiteral("Topic:"), frame);
            (new QRadioButton(QStringLiteral("Choose"), frame))->setGeometry(twips(650, 360, 1095, 255));
            (new QLineEdit(frame))->setGeometry(twips(1800, 360, 495, 285));
            (new QRadioButton(QStringLiteral("Random"), frame))->setGeometry(twips(650, 720, 1095, 255));
            (new QCheckBox(QStringLiteral("Skip"), frame))->setGeometry(twips(650, 1080, 1215, 255));
            (new QLineEdit(QStringLiteral("45"), frame))->setGeometry(twips(720, 1560, 495, 285));
        }
        auto *options = new QGroupBox(QStringLiteral("Options"), client);
        options->setGeometry(twips(120, 2160, 5415, 855));
        (new QCheckBox(QStringLiteral("Word Count"), options))->setGeometry(twips(240, 360, 1815, 255));
        (new QCheckBox(QStringLiteral("Quick Start"), options))->setGeometry(twips(2160, 360, 1215, 255));
        (new QCheckBox(QStringLiteral("Full Screen"), options))->setGeometry(twips(3960, 360, 1335, 255));
        auto *startButton = new QPushButton(QStringLiteral("START"), client);
        startButton->setGeometry(twips(2040, 3120, 1575, 375));
        connect(startButton, &QPushButton::clicked, this, &MainWindow::startTest);

        // SetFixedSize makes the window take the size of its contents. activate() computes that
        // size now, so width() and height() are correct for the centring below.
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setMenuBar(menus);
        layout->addWidget(client);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->activate();
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        move(room.x() + (room.width() - width()) / 2, room.y() + (room.height() - height()) / 2);
    }

private:
    // Shows the first screen before closing, for the same reason as handOver; closing deletes the
    // main window.
    void startTest()
    {
        QWidget *first = quickRoad ? writingScreen(1) : new DirectionsScreen(1);
        first->show();
        close();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Needs exactly two arguments. The box has the same place, font and scroll bar as the Issue
    // writing screen's box. Moving the cursor to the end puts typing after the essay's trailing
    // space.
    if (args.size() == 3 && args.at(1) == QLatin1String("--text-box")) {
        auto *window = new Screen;
        auto *box = new QPlainTextEdit(window);
        box->setFrameShape(QFrame::NoFrame);
        box->setFont(screenFont());
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setGeometry(twips(340, 2600, 7920, 3840));
        box->setPlainText(ixo::bench::EssayNamed(args.at(2)));
        box->moveCursor(QTextCursor::End);
        box->setFocus();
        window->show();
        return QApplication::exec();
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--road")) {
        // Any value other than "quick" takes the route through the directions screens.
        quickRoad = args.at(2) == QLatin1String("quick");
        (new MainWindow)->show();
        return QApplication::exec();
    }
    // Any other command line gets the usage message and exit status 2.
    std::fputs("Usage: ixo_plain_screens --road quick|directions | --text-box words:N|chars:N\n", stderr);
    return 2;
}
