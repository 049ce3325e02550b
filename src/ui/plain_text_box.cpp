#include "ui/plain_text_box.h"

#include "data/line_breaks.h"
#include "platform/clipboard.h"

#include <QMimeData>
#include <QTextCursor>

namespace ixo {

QMimeData *PlainTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(WithLineBreaks(textCursor().selectedText(), u"\n"));
    return data;
}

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
