/*
 * Builds the autosave's file name from its section, and its bytes as one QString: the header line,
 * an empty line, the essay with its breaks made CR LF by AppendWithLineBreaks, an empty line and
 * the date in parentheses, encoded to UTF-8 once at the end.
 */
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
    // Made in one string, the essay's line breaks as it goes, and encoded once.
    QString text;
    // The parts' sizes plus room for one added character per 16 of the essay and 32 for the fixed
    // words and number; a longer text only makes the string grow again.
    text.reserve(topicText.size() + essay.size() + essay.size() / 16 + dateText.size() + 32);
    text += section == SectionKind::Issue ? QStringLiteral("ISSUE") : QStringLiteral("ARGUMENT");
    text += QString::number(topicNo);
    text += QStringLiteral(" - ");
    text += topicText;
    text += CrLf;
    text += CrLf;
    AppendWithLineBreaks(text, essay, CrLf);
    text += CrLf;
    text += CrLf;
    text += QLatin1Char('(');
    text += dateText;
    text += QLatin1Char(')');
    text += CrLf;
    return text.toUtf8();
}

} // namespace ixo
