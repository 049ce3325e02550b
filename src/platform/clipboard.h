#pragma once

#include <QClipboard>
#include <QString>

class QMimeData;

namespace ixo {

// Whether some client of the display (this program included) owns the clipboard or, for
// QClipboard::Selection, the X PRIMARY selection. Asks the X server itself; on other platforms the answer is
// true, and the toolkit's clipboard is read as it is.
bool SelectionHasOwner(QClipboard::Mode mode);

// Empties the clipboard (the CLIPBOARD selection), whoever holds it: nothing that another program put there
// can be pasted afterwards.
void ClearClipboard();

// The plain text that a paste from the clipboard (or from the PRIMARY selection) brings: empty when nobody owns
// it or it holds no text (an image only, for example).
QString ClipboardPlainText(QClipboard::Mode mode);

// The plain text of pasted or dropped data: `data`'s text, or empty when it has none. Data that is the
// clipboard's (or the selection's) own is read through ClipboardPlainText.
QString PlainTextToInsert(const QMimeData *data);
// Whether `data` offers plain text, asked the same way.
bool HasPlainText(const QMimeData *data);

} // namespace ixo
