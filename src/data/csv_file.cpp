/*
 * Turns rows of cells into CSV bytes: CsvBytes joins each row's cells with commas and ends the row
 * with CR LF, appendCell guards and quotes each cell, and the text is encoded to UTF-8 once.
 */
#include "data/csv_file.h"

namespace ixo {

namespace {

void appendCell(QString &out, const QString &cell)
{
    QString text = cell;
    if (!text.isEmpty()) {
        const QChar first = text.front();
        // The apostrophe goes in before the quoting test, which then sees it: =A1 is written '=A1,
        // and a cell that begins with a CR is still quoted for it.
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            text.prepend(u'\'');
    }
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r') ||
                        (!text.isEmpty() && (text.front() == u' ' || text.back() == u' '));
    if (!quoted) {
        out += text;
        return;
    }
    out += u'"';
    out += QString(text).replace(u'"', QStringLiteral("\"\""));
    out += u'"';
}

} // namespace

QByteArray CsvBytes(const QList<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += u',';
            appendCell(out, row.at(i));
        }
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace ixo
