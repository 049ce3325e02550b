#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace ixo {

// Copy to Clipboard and Save to File of the windows that show a report: the Test Review and the Practice
// History. One behaviour for both.

// The whole text of the box goes on the clipboard as plain text; it stays selected and the box takes the focus.
void CopyReportText(QPlainTextEdit *box);

// Saves `text` (the box's current text) as review/<reportName>.txt: "Text empty" for an empty text; the review
// folder is created when missing; an existing file is replaced only after the candidate agrees; "File saved to"
// follows a real write only, a failure is reported with its reason.
void SaveReportText(QWidget *parent, const QString &reportName, const QString &text);

} // namespace ixo
