/*
 * Turns report box text into saved report file bytes.
 */
#include "data/report_file.h"

#include "data/line_breaks.h"

namespace ixo {

QByteArray ReportFileBytes(const QString &boxText)
{
    return (WithCrLf(boxText) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace ixo
