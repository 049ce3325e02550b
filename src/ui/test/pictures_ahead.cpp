#include "ui/test/pictures_ahead.h"

#include "app/test_state.h"
#include "ui/look.h"
#include "ui/test/directions_pictures.h"
#include "ui/test/faces.h"
#include "ui/test/writing_screen.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTimer>

#include <functional>
#include <memory>

namespace ixo {

namespace {

using Drawings = QList<std::function<void()>>;

// The fonts of the screens' text, loaded, and their letters drawn once at `ratio`: the screens then set their text
// from letters kept by the toolkit instead of loading each font and drawing each letter the first time.
void drawLetters(qreal ratio)
{
    QString letters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        letters += QChar(c);
    QImage image(QSize(16, 16) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    for (const QFont &font : {look::SystemFont(), look::SansFont(), look::SansFont(true)}) {
        p.setFont(font);
        p.drawText(QPointF(0, 12), letters);
    }
}

// The test screens' pictures in the order a test meets them: the Issue writing screen (Quick Start), the general
// directions, the panels, the Issue directions and topic selection, then Section 2.
Drawings everyPicture(qreal ratio)
{
    Drawings drawings;
    drawings.append([ratio] { drawLetters(ratio); });
    const auto face = [&](Face f) { drawings.append([f, ratio] { LoadFace(f, ratio); }); };
    for (Face f : {Face::CutUp, Face::PasteUp, Face::UndoUp, Face::QuitUp, Face::ExitUp, Face::TimeUp, Face::Help,
                   Face::WordCountUp})
        face(f);
    drawings.append([ratio] { InstructionPixmap(SectionKind::Issue, ratio); });
    drawings.append([ratio] { DirectionsPixmap(DirectionsText::General, ratio, ChosenTestFormat()); });
    for (Face f : {Face::DirectionsHint, Face::DismissUp, Face::MoreDirectionsBox, Face::ReturnToDirectionsUp,
                   Face::DialogTitleStrip, Face::ProceedUp, Face::ReturnUp, Face::ExitSectionUp, Face::QuitTestUp,
                   Face::CaptionExitSection, Face::CaptionQuitTest, Face::CaptionTimeExpired, Face::CaptionSectionEnd})
        face(f);
    drawings.append([ratio] {
        ShadowStripRight(374, ratio);
        ShadowStripBottom(618, ratio);
    });
    drawings.append([ratio] { DirectionsPixmap(DirectionsText::Issue, ratio, ChosenTestFormat()); });
    face(Face::HelpGrey); // the topic selection shows Help greyed from the start
    face(Face::ExitGrey); // as do the Section 2 directions for Exit Section
    drawings.append([ratio] { DirectionsPixmap(DirectionsText::Argument, ratio, ChosenTestFormat()); });
    drawings.append([ratio] { InstructionPixmap(SectionKind::Argument, ratio); });
    return drawings;
}

// Draws the next picture at the next turn of the event loop, and so on to the last.
void drawNextSoon(std::shared_ptr<Drawings> left, std::function<void()> done)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [left, done] {
        if (left->isEmpty())
            return done();
        left->takeFirst()();
        drawNextSoon(left, done);
    });
}

} // namespace

void DrawTestPicturesAhead(qreal ratio)
{
    static QList<qreal> underWay;
    if (underWay.contains(ratio))
        return;
    underWay.append(ratio);
    drawNextSoon(std::make_shared<Drawings>(everyPicture(ratio)), [ratio] { underWay.removeOne(ratio); });
}

} // namespace ixo
