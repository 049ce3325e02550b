#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace ixo {

// Whether a section of a finished test was written: it has a topic and at least one word. Only such a section
// has a block in the report and a part in the report's name.
bool SectionWritten(std::int16_t topicNo, std::int32_t words);

// The date part of a report name: year, month and day joined by "-", month and day with two digits.
QString ReportDateName(const QDate &date);

// The name of a report: the date part, then " Issue" and the topic number, then " Argument" and the topic
// number, each for a section that was written: "2007-08-16 Issue12 Argument34".
QString ReviewReportName(const QDate &date, std::int16_t issueTopicNo, std::int32_t issueWords,
                         std::int16_t argumentTopicNo, std::int32_t argumentWords);

} // namespace ixo
