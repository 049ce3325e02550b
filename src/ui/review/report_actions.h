#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace ixo {

// Copy to Clipboard and Save to File of the windows that show a report: the Test Review and the Practice
// History. One behaviour for both.

// The box's text as the box holds it, line breaks as LF. Unlike QPlainTextEdit::toPlainText(), non-breaking
// spaces stay, so that what is copied or saved counts the same words as the report says.
QString ReportBoxText(const QPlainTextEdit *box);

// The whole text of the box goes on the clipboard as plain text; it stays selected and the box takes the focus.
void CopyReportText(QPlainTextEdit *box);

// Saves the box's current text as review/<reportName>.txt: "Text empty" for an empty box; the review folder is
// created when missing; a folder of the report's name is reported, not replaced; an existing file is replaced
// only after the candidate agrees; "File saved to" follows a real write only, a failure is reported with its
// reason.
void SaveReportText(QWidget *parent, const QString &reportName, const QPlainTextEdit *box);

// Saves `bytes` as review/<fileName> the same way, for every file the candidate saves from a window (a report,
// the history as CSV, a report with its feedback as PDF); true when the file was written.
bool SaveInReviewFolder(QWidget *parent, const QString &fileName, const QByteArray &bytes);

} // namespace ixo
