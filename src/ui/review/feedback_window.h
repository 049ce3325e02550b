#pragma once

#include "app/test_feedback.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ixo {

// Feedback: what each section of a finished test holds and how it was written, one tab a section. The measures
// with their one line of meaning, the words the dictionary does not know, the pace drawn against the section's
// clock, and the line that none of it is a score. A view of the feedback computed as the test ended; it computes
// nothing. Its texts follow the language of the program. Ctrl+C copies the section shown as plain text.
// The candidate's own ratings of the sections and how one is kept with the test.
struct FeedbackRatings
{
    std::optional<std::int8_t> issue; // half points, as kept
    std::optional<std::int8_t> argument;
    // Keeps a section's rating with the test; none: the window offers no rating.
    std::function<FileResult<void>(SectionKind, std::optional<std::int8_t>)> keep;
};

class FeedbackWindow final : public QWidget
{
    Q_OBJECT

public:
    // With `ratings.keep`, the candidate rates each written essay under the tabs, against the description of
    // each level; a rating is kept when it is chosen, and a failure says why and shows the rating kept before.
    FeedbackWindow(const TestFeedback &feedback, int languageOffset, QWidget *parent = nullptr,
                   FeedbackRatings ratings = {});

    // The section shown as plain text: the line that none of it is a score, then a line for each heading, note,
    // and measure with its value ("Words: 312"), without the lines of meaning.
    QString shownSectionText() const;

    // The report the feedback is on, under its report name: Save as PDF then saves the two together, as
    // review/<name>.pdf.
    void setReport(const QString &name, const QString &text);

    // The report and its feedback as a PDF file for a tutor: the line that none of it is a score, the report as
    // the Test Review shows it, then each section's figures as shownSectionText() gives them, each with its pace
    // chart.
    QByteArray pdfBytes() const;

private slots:
    void pdf_Click();

private:
    // A section's labels as plain text, in the order they were made.
    QString sectionText(int tab) const;
    void showRating();
    void rate(int index);

    TestFeedback m_feedback;
    int m_language = 0;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_notAScore = nullptr;
    QPushButton *m_pdf = nullptr;
    QString m_reportName;
    QString m_reportText;
    FeedbackRatings m_ratings;
    QWidget *m_rating = nullptr; // the rating's caption, choice, note and levels
    QComboBox *m_ratingChoice = nullptr;
    QLabel *m_ratingNote = nullptr;
};

// The clock's time of `seconds` as the feedback shows it: minutes and seconds, "12:05".
QString FeedbackClockText(std::int32_t seconds);

} // namespace ixo
