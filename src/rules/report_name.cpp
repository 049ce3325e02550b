/*
 * Builds report names from a date and the two sections' topic numbers, leaving out any section
 * with no topic or no words.
 */
#include "rules/report_name.h"

#include "rules/clock_text.h"

namespace ixo {

bool SectionWritten(std::int16_t topicNo, std::int32_t words)
{
    // A topic number of 0 counts as no topic. Negative or zero word counts also mean the section
    // was not written.
    return topicNo != 0 && words > 0;
}

QString ReportDateName(const QDate &date)
{
    return QString::number(date.year()) + QLatin1Char('-') + TwoDigits(date.month()) + QLatin1Char('-') +
           TwoDigits(date.day());
}

QString ReviewReportName(const QDate &date, std::int16_t issueTopicNo, std::int32_t issueWords,
                         std::int16_t argumentTopicNo, std::int32_t argumentWords)
{
    QString name = ReportDateName(date);
    // Example: an Issue with topic 12 but 0 words leaves only " Argument34" after the date.
    if (SectionWritten(issueTopicNo, issueWords))
        name += QStringLiteral(" Issue") + QString::number(issueTopicNo);
    if (SectionWritten(argumentTopicNo, argumentWords))
        name += QStringLiteral(" Argument") + QString::number(argumentTopicNo);
    return name;
}

} // namespace ixo
