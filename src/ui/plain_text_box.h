#pragma once

#include <QPlainTextEdit>

namespace ixo {

// The length from which a run of characters without a line-break opportunity counts as long: far beyond any
// word of an essay or a report, and far below the lengths whose layout takes a noticeable time.
inline constexpr qsizetype LongRunLength = 1000;

// Whether `text` holds a run of more than LongRunLength characters without a place to break a line (by the
// Unicode line-breaking rules that Qt's layout follows).
bool HoldsLongUnbrokenRun(QStringView text);

// A clipboard of the program's own, shared by a group of boxes: the text last cut or copied in one of them.
// Nothing outside the group can put text on it.
class OwnClipboard final
{
public:
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

// A multi-line box for plain text (the essay box, the Test Review's report, the Practice History's report, the
// Topic Editor's topic text) that takes plain text only from the clipboard, the middle button and drops, and
// never crashes on them.
//
// Qt 6.4's own insertion (QWidgetTextControl::insertFromMimeData, which every paste and drop of a
// QPlainTextEdit reaches) reads the first of the data's formats without checking that there is one. On X11 the
// data of a clipboard or PRIMARY selection that nobody owns has no formats (a fresh session, the writing
// screen's QClipboard::clear() at load, or an owner that has exited), so the stock box ends the program with a
// segmentation fault on Paste, Ctrl+V, Shift+Insert, the context menu's Paste and the middle button. This box
// inserts what platform/clipboard.h reads instead: the plain text, asked of the X server only when someone owns
// the selection, or nothing.
//
// A box given an own clipboard (the essay box of the practice test) takes nothing from the system's clipboard
// at all: its Cut and Copy put the text on the own clipboard (and on the system's, as usual), and every way of
// putting text in (Paste, Ctrl+V, Shift+Insert, the context menu's Paste, the middle button) inserts what the
// own clipboard holds; it takes drops only of text dragged inside itself. On the test's computer nothing else
// runs; here other programs do, and on Wayland no program can empty another's clipboard.
//
// Every box breaks its lines at word boundaries, as any text box does, unless its text holds a long run of
// characters without a place to break a line (one "word" of thousands of letters, as a file or a paste may hold).
// Qt lays out such a line by first looking for a word boundary up to the end of the run, then, finding none,
// laying it out again broken anywhere: a run of n characters costs time in n squared (a run of 250,000 took 3 s,
// 4 MiB never finished, and each key typed in a 200,000-character run took 1.5 s). A box whose text holds such a
// run breaks its lines anywhere instead, which lays the run out in the very lines Qt would end with, in time in
// n; an ordinary text never holds such a run and is laid out as always.
class PlainTextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget *parent = nullptr);

    // Makes `clipboard` the only clipboard the box pastes from (see above). It must outlive the box.
    void useOwnClipboard(OwnClipboard *clipboard) { m_own = clipboard; }

    // Cut, Copy and Paste as the box's keys and menu do them; the screens' buttons call these.
    void cutText();
    void copyText();
    void pasteText();

protected:
    // What Cut and Copy put on the clipboard: the selected characters as the box holds them, line breaks as LF.
    // Qt's own copy turns non-breaking spaces into plain spaces, so a cut and paste would split words.
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Follows a change of the text: lines are broken anywhere while some paragraph holds a long unbroken run.
    void followLongRuns(int position, int charsRemoved, int charsAdded);
    QString selectedPlainText() const;
    // With an own clipboard: whether a drag or drop event carries text dragged inside this box.
    bool isOwnDrag(const QDropEvent *event) const;

    OwnClipboard *m_own = nullptr;
    const QMimeData *m_ownDragData = nullptr; // the data of a drag inside this box, while it is being handled
};

} // namespace ixo
