#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace ixo {

// A table as a CSV file for a spreadsheet (RFC 4180): UTF-8, cells separated by commas, every row ended by CR LF.
// A cell that holds a comma, a double quote, a line break or a space at either end is enclosed in double quotes,
// its quotes doubled. A cell that a spreadsheet would read as a formula (one that begins with =, +, -, @, a tab or
// a carriage return) is written as text, behind an apostrophe: a file of the candidate's never runs anything
// when opened.
QByteArray CsvBytes(const QList<QStringList> &rows);

} // namespace ixo
