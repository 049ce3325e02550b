/*
 * Builds the three directions screens. DirectionsScreen holds the title strip and a reading area
 * whose picture moves inside a white viewport; each scroll value goes through PageDirections with
 * the screen's paging, which gives the picture's top, the position label and an at-end flag handed
 * to pageShown. DismissibleDirections adds Dismiss Directions, which, pressed before the end,
 * shows a reminder box once and only on a later press calls leaveDirections. pro1 leaves to a
 * finish panel and then Pro2, pro2 to the screen after the Issue directions, and pro6 to the
 * Section 2 writing screen, with a quit dialog leading to the review.
 */
#include "ui/test/directions_screens.h"

#include "app/road.h"
#include "app/test_state.h"
#include "rules/clock_text.h"
#include "ui/look.h"
#include "ui/picture.h"
#include "ui/screens.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/writing_screen.h"

#include <QFontMetrics>
#include <QScrollBar>

namespace ixo {

using look::Place;
using look::Px;

namespace {

// Only direct children are searched by object name; a name not found is skipped, leaving the panel
// as it is.
void placeChild(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    if (auto *child = parent->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        Place(child, left, top, width, height);
}

// The title strip of a window-like panel lies over the tops of the panel's outlines, as a window's title bar
// over its frame.
void raiseTitle(DialogPanel *panel)
{
    panel->titleBack()->raise();
    // A panel may have no caption piece, so it is raised only when present.
    if (panel->titleCap())
        panel->titleCap()->raise();
}

} // namespace

// --- DirectionsScreen ---------------------------------------------------------------------------------

DirectionsScreen::DirectionsScreen(const QString &name, DirectionsText text, const DirectionsPaging &paging)
    : TestScreen(name), m_text(text), m_paging(paging)
{
}

void DirectionsScreen::addTitleStrip(const QString &title, int titleLeft, int titleWidth, const QString &top)
{
    addStrip(picture1(), QStringLiteral("TitleStrip"), 0, 0, 9600, 315);
    addStripLabel(picture1(), QStringLiteral("Lab_Title"), title, titleLeft, 90, titleWidth, 210);
    // Kept so setTopText can refit the label later, as pro1 does when it switches to
    // "Information".
    m_labTop = addStripLabel(picture1(), QStringLiteral("Lab_Top"), QString(), 8290, 90, 1155, 210,
                             Qt::AlignRight | Qt::AlignVCenter);
    setTopText(top);
}

void DirectionsScreen::setTopText(const QString &text)
{
    // The screen font is wider than the one these strips were laid out for: a word that does not fit the
    // label ("Information") is set narrower rather than cut off.
    QFont font = look::SystemFont();
    const int room = m_labTop->width();
    // SemiCondensed, then Condensed, each only while the text is still too wide; then the size
    // drops a pixel at a time down to 9, and text still too wide at 9 is shown as it is.
    for (int stretch : {QFont::SemiCondensed, QFont::Condensed})
        if (QFontMetrics(font).horizontalAdvance(text) > room)
            font.setStretch(stretch);
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pixelSize() > 9)
        font.setPixelSize(font.pixelSize() - 1);
    m_labTop->setFont(font);
    m_labTop->setText(text);
}

void DirectionsScreen::addReadingArea(const ReadingAreaPlaces &places)
{
    const QRect &bar = places.bar;
    addStrip(picture1(), QStringLiteral("bar"), bar.x(), bar.y(), bar.width(), bar.height());
    const QRect &label = places.label;
    m_labScroll = addStripLabel(picture1(), QStringLiteral("Lab_Scroll"), QStringLiteral("Beginning"), label.x(),
                                label.y(), label.width(), label.height(), Qt::AlignRight | Qt::AlignVCenter);
    if (!places.frame.isEmpty()) {
        const QRect &f = places.frame;
        addRect(picture1(), QStringLiteral("frame"), {}, Qt::black, f.x(), f.y(), f.width(), f.height());
    }

    auto *viewport = new QWidget(picture1());
    viewport->setObjectName(QStringLiteral("Picture2"));
    const QRect &v = places.viewport;
    Place(viewport, v);
    viewport->setAutoFillBackground(true);
    QPalette pal = viewport->palette();
    pal.setColor(QPalette::Window, look::White);
    viewport->setPalette(pal);

    const DirectionsText text = m_text;
    // Read once here, so the picture keeps the format chosen when the screen was built.
    const TestFormat format = ChosenTestFormat();
    m_scro = new PictureLabel(viewport, QStringLiteral("scro"),
                              [text, format](qreal ratio) { return DirectionsPixmap(text, ratio, format); });
    // The label has the picture's full size; the viewport clips it and paging moves it.
    m_scro->setGeometry(QRect(QPoint(0, 0), DirectionsPictureSize(text)));

    m_scroll = new QScrollBar(Qt::Vertical, picture1());
    m_scroll->setObjectName(QStringLiteral("scroll"));
    const QRect &s = places.scrollBar;
    Place(m_scroll, s);
    // Each value is one page position of the paging, not a pixel offset, so single and page steps
    // are both 1.
    m_scroll->setRange(0, m_paging.max);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(1);
    m_scroll->setTracking(false); // a dragged thumb pages when it is released
    connect(m_scroll, &QScrollBar::valueChanged, this, &DirectionsScreen::scroll_Change);
}

void DirectionsScreen::scroll_Change()
{
    // The viewport stays put and the picture moves within it to the top PageDirections gives; the
    // label and pageShown follow the same position.
    const PagePosition position = PageDirections(m_paging, m_scroll->value());
    m_scro->move(0, Px(position.pictureTopTwips));
    m_labScroll->setText(position.label);
    pageShown(position);
}

// --- DismissibleDirections ----------------------------------------------------------------------------

void DismissibleDirections::addDismissColumn(int hintLeft, int hintTop, int dismissTop, int boxLeft)
{
    addPicture(picture1(), QStringLiteral("hint"), Face::DirectionsHint, hintLeft, hintTop);
    m_dismiss = addButton(picture1(), QStringLiteral("dismiss"), Face::DismissUp, Face::DismissDown, 8410, dismissTop);
    connect(m_dismiss, &ImageButton::clicked, this, &DismissibleDirections::dismiss_Click);

    m_box = addPicture(picture1(), QStringLiteral("Picture3"), Face::MoreDirectionsBox, boxLeft, 1440);
    // The live button lies on the one drawn in the box's picture.
    auto *retdir = addButton(m_box, QStringLiteral("retdir"), Face::ReturnToDirectionsUp, Face::ReturnToDirectionsDown,
                             1850, 2490);
    connect(retdir, &ImageButton::clicked, this, &DismissibleDirections::retdir_Click);
    // Hidden until an early Dismiss; retdir, its child, goes with it.
    m_box->hide();
}

void DismissibleDirections::pageShown(const PagePosition &position)
{
    // Reaching the end once permits dismissing; scrolling back up does not take it away.
    if (position.atEnd)
        m_dismissAllowed = true;
}

void DismissibleDirections::dismiss_Click()
{
    if (!m_dismissAllowed) {
        // Not read to the end: say so once; after that Dismiss Directions leaves the directions.
        m_box->show();
        m_box->raise();
        // The reading controls stay off until Return to Directions turns them back on.
        setReadingEnabled(false);
        // Set here, so the next Dismiss leaves even if the candidate never reaches the end.
        m_dismissAllowed = true;
        return;
    }
    leaveDirections();
}

void DismissibleDirections::retdir_Click()
{
    m_box->hide();
    setReadingEnabled(true);
}

void DismissibleDirections::setReadingEnabled(bool enabled)
{
    scrollBar()->setEnabled(enabled);
    m_dismiss->setEnabled(enabled);
}

// --- pro1 ---------------------------------------------------------------------------------------------

pro1::pro1() : DismissibleDirections(QStringLiteral("pro1"), DirectionsText::General, GeneralDirectionsPaging)
{
    addTitleStrip(QStringLiteral("Practice Test"), 4170, 1335, QStringLiteral("Directions"));
    addReadingArea({QRect(210, 525, 8085, 270), QRect(5980, 540, 2175, 245), QRect(210, 780, 8080, 5720),
                    QRect(220, 790, 7790, 5680), QRect(8010, 800, 270, 5680)});
    addDismissColumn(8360, 520, 1930, 1500);

    // The finish panel: the dialog pattern without a caption, set 15 twips further left inside.
    m_finish = new DialogPanel(picture1(), QStringLiteral("Picture4"), 180, 480, 9255, 6030, false);
    Place(m_finish->titleBack(), -15, 0, 9270, 435);
    placeChild(m_finish, "Line_Right", 9225, 410, 30, 5610);
    placeChild(m_finish, "Line_Bottom", -15, 6000, 9270, 30);
    placeChild(m_finish, "Shape8", 15, 360, 9210, 5645);
    placeChild(m_finish, "Shape7", 45, 360, 9145, 5025);
    // Raised after the outlines are placed, so the title strip covers their tops.
    raiseTitle(m_finish);
    addTextLabel(m_finish, QStringLiteral("Lab_Finish"),
                 QStringLiteral("You have finished the general directions about the test; now you are ready to "
                                "begin."),
                 1590, 2460, 5895, 855);
    auto *proceed = addButton(m_finish, QStringLiteral("proceed"), Face::ProceedUp, Face::ProceedDown, 3360, 5430);
    connect(proceed, &ImageButton::clicked, this, &pro1::proceed_Click);
}

void pro1::leaveDirections()
{
    // The screen stays open: the finish panel covers the reading area, and its Proceed is the only
    // way on.
    m_finish->show();
    m_finish->raise();
    setReadingEnabled(false);
    setTopText(QStringLiteral("Information"));
}

void pro1::proceed_Click()
{
    handOver(Screen::Pro2);
}

// --- pro2 ---------------------------------------------------------------------------------------------

pro2::pro2() : DirectionsScreen(QStringLiteral("pro2"), DirectionsText::Issue, IssueDirectionsPaging)
{
    addTitleStrip(QStringLiteral("Practice Test"), 4170, 1335, QStringLiteral("Information"));

    // A window-like white panel with its title strip and shadow strips.
    addRect(picture1(), QStringLiteral("panel"), look::White, QColor(232, 232, 232), 170, 840, 9275, 5685);
    auto *right = new PictureLabel(picture1(), QStringLiteral("Line_Right"),
                                   [](qreal ratio) { return ShadowStripRight(374, ratio); });
    Place(right, 9400, 880, 30, 5610);
    auto *bottom = new PictureLabel(picture1(), QStringLiteral("Line_Bottom"),
                                    [](qreal ratio) { return ShadowStripBottom(618, ratio); });
    Place(bottom, 170, 6490, 9270, 30);
    addRect(picture1(), QStringLiteral("Shape8"), {}, look::Grey, 200, 840, 9205, 5655);
    addRect(picture1(), QStringLiteral("Shape7"), {}, Qt::black, 225, 840, 9155, 5045);
    auto *titleBack = new ImageButton(picture1(), QStringLiteral("titleback"), Face::DialogTitleStrip);
    Place(titleBack, 170, 480, 9270, 435); // over the tops of the outlines

    // An empty frame rectangle draws no frame; the panel's own outlines surround the reading area
    // here.
    addReadingArea({QRect(240, 915, 9135, 255), QRect(7060, 920, 2175, 240), QRect(), QRect(240, 1170, 8850, 4695),
                    QRect(9100, 1170, 255, 4695)});
    addRect(picture1(), QStringLiteral("Line1"), Qt::black, {}, 225, 1160, 9155, 15);
    auto *proceed = addButton(picture1(), QStringLiteral("proceed"), Face::ProceedUp, Face::ProceedDown, 3540, 5930);
    connect(proceed, &ImageButton::clicked, this, &pro2::proceed_Click);
}

void pro2::proceed_Click()
{
    handOver(ScreenAfterIssueDirections());
}

// --- pro6 ---------------------------------------------------------------------------------------------

pro6::pro6() : DismissibleDirections(QStringLiteral("pro6"), DirectionsText::Argument, ArgumentDirectionsPaging)
{
    addTitleStrip(QStringLiteral("Practice Test - Section 2"), 3630, 2535, QStringLiteral("Directions"));
    // The text set here is replaced by Form_Load, which the constructor calls last.
    m_timing = addStripLabel(picture1(), QStringLiteral("timing"), QStringLiteral("00:30"), 75, 75, 1125, 210);
    m_timing->setFont(look::SansFont(true));
    addReadingArea({QRect(210, 525, 8085, 270), QRect(5980, 540, 2175, 245), QRect(210, 780, 8080, 5720),
                    QRect(220, 800, 7790, 5680), QRect(8020, 810, 255, 5670)});
    addDismissColumn(8355, 525, 1940, 1550);

    // The toolbar: Exit Section and Help are shown but do nothing here.
    m_tquit = addButton(picture1(), QStringLiteral("tquit"), Face::QuitUp, Face::QuitDown, 160, 6590, Face::QuitGrey);
    connect(m_tquit, &ImageButton::clicked, this, &pro6::tquit_Click);
    m_squit = addButton(picture1(), QStringLiteral("squit"), Face::ExitGrey, Face::None, 870, 6585);
    m_squit->setEnabled(false);
    m_stime = addButton(picture1(), QStringLiteral("stime"), Face::TimeUp, Face::TimeDown, 1580, 6590, Face::TimeGrey);
    connect(m_stime, &ImageButton::clicked, this, &pro6::stime_Click);
    // Added as a picture with a grey face and no clicked connection, so it only greys along with
    // the toolbar.
    m_help = addPicture(picture1(), QStringLiteral("help"), Face::Help, 8760, 6585, Face::HelpGrey);

    m_quitDialog = new DialogPanel(picture1(), QStringLiteral("Picture4"), 165, 480, 9270, 6045);
    m_quitDialog->titleCap()->setFace(Face::CaptionQuitTest);
    raiseTitle(m_quitDialog);
    addQuitTestTexts(m_quitDialog);
    auto *back = addButton(m_quitDialog, QStringLiteral("Image1"), Face::ReturnUp, Face::ReturnDown, DialogButtonLeft,
                           DialogButtonTop);
    connect(back, &ImageButton::clicked, this, &pro6::Image1_Click);
    auto *quit = addButton(m_quitDialog, QStringLiteral("Image3"), Face::QuitTestUp, Face::QuitTestDown,
                           DialogButtonRight, DialogButtonTop);
    connect(quit, &ImageButton::clicked, this, &pro6::Image3_Click);

    // Called last, once m_timing exists, since it writes the clock's text.
    Form_Load();
}

void pro6::Form_Load()
{
    // Section 2 starts from its full time; reading these directions costs none of it. The clock shows the whole
    // limit, not yet counting.
    StartSectionClock(SectionKind::Argument);
    const std::int16_t minutes = Settings().ArgumentMinutes;
    m_timing->setText(LoadedClockText(minutes, minutes));
}

void pro6::setReadingEnabled(bool enabled)
{
    DismissibleDirections::setReadingEnabled(enabled);
    // Disabled with their faces unchanged (not greyed).
    m_tquit->setEnabled(enabled);
    m_stime->setEnabled(enabled);
}

void pro6::stime_Click()
{
    // isHidden reads the label's own hidden flag, so the toggle holds even while the screen itself
    // is not shown.
    m_timing->setVisible(m_timing->isHidden());
}

void pro6::tquit_Click()
{
    // Greyed while the quit dialog is open; Image1_Click ungreys them.
    for (ImageButton *icon : {m_tquit, m_stime, m_help})
        icon->setGreyed(true);
    m_quitDialog->show();
    m_quitDialog->raise();
}

void pro6::Image1_Click()
{
    m_quitDialog->hide();
    for (ImageButton *icon : {m_tquit, m_stime, m_help})
        icon->setGreyed(false);
}

void pro6::Image3_Click()
{
    handOverToReview();
}

void pro6::leaveDirections()
{
    // Read before the writing screen is built, since this screen closes right after.
    const bool clockHidden = m_timing->isHidden();
    // qobject_cast checks that the window is a WritingScreen before its clock is set.
    auto *next = qobject_cast<WritingScreen *>(ShowScreen(Screen::Pro7));
    // A clock hidden here with Time stays hidden on the writing screen, where Time can show it again.
    if (next && clockHidden)
        next->keepClockHidden();
    close();
}

} // namespace ixo
