#pragma once

#include <QString>
#include <QStringView>

namespace ixo {

// Text on its way from a box to a file or to the clipboard, with every kind of line break a box can hold made
// one kind: the line separator (U+2028, Shift+Enter), the paragraph separator (U+2029, how a box keeps Enter),
// CR, LF, and the pair CR LF, each become `lineBreak`. Every other character, the non-breaking space among
// them, stays as it is.
QString WithLineBreaks(QStringView text, QStringView lineBreak);

// The same, appended to `out`: a text made of several parts is made in one string.
void AppendWithLineBreaks(QString &out, QStringView text, QStringView lineBreak);

// The line breaks of the files the program writes for the candidate and of the topic pools: CR LF.
inline QString WithCrLf(QStringView text)
{
    return WithLineBreaks(text, u"\r\n");
}

} // namespace ixo
