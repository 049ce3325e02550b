#include "data/autosave_file.h"

#include "data/line_breaks.h"

namespace ixo {

namespace {
const QString CrLf = QStringLiteral("\r\n");
} // namespace

QString DraftFileName(SectionKind section)
{
    return section == SectionKind::Issue ? QStringLiteral("autosave1.txt") : QStringLiteral("autosave2.txt");
}

QByteArray DraftContent(SectionKind section, int topicNo, const QString &topicText, const QString &essay,
                        const QString &dateText)
{
    const QString header = section == SectionKind::Issue ? QStringLiteral("ISSUE") : QStringLiteral("ARGUMENT");
    const QString text = header + QString::number(topicNo) + QStringLiteral(" - ") + topicText + CrLf + CrLf +
                         WithCrLf(essay) + CrLf + CrLf + QLatin1Char('(') + dateText + QLatin1Char(')') + CrLf;
    return text.toUtf8();
}

} // namespace ixo
