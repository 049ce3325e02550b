#pragma once

#include "app/test_feedback.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace ixo {

// Feedback: what each section of a finished test holds and how it was written, one tab a section. The measures
// with their one line of meaning, the words the dictionary does not know, the pace drawn against the section's
// clock, and the line that none of it is a score. A view of the feedback computed as the test ended; it computes
// nothing. Its texts follow the language of the program. Ctrl+C copies the section shown as plain text.
class FeedbackWindow final : public QWidget
{
    Q_OBJECT

public:
    FeedbackWindow(const TestFeedback &feedback, int languageOffset, QWidget *parent = nullptr);

    // The section shown as plain text: the line that none of it is a score, then a line for each heading, note,
    // and measure with its value ("Words: 312"), without the lines of meaning.
    QString shownSectionText() const;

private:
    QTabWidget *m_tabs = nullptr;
    QLabel *m_notAScore = nullptr;
};

// The clock's time of `seconds` as the feedback shows it: minutes and seconds, "12:05".
QString FeedbackClockText(std::int32_t seconds);

} // namespace ixo
