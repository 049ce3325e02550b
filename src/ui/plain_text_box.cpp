#include "ui/plain_text_box.h"

#include "data/line_breaks.h"
#include "platform/clipboard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

namespace ixo {

namespace {

// White space where a line can always break: every kind but the no-break spaces.
bool breakingSpace(QChar c)
{
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
}

} // namespace

bool HoldsLongUnbrokenRun(QStringView text)
{
    // A quick look first: a text whose white space comes often enough holds no long run. Only a stretch without
    // white space longer than the limit is asked of the line-breaking rules (which also break between CJK
    // characters, after hyphens and the like).
    qsizetype stretchStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !breakingSpace(text[i]))
            continue;
        if (i - stretchStart > LongRunLength) {
            const QStringView stretch = text.mid(stretchStart, i - stretchStart);
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, stretch.data(), stretch.size());
            qsizetype previous = 0;
            for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
                if (at - previous > LongRunLength)
                    return true;
                previous = at;
            }
        }
        stretchStart = i + 1;
    }
    return false;
}

namespace {

// A paragraph's mark, kept in its block: it holds a long unbroken run.
constexpr int LongRunState = 1;

} // namespace

PlainTextBox::PlainTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Told of every change before the changed paragraphs are laid out.
    connect(document(), &QTextDocument::contentsChange, this, &PlainTextBox::followLongRuns);
}

void PlainTextBox::followLongRuns(int position, int, int charsAdded)
{
    QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position + charsAdded);
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        const bool longRun = block.length() > LongRunLength && HoldsLongUnbrokenRun(block.text());
        block.setUserState(longRun ? LongRunState : -1);
        if (block == last)
            break;
    }
    bool anyLongRun = false;
    for (QTextBlock block = doc->firstBlock(); block.isValid() && !anyLongRun; block = block.next())
        anyLongRun = block.userState() == LongRunState;
    const QTextOption::WrapMode mode =
        anyLongRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

QString PlainTextBox::selectedPlainText() const
{
    return WithLineBreaks(textCursor().selectedText(), u"\n");
}

QMimeData *PlainTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

void PlainTextBox::cutText()
{
    if (m_own && !isReadOnly() && textCursor().hasSelection())
        m_own->setText(selectedPlainText());
    cut();
}

void PlainTextBox::copyText()
{
    if (m_own && textCursor().hasSelection())
        m_own->setText(selectedPlainText());
    copy();
}

void PlainTextBox::pasteText()
{
    // Without an own clipboard, Qt's paste hands the clipboard's data to insertFromMimeData below.
    if (!m_own) {
        paste();
        return;
    }
    if (isReadOnly() || m_own->text().isEmpty())
        return;
    insertPlainText(m_own->text());
    ensureCursorVisible();
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    if (isReadOnly())
        return false;
    if (m_own)
        return source && source == m_ownDragData ? source->hasText() : !m_own->text().isEmpty();
    return HasPlainText(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    if (m_own && source != m_ownDragData) {
        // The clipboard's data or the PRIMARY selection's (Paste from Qt's own paths, the middle button): the own
        // clipboard stands in for them, and the system's data is never read.
        pasteText();
        return;
    }
    // A drag inside the box carries data this box made; anything else is read without trusting its formats.
    const QString text = source == m_ownDragData && source ? source->text() : PlainTextToInsert(source);
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}

void PlainTextBox::keyPressEvent(QKeyEvent *event)
{
    if (m_own) {
        if (event->matches(QKeySequence::Cut)) {
            cutText();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            copyText();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteText();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_own) {
        QPlainTextEdit::contextMenuEvent(event);
        return;
    }
    // The box's usual menu, whose Cut, Copy and Paste use the own clipboard.
    QMenu *menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    auto retarget = [this, menu](const char *name, void (PlainTextBox::*action)()) {
        if (QAction *item = menu->findChild<QAction *>(QLatin1String(name))) {
            QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
            connect(item, &QAction::triggered, this, action);
            return item;
        }
        return static_cast<QAction *>(nullptr);
    };
    retarget("edit-cut", &PlainTextBox::cutText);
    retarget("edit-copy", &PlainTextBox::copyText);
    if (QAction *paste = retarget("edit-paste", &PlainTextBox::pasteText))
        paste->setEnabled(!isReadOnly() && !m_own->text().isEmpty());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool PlainTextBox::isOwnDrag(const QDropEvent *event) const
{
    return event->source() == this || event->source() == viewport();
}

void PlainTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_own && !isOwnDrag(event)) {
        event->ignore();
        return;
    }
    m_ownDragData = m_own ? event->mimeData() : nullptr;
    QPlainTextEdit::dragEnterEvent(event);
    m_ownDragData = nullptr;
}

void PlainTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_own && !isOwnDrag(event)) {
        event->ignore();
        return;
    }
    m_ownDragData = m_own ? event->mimeData() : nullptr;
    QPlainTextEdit::dragMoveEvent(event);
    m_ownDragData = nullptr;
}

void PlainTextBox::dropEvent(QDropEvent *event)
{
    if (m_own && !isOwnDrag(event)) {
        event->ignore();
        return;
    }
    m_ownDragData = m_own ? event->mimeData() : nullptr;
    QPlainTextEdit::dropEvent(event);
    m_ownDragData = nullptr;
}

} // namespace ixo
