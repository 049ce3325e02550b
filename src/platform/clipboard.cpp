// Reading the clipboard for a paste without trusting what Qt 6.4 builds for a selection nobody owns.
//
// On X11 the clipboard (the CLIPBOARD selection) and the middle-button text (the PRIMARY selection) belong to
// whichever client last took them, and to nobody in a fresh session, after that client exits, or after
// QClipboard::clear(), which the writing screen calls when it loads. For a selection nobody owns, Qt 6.4's
// QClipboard::mimeData() still returns a QMimeData; it reports no formats at all. Qt's own text controls
// (QWidgetTextControl::insertFromMimeData, behind QPlainTextEdit's paste, its context menu's Paste, the middle
// button and drops) then read the first entry of that empty format list, looking for "text/markdown", and the
// program ends with a segmentation fault. QLineEdit reads text() only and is not affected.
//
// So a paste here asks the X server first whether anyone owns the selection (one round trip on Qt's own
// connection) and reads nothing when nobody does; otherwise it takes the plain text only, through hasText()
// and text(), which are safe for every owner: one that holds text, one that holds only an image, and one that
// has exited since Qt last looked (its text then reads as empty). The text boxes of the program insert what
// these functions return and never hand the clipboard's data to Qt's text control.
#include "platform/clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace ixo {

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t clipboardAtom(xcb_connection_t *connection)
{
    static xcb_connection_t *known = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (known != connection) {
        static const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(reply);
        known = connection;
    }
    return atom;
}

} // namespace

bool SelectionHasOwner(QClipboard::Mode mode)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return true;
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : clipboardAtom(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    free(reply);
    return owned;
}

void ClearClipboard()
{
    // QClipboard::clear() asks the X server to drop the selection stamped with the time of the last X event Qt
    // received. When another client took the clipboard after that (a copy in another program while this one
    // had no input), the server ignores the older request, Qt warns "Cannot set X11 selection owner", and the
    // other program's text could still be pasted. So the selection is first given up at the server's own
    // current time, which no owner's time can follow.
    if (xcb_connection_t *connection = x11Connection()) {
        if (const xcb_atom_t clipboard = clipboardAtom(connection); clipboard != XCB_ATOM_NONE) {
            xcb_set_selection_owner(connection, XCB_NONE, clipboard, XCB_CURRENT_TIME);
            xcb_flush(connection);
        }
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

QString ClipboardPlainText(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !SelectionHasOwner(mode))
        return {};
    const QMimeData *data = clipboard->mimeData(mode);
    return data && data->hasText() ? data->text() : QString();
}

namespace {

// The selection whose data `data` is, if it is the clipboard's or the selection's own.
std::optional<QClipboard::Mode> selectionOf(const QMimeData *data)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection})
            if (data == clipboard->mimeData(mode))
                return mode;
    return std::nullopt;
}

} // namespace

QString PlainTextToInsert(const QMimeData *data)
{
    if (!data)
        return {};
    if (const auto mode = selectionOf(data))
        return ClipboardPlainText(*mode);
    return data->hasText() ? data->text() : QString();
}

bool HasPlainText(const QMimeData *data)
{
    if (!data)
        return false;
    if (const auto mode = selectionOf(data); mode && !SelectionHasOwner(*mode))
        return false;
    return data->hasText();
}

} // namespace ixo
