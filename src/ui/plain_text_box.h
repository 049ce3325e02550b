#pragma once

#include <QPlainTextEdit>

namespace ixo {

// A multi-line box for plain text (the essay box, the Test Review's report, the Topic Editor's topic text)
// that takes plain text only from the clipboard, the middle button and drops, and never crashes on them.
//
// Qt 6.4's own insertion (QWidgetTextControl::insertFromMimeData, which every paste and drop of a
// QPlainTextEdit reaches) reads the first of the data's formats without checking that there is one. On X11 the
// data of a clipboard or PRIMARY selection that nobody owns has no formats (a fresh session, the writing
// screen's QClipboard::clear() at load, or an owner that has exited), so the stock box ends the program with a
// segmentation fault on Paste, Ctrl+V, Shift+Insert, the context menu's Paste and the middle button. This box
// inserts what platform/clipboard.h reads instead: the plain text, asked of the X server only when someone owns
// the selection, or nothing.
class PlainTextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // What Cut and Copy put on the clipboard: the selected characters as the box holds them, line breaks as LF.
    // Qt's own copy turns non-breaking spaces into plain spaces, so a cut and paste would split words.
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace ixo
