#include "ui/review/over.h"

#include "app/data_files.h"
#include "app/history.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "rules/feedback/feedback_texts.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/plain_text_box.h"
#include "ui/review/feedback_window.h"
#include "ui/review/practice_history.h"
#include "ui/review/report_actions.h"
#include "ui/screens.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ixo {

over::over(const FinishedTest &finished, QWidget *parent) : QWidget(parent, Qt::Window), m_finished(finished)
{
    SetUpFixedWindow(this, QStringLiteral("over"), 7905, 5850, TitleButtons::Minimize);

    m_res = new PlainTextBox(this);
    m_res->setObjectName(QStringLiteral("res"));
    look::Place(m_res, 0, 0, 7920, 5295);
    m_res->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_res->setFont(look::SystemFont());

    auto button = [this](const char *name, int left, int width) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        look::Place(b, left, 5400, width, 375);
        return b;
    };
    m_copall = button("copall", 120, 1575);
    m_save = button("save", 1800, 1575);
    m_feedback = button("feedback", 3480, 1575);
    m_quit = button("quit", 5280, 1215);
    m_back = button("back", 6600, 1215);

    connect(m_copall, &QPushButton::clicked, this, &over::copall_Click);
    connect(m_save, &QPushButton::clicked, this, &over::save_Click);
    connect(m_feedback, &QPushButton::clicked, this, &over::feedback_Click);
    connect(m_quit, &QPushButton::clicked, this, &over::quit_Click);
    connect(m_back, &QPushButton::clicked, this, &over::back_Click);

    Form_Load();
    CentreOnScreen(this);

    // An outcome already there when the review opens was told by the load, and is not told again.
    connect(&m_keeping, &QFutureWatcher<KeptTest>::finished, this, &over::keepingHasEnded);
    m_keeping.setFuture(m_finished.kept);
}

void over::ApplyReviewCaptions()
{
    setWindowTitle(LoadText(TextId::TestReviewTitle));
    m_copall->setText(LoadText(TextId::CopyToClipboard));
    m_save->setText(LoadText(TextId::SaveToFile));
    m_feedback->setText(FeedbackLabelText(FeedbackLabel::WindowTitle, State().LanguageOffset));
    m_quit->setText(LoadText(TextId::Quit));
    m_back->setText(LoadText(TextId::Return));
}

void over::Form_Load()
{
    ApplyReviewCaptions();
    m_reportName = m_finished.report.name;
    m_res->setPlainText(m_finished.report.text);
    if (!m_keptShown && keptEnded())
        keepingHasEnded();
    else if (m_keptShown && kept().historyNotKept)
        showHistoryNotKept(kept().historyNotKept->reason); // again, in the language of now
}

KeptTest over::kept() const
{
    return keptEnded() && m_finished.kept.resultCount() > 0 ? m_finished.kept.result() : KeptTest{};
}

void over::keepingHasEnded()
{
    if (m_keptShown)
        return;
    m_keptShown = true;
    if (const KeptTest outcome = kept(); outcome.historyNotKept)
        showHistoryNotKept(outcome.historyNotKept->reason);
    emit keepingEnded();
}

void over::showHistoryNotKept(const QString &reason)
{
    // One line under the buttons, in a window grown by that line: the candidate sees it without a box to
    // dismiss, and the report and the buttons stay where they always are.
    const QString text = LoadText(TextId::HistoryNotKept).arg(reason);
    if (!m_historyNote) {
        m_historyNote = look::PlainLabel(this, QStringLiteral("historyNote"));
        look::Place(m_historyNote, 120, 5820, 7665, 255);
        m_historyNote->show(); // the review may be on the screen already: the write ends after it shows
    }
    m_historyNote->setText(m_historyNote->fontMetrics().elidedText(text, Qt::ElideRight, m_historyNote->width()));
    m_historyNote->setToolTip(text);
    SetClientSize(this, 7905, 6135);
}

void over::copall_Click()
{
    CopyReportText(m_res);
}

void over::save_Click()
{
    SaveReportText(this, m_reportName, m_res);
}

void over::feedback_Click()
{
    // One window of feedback per review, brought forward when asked again; it closes with the review.
    if (!m_feedbackWindow) {
        // A rating is kept in the test's file, looked for when the rating is chosen: the file is written on the
        // history's thread as the review opens, and the rating waits for that write to end.
        FeedbackRatings ratings;
        ratings.keep = [ended = m_finished.ended, report = m_finished.report.text,
                        language = State().LanguageOffset](SectionKind section, std::optional<std::int8_t> rating) {
            WaitForHistoryWrites();
            const std::optional<HistoryEntry> kept = FindKeptTest(ended, report);
            if (!kept)
                return FileResult<void>(
                    Fail(FileError{FileError::Kind::Missing, FeedbackLabelText(FeedbackLabel::TestNotKept, language)}));
            FileResult<void> rated = RateKeptTest(*kept, section, rating);
            RefreshOpenPracticeHistory();
            return rated;
        };
        auto *window = new FeedbackWindow(m_finished.feedback, State().LanguageOffset, this, std::move(ratings));
        window->setReport(m_finished.report.name, m_finished.report.text);
        m_feedbackWindow = window;
    }
    m_feedbackWindow->show();
    m_feedbackWindow->raise();
    m_feedbackWindow->activateWindow();
}

void over::back_Click()
{
    CloseDataFiles();
    ShowScreen(Screen::Form1);
    close();
}

void over::quit_Click()
{
    // Ends the program without closing any window: nothing more is written, and the end waits for the test's own
    // keeping in the history when it has not ended yet (StartHistoryWrite).
    QCoreApplication::exit(0);
}

} // namespace ixo
