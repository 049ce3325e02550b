#pragma once

#include "app/history.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace ixo {

class ProgressWindow;

// Practice History: the tests kept in review/history, newest first, with their format, topics, words and time per
// section and the candidate's ratings, and a summary under the list over all formats or one; the selected test's
// report can be copied, saved like the Test Review's, its feedback shown, or the test deleted from the history; the
// kept tests drawn as Progress or exported as CSV. Not modal; may stay open beside the main window and a test.
class PracticeHistory final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeHistory)

public:
    // The list's columns.
    enum Column {
        EndedColumn,
        FormatColumn,
        IssueColumn,
        IssueWordsColumn,
        IssueTimeColumn,
        ArgumentColumn,
        ArgumentWordsColumn,
        ArgumentTimeColumn,
        RatingColumn, // the candidate's ratings of the sections taken
        ColumnCount
    };

    explicit PracticeHistory(QWidget *parent = nullptr);

    // The entries as listed, in the list's order: what each file's header says.
    const QList<HistoryEntry> &entries() const { return m_entries; }
    // The report name of the selected test, for Save to File.
    QString reportName() const { return m_reportName; }

public slots:
    // Captions in the current language, and the list read afresh from the history folder.
    void Form_Load();
    // The list read afresh, the selected test kept selected while it is listed.
    void Refresh();
    void hlist_Click();
    void copall_Click();
    void save_Click();
    void del_Click();
    // Progress: the window of charts over the kept tests, one at a time, drawn from the list as it stands.
    void progress_Click();
    // Export CSV: the whole history as review/Practice history <date>.csv, saved as Save to File saves.
    void csv_Click();
    // The feedback on the selected test, computed again from its report and its kept pace.
    void feedback_Click();

private:
    void ApplyHistoryCaptions();
    void FillList(const QByteArray &select);
    void ShowSummary();
    void MarkUnreadable(int index, HistoryProblem problem, const QString &reason);
    void RemoveEntry(int index);
    int currentIndex() const;
    void RedrawProgress();

    QTreeWidget *m_hlist = nullptr;
    QLabel *m_summary = nullptr;
    QComboBox *m_formatChoice = nullptr; // the format the averages cover: all, or one
    QPlainTextEdit *m_res = nullptr;
    QPushButton *m_copall = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_del = nullptr;
    QPushButton *m_progress = nullptr;
    QPushButton *m_csv = nullptr;
    QPointer<ProgressWindow> m_progressWindow;
    QPushButton *m_feedback = nullptr;
    QPointer<QWidget> m_feedbackWindow;

    QList<HistoryEntry> m_entries;
    QString m_reportName;
};

// Opens the Practice History, or brings the open one forward with its list read afresh: one at a time.
void OpenPracticeHistory();

// Reads the list of the open Practice History afresh, if one is open: a test just kept shows at once.
void RefreshOpenPracticeHistory();

} // namespace ixo
