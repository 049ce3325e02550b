#pragma once

#include "data/test_format.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ixo {

// The three tall pictures that the directions screens page through.
enum class DirectionsText { General, Issue, Argument };

// The picture's size in logical pixels: the paging steps of each screen are laid out for exactly these heights.
QSize DirectionsPictureSize(DirectionsText text);

struct DirectionsPicture
{
    QImage image;          // drawn for a device pixel ratio (see ui/picture.h)
    int contentHeight = 0; // logical pixels the text needs before spare height is spread between its parts
    bool fits = false;     // whether the whole text fits the picture
};

// Draws the directions text kept with the program into its picture, for the device pixel ratio `ratio`: the text
// of `format` (today's test and the 2011-2023 test have general and Issue directions of their own; every format
// shows the same Section 2 directions).
DirectionsPicture DrawDirections(DirectionsText text, qreal ratio, TestFormat format = TestFormat::Classic);

// The picture of `text` for `ratio` as the screens show it: drawn the first time it is needed and kept for the run.
QPixmap DirectionsPixmap(DirectionsText text, qreal ratio, TestFormat format = TestFormat::Classic);

// Draws `source` into a white picture of `size` logical pixels for `ratio`, in the screens' bold face. The
// source is plain text:
//   "# text"   a heading, centred
//   "[Title]"  opens a box with that title on its outline; "[/]" closes it
//   "- text"   a paragraph set off with a bullet
//   any other line continues the paragraph above it; an empty line ends a paragraph.
// Spare height is spread between the paragraphs and boxes, so that the text runs to the picture's end.
DirectionsPicture DrawDirections(const QString &source, QSize size, qreal ratio);

} // namespace ixo
