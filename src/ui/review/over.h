#pragma once

#include "app/test_review.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ixo {

// Test Review: the report of the finished practice test (FinishTest), which the candidate may edit, copy, save
// as a text file in the review folder, or leave for another test or the end of the program. It shows what the
// end of the test made and writes nothing until the candidate asks. Feedback opens the feedback on each section.
// The test is being kept in the practice history as the review shows: a failure is shown under the buttons when
// the write has ended.
class over final : public QWidget
{
    Q_OBJECT

public:
    explicit over(const FinishedTest &finished, QWidget *parent = nullptr);

    // The file name of the report without folder and extension.
    QString reportName() const { return m_reportName; }
    // Whether keeping the test in the practice history has ended, and how: the kept file's name in the history
    // folder, or why it was not kept.
    bool keptEnded() const { return m_finished.kept.isFinished(); }
    KeptTest kept() const;
    // Whether the review has shown the outcome of keeping the test (the line under the buttons on a failure).
    bool keptShown() const { return m_keptShown; }

signals:
    // Keeping the test in the practice history has ended (kept()).
    void keepingEnded();

public slots:
    void Form_Load();
    void copall_Click();
    void save_Click();
    void feedback_Click();
    void back_Click();
    void quit_Click();

private:
    void ApplyReviewCaptions();
    // Says in one line under the buttons that the finished test could not be kept in the history, and why.
    void showHistoryNotKept(const QString &reason);
    void keepingHasEnded();

    QPlainTextEdit *m_res = nullptr;
    QPushButton *m_copall = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_feedback = nullptr;
    QPushButton *m_quit = nullptr;
    QPushButton *m_back = nullptr;
    QLabel *m_historyNote = nullptr;
    QPointer<QWidget> m_feedbackWindow;
    FinishedTest m_finished;
    QFutureWatcher<KeptTest> m_keeping;
    bool m_keptShown = false;
    QString m_reportName;
};

} // namespace ixo
