/*
 * Gives the shared look helpers: plain-text labels, a text colour set through the palette, and
 * DejaVu Sans fonts at 12 pixels with a sans-serif hint.
 */
#include "ui/look.h"

#include <QLabel>

namespace ixo::look {

QLabel *PlainLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a caption that contains markup-like characters from being shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void SetTextColour(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

QFont SystemFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    // The same face and size as SansFont, always bold.
    font.setBold(true);
    return font;
}

QFont SansFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

} // namespace ixo::look
