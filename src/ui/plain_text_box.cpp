#include "ui/plain_text_box.h"

#include "platform/clipboard.h"

namespace ixo {

bool PlainTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return !isReadOnly() && HasPlainText(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    const QString text = PlainTextToInsert(source);
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}

} // namespace ixo
