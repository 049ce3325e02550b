#include "ui/plain_text_box.h"

#include "data/line_breaks.h"
#include "platform/clipboard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>

namespace ixo {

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
