/*
 * Turns a directions text kept as a resource into a picture. parse splits the source into
 * headings, box openings and closings and paragraphs. DrawDirections measures each part at the
 * picture's width with a gap above it, spreads the spare height over the stretchable gaps, then
 * paints in a second pass that lays each paragraph out again at the same width. DirectionsPixmap
 * keeps the drawn result through KeptPicture, keyed by text and format.
 */
#include "ui/test/directions_pictures.h"

#include "ui/look.h"
#include "ui/picture.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace ixo {

namespace {

// The parts of a directions text, in reading order.
struct Part
{
    enum Kind { Heading, BoxOpen, Paragraph, BoxClose } kind;
    QString text;
    bool bullet = false;
};

// Lines are trimmed first, so indentation is ignored; a line that is no marker joins the open
// paragraph with a space, or starts a new one. Example: "a\nb\n\nc" gives the paragraphs "a b" and
// "c".
QList<Part> parse(const QString &source)
{
    QList<Part> parts;
    bool inParagraph = false;
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty()) {
            inParagraph = false;
        } else if (line.startsWith(QLatin1String("# "))) {
            parts.append(Part{Part::Heading, line.mid(2).trimmed()});
            inParagraph = false;
        } else if (line == QLatin1String("[/]")) {
            parts.append(Part{Part::BoxClose, {}});
            inParagraph = false;
        } else if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            parts.append(Part{Part::BoxOpen, line.mid(1, line.size() - 2).trimmed()});
            inParagraph = false;
        } else if (line.startsWith(QLatin1String("- "))) {
            parts.append(Part{Part::Paragraph, line.mid(2).trimmed(), true});
            inParagraph = true;
        } else if (inParagraph) {
            // inParagraph is only true right after a Paragraph part was appended, so parts is
            // never empty here.
            parts.last().text += QLatin1Char(' ') + line;
        } else {
            parts.append(Part{Part::Paragraph, line});
            inParagraph = true;
        }
    }
    return parts;
}

constexpr int Margin = 10;       // white border around the text
constexpr int BoxPadding = 10;   // between a box's outline and its text
constexpr int BoxBottom = 9;     // below the last paragraph of a box
constexpr int BulletIndent = 15; // from the bullet to its text

QFont headingFont()
{
    QFont font = look::SystemFont();
    font.setPixelSize(15);
    return font;
}

// Lays `text` out in lines of `width` pixels; returns the layout's height.
int layOut(QTextLayout &layout, const QString &text, const QFont &font, int width)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // One pixel between lines; y ends one leading past the last line, and qCeil rounds fractional
    // line heights up.
    const int leading = 1;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    return qCeil(y);
}

// Each part with its height, the gap above it and how much of the spare height that gap takes.
struct Placed
{
    Part part;
    int height = 0;
    int gap = 0;
    int stretch = 0;
};

} // namespace

QSize DirectionsPictureSize(DirectionsText text)
{
    switch (text) {
    case DirectionsText::General:
        return {518, 650};
    case DirectionsText::Issue:
        return {590, 500};
    case DirectionsText::Argument:
        return {518, 570};
    }
    return {};
}

DirectionsPicture DrawDirections(DirectionsText text, qreal ratio, TestFormat format)
{
    const QString suffix = format == TestFormat::Today      ? QStringLiteral("-today")
                           : format == TestFormat::From2011 ? QStringLiteral("-2011")
                                                            : QString();
    QString name;
    switch (text) {
    case DirectionsText::General:
        name = QStringLiteral(":/directions/general%1.txt").arg(suffix);
        break;
    case DirectionsText::Issue:
        name = QStringLiteral(":/directions/issue%1.txt").arg(suffix);
        break;
    case DirectionsText::Argument:
        name = QStringLiteral(":/directions/argument.txt");
        break;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a broken build lacks the texts; say so in the picture rather than show it empty.
        DirectionsPicture missing = DrawDirections(QStringLiteral("The directions text %1 is missing.").arg(name),
                                                   DirectionsPictureSize(text), ratio);
        // Set false even though the message itself may fit, so a missing text never reports a
        // fitting picture.
        missing.fits = false;
        return missing;
    }
    return DrawDirections(QString::fromUtf8(file.readAll()), DirectionsPictureSize(text), ratio);
}

QPixmap DirectionsPixmap(DirectionsText text, qreal ratio, TestFormat format)
{
    // The key tells each text and format pair apart; the lambda draws at whatever ratio it is
    // handed and keeps only the image.
    return KeptPicture(QStringLiteral("directions %1 %2").arg(int(text)).arg(int(format)), ratio,
                       [text, format](qreal r) { return QPixmap::fromImage(DrawDirections(text, r, format).image); });
}

DirectionsPicture DrawDirections(const QString &source, QSize size, qreal ratio)
{
    const QFont bodyFont = look::SystemFont();
    const QFont titleFont = headingFont();
    const QFontMetrics body(bodyFont);
    const int width = size.width();

    // Measure every part at its width, with the gaps between parts.
    QList<Placed> placed;
    bool inBox = false;
    for (const Part &part : parse(source)) {
        Placed p{part};
        // For the first part, previous is only a placeholder: each branch that reads it checks
        // first before.
        const Part::Kind previous = placed.isEmpty() ? Part::Heading : placed.last().part.kind;
        const bool first = placed.isEmpty();
        switch (part.kind) {
        case Part::Heading:
            p.height = QFontMetrics(titleFont).height();
            p.gap = first ? 0 : 12;
            p.stretch = p.gap;
            break;
        case Part::BoxOpen:
            inBox = true;
            // One body line plus 3 pixels: the title row that the box outline runs through.
            p.height = body.height() + 3;
            p.gap = first ? 0 : 14;
            p.stretch = p.gap;
            break;
        case Part::Paragraph: {
            // Example: the General picture, 518 wide, for a bullet inside a box: 518 − 20 − 20 −
            // 15 = 463 pixels of text width.
            int textWidth = width - 2 * Margin - (inBox ? 2 * BoxPadding : 0);
            if (part.bullet)
                textWidth -= BulletIndent;
            QTextLayout layout;
            p.height = layOut(layout, part.text, bodyFont, textWidth);
            if (first) {
                p.gap = 0;
            } else if (previous == Part::BoxOpen) {
                p.gap = 2;
            } else if (previous == Part::Heading) {
                p.gap = 12;
                p.stretch = 12;
            } else {
                p.gap = part.bullet && placed.last().part.bullet ? 4 : 7;
                p.stretch = p.gap;
            }
            break;
        }
        case Part::BoxClose:
            inBox = false;
            // A box's end has no gap and no stretch; its height is the white space below the box's
            // last paragraph.
            p.height = BoxBottom;
            break;
        }
        placed.append(p);
    }

    DirectionsPicture result;
    // Both margins, plus every gap and height; fits compares this with the picture's height.
    int natural = 2 * Margin;
    int totalStretch = 0;
    for (const Placed &p : std::as_const(placed)) {
        natural += p.gap + p.height;
        totalStretch += p.stretch;
    }
    result.contentHeight = natural;
    result.fits = natural <= size.height();

    // Spread the spare height over the stretchable gaps, in proportion to their size.
    const int spare = qMax(0, size.height() - natural);
    int handed = 0;
    int stretchSoFar = 0;
    for (Placed &p : placed) {
        if (!p.stretch || !totalStretch)
            continue;
        stretchSoFar += p.stretch;
        const int share = spare * stretchSoFar / totalStretch - handed;
        p.gap += share;
        handed += share;
    }

    result.image = PictureCanvas(size, ratio);
    QPainter painter(&result.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);

    // Walks the same list, adding each gap before a part and its height after, so y matches the
    // measured layout.
    int y = Margin;
    int boxTop = 0;
    QString boxTitle;
    inBox = false;
    for (const Placed &p : std::as_const(placed)) {
        y += p.gap;
        switch (p.part.kind) {
        case Part::Heading:
            painter.setFont(titleFont);
            painter.drawText(QRect(Margin, y, width - 2 * Margin, p.height), Qt::AlignCenter, p.part.text);
            break;
        case Part::BoxOpen:
            inBox = true;
            boxTop = y;
            boxTitle = p.part.text;
            break;
        case Part::Paragraph: {
            int left = Margin + (inBox ? BoxPadding : 0);
            // Matches the measured width: inside a box left is 20, and 518 − 40 equals 518 − 20 −
            // 20.
            int textWidth = width - 2 * left;
            if (p.part.bullet) {
                // A small square bullet on the first line's middle.
                painter.fillRect(QRect(left + 3, y + body.ascent() - body.xHeight() / 2 - 2, 5, 5), Qt::black);
                left += BulletIndent;
                textWidth -= BulletIndent;
            }
            QTextLayout layout;
            layOut(layout, p.part.text, bodyFont, textWidth);
            layout.draw(&painter, QPointF(left, y));
            break;
        }
        case Part::BoxClose: {
            inBox = false;
            // The outline runs through the middle of the title, which stands on white.
            const int outlineTop = boxTop + body.height() / 2;
            painter.setPen(Qt::black);
            // y has not yet passed the closing part, so the bottom edge lands BoxBottom below the
            // last paragraph; width and height are one less because a one-pixel pen draws past the
            // rectangle's right and bottom.
            painter.drawRect(QRect(Margin, outlineTop, width - 2 * Margin - 1, y + p.height - outlineTop - 1));
            painter.setFont(bodyFont);
            const int titleWidth = body.horizontalAdvance(boxTitle);
            // The white covers 4 pixels on each side of the title, breaking the outline around it.
            painter.fillRect(QRect(Margin + 8, boxTop, titleWidth + 8, body.height()), Qt::white);
            painter.drawText(QRect(Margin + 12, boxTop, titleWidth, body.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             boxTitle);
            break;
        }
        }
        y += p.height;
    }
    painter.end();
    return result;
}

} // namespace ixo
