#include "ui/review/practice_history.h"

#include "app/clock.h"
#include "app/progress.h"
#include "app/test_feedback.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "rules/clock_text.h"
#include "rules/feedback/feedback_texts.h"
#include "rules/history_summary.h"
#include "rules/report_name.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plain_text_box.h"
#include "ui/review/feedback_window.h"
#include "ui/review/progress_window.h"
#include "ui/review/report_actions.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace ixo {

namespace {

const QString Ixo = QStringLiteral("IXO");

// The one Practice History, while it exists.
QPointer<PracticeHistory> openWindow;
const QString Dash = QStringLiteral("-");

QString endedText(const PracticeHeader &header)
{
    // Every test on this computer's clock, in one form for every language: the rows go by the moment each test
    // ended, and so do the times they show, wherever the clock stood when a test was kept. Read from the system's
    // clock rules directly: Qt's conversion and formatting took a third of the opening of a long history.
    const time_t moment = static_cast<time_t>(header.ended.toSecsSinceEpoch());
    struct tm local = {};
    if (!::localtime_r(&moment, &local))
        return header.ended.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return QString::fromLatin1(text);
}

// Why an entry cannot be shown, in the current language.
QString problemText(const HistoryEntry &entry)
{
    switch (entry.problem) {
    case HistoryProblem::None:
        return {};
    case HistoryProblem::NotAReport:
        return LoadText(TextId::NotAReport);
    case HistoryProblem::NewerFormat:
        return LoadText(TextId::NewerFormat);
    case HistoryProblem::Folder:
        return LoadText(TextId::FolderNotAReport);
    case HistoryProblem::Link:
        return LoadText(TextId::LinkNotFollowed);
    case HistoryProblem::TooLarge:
        return LoadText(TextId::TooLarge);
    case HistoryProblem::CannotRead:
        return LoadText(TextId::CannotRead).arg(entry.reason);
    }
    return {};
}

QString formatText(TestFormat format)
{
    switch (format) {
    case TestFormat::Today:
        return LoadText(TextId::FormatColumnToday);
    case TestFormat::From2011:
        return LoadText(TextId::FormatColumn2011);
    case TestFormat::Classic:
        break;
    }
    return LoadText(TextId::FormatColumnClassic);
}

// A rating in half points as a number of points: "4.5", "3".
QString ratingText(std::int8_t halfPoints)
{
    return halfPoints % 2 == 0 ? QString::number(halfPoints / 2) : QStringLiteral("%1.5").arg(halfPoints / 2);
}

// The ratings of the sections taken, in their order, "-" for one not rated; "-" alone when none is.
QString ratingsText(const PracticeHeader &header)
{
    if (!header.issue.ratingHalfPoints && !header.argument.ratingHalfPoints)
        return Dash;
    QStringList ratings;
    for (const PracticeSection *section : {&header.issue, &header.argument})
        if (section->taken())
            ratings << (section->ratingHalfPoints ? ratingText(*section->ratingHalfPoints) : Dash);
    return ratings.join(QStringLiteral(" / "));
}

void setSection(QTreeWidgetItem *item, const char *word, const PracticeSection &section, int column)
{
    if (!section.taken()) {
        for (int c = column; c < column + 3; ++c)
            item->setText(c, Dash);
    } else {
        item->setText(column, QLatin1String(word) + QString::number(section.topicNo));
        item->setText(column + 1, QString::number(section.words));
        item->setText(column + 2, FormatElapsed(section.seconds));
    }
    item->setTextAlignment(column + 1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(column + 2, Qt::AlignRight | Qt::AlignVCenter);
}

void fillItem(QTreeWidgetItem *item, const HistoryEntry &entry)
{
    if (!entry.readable()) {
        // The file's own name, then that it cannot be read; the reason shows when it is selected.
        item->setText(PracticeHistory::EndedColumn,
                      entry.fileName + QStringLiteral(" \u2014 ") + LoadText(TextId::Unreadable));
        item->setToolTip(PracticeHistory::EndedColumn, entry.fileName);
        for (int c = PracticeHistory::IssueColumn; c < PracticeHistory::ColumnCount; ++c)
            item->setText(c, {});
        return;
    }
    item->setText(PracticeHistory::EndedColumn, endedText(entry.header));
    item->setText(PracticeHistory::FormatColumn, formatText(entry.header.format));
    setSection(item, "ISSUE", entry.header.issue, PracticeHistory::IssueColumn);
    setSection(item, "ARGUMENT", entry.header.argument, PracticeHistory::ArgumentColumn);
    item->setText(PracticeHistory::RatingColumn, ratingsText(entry.header));
    item->setTextAlignment(PracticeHistory::RatingColumn, Qt::AlignRight | Qt::AlignVCenter);
}

QString averageLine(const char *word, const SectionAverage &average)
{
    // Each average says how many tests it covers: a test that skipped a section is in the count above but not
    // in that section's average.
    const QString tests = QString::number(average.tests);
    if (average.tests == 0)
        return LoadText(TextId::SectionAverage).arg(QLatin1String(word), Dash, Dash, tests);
    return LoadText(TextId::SectionAverage)
        .arg(QLatin1String(word), QString::number(std::lround(average.words)),
             FormatElapsed(static_cast<std::int32_t>(std::lround(average.seconds))), tests);
}

} // namespace

PracticeHistory::PracticeHistory(QWidget *parent) : QWidget(parent, Qt::Window)
{
    SetUpFixedWindow(this, QStringLiteral("history"), 9600, 7155, TitleButtons::Minimize);
    // The spelling of a kept test's feedback needs the dictionary: opened now, it is ready when asked for.
    OpenDictionaryAhead();

    m_hlist = new QTreeWidget(this);
    m_hlist->setObjectName(QStringLiteral("hlist"));
    look::Place(m_hlist, 120, 120, 9360, 2535);
    m_hlist->setColumnCount(ColumnCount);
    m_hlist->setRootIsDecorated(false);
    m_hlist->setUniformRowHeights(true);
    m_hlist->setItemsExpandable(false);
    m_hlist->setAllColumnsShowFocus(true);
    m_hlist->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hlist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_hlist->header()->setSectionsMovable(false);
    m_hlist->header()->setStretchLastSection(false);
    // Nine columns in the width the window had with seven, so that it still stands beside a test's 640-pixel
    // screen on a screen 1,280 pixels wide or more.
    const int widths[ColumnCount] = {1875, 900, 1005, 750, 870, 1200, 750, 870, 735};
    for (int c = 0; c < ColumnCount; ++c)
        m_hlist->setColumnWidth(c, look::Px(widths[c]));
    for (const int c : {IssueWordsColumn, IssueTimeColumn, ArgumentWordsColumn, ArgumentTimeColumn, RatingColumn})
        m_hlist->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

    m_summary = look::PlainLabel(this, QStringLiteral("summary"));
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    look::Place(m_summary, 120, 2745, 6600, 690);

    m_formatChoice = new QComboBox(this);
    m_formatChoice->setObjectName(QStringLiteral("formatChoice"));
    look::Place(m_formatChoice, 6840, 2745, 2640, 315);

    m_res = new PlainTextBox(this);
    m_res->setObjectName(QStringLiteral("res"));
    m_res->setReadOnly(true);
    m_res->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_res->setFont(look::SystemFont());
    look::Place(m_res, 120, 3480, 9360, 3090);

    auto button = [this](const char *name, int left, int width) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        look::Place(b, left, 6660, width, 375);
        return b;
    };
    m_copall = button("copall", 120, 1575);
    m_save = button("save", 1800, 1575);
    m_del = button("del", 3480, 1215);
    m_progress = button("progress", 4800, 1575);
    m_csv = button("csv", 6480, 1575);
    m_feedback = button("feedback", 8160, 1320);

    connect(m_hlist, &QTreeWidget::currentItemChanged, this, &PracticeHistory::hlist_Click);
    connect(m_copall, &QPushButton::clicked, this, &PracticeHistory::copall_Click);
    connect(m_save, &QPushButton::clicked, this, &PracticeHistory::save_Click);
    connect(m_del, &QPushButton::clicked, this, &PracticeHistory::del_Click);
    connect(m_progress, &QPushButton::clicked, this, &PracticeHistory::progress_Click);
    connect(m_csv, &QPushButton::clicked, this, &PracticeHistory::csv_Click);
    connect(m_feedback, &QPushButton::clicked, this, &PracticeHistory::feedback_Click);
    connect(m_formatChoice, &QComboBox::currentIndexChanged, this, &PracticeHistory::ShowSummary);

    Form_Load();
    CentreOnScreen(this);
}

void PracticeHistory::ApplyHistoryCaptions()
{
    setWindowTitle(LoadText(TextId::PracticeHistoryTitle));
    m_copall->setText(LoadText(TextId::CopyToClipboard));
    m_save->setText(LoadText(TextId::SaveToFile));
    m_del->setText(LoadText(TextId::Delete));
    m_progress->setText(LoadText(TextId::ProgressButton));
    m_csv->setText(LoadText(TextId::ExportCsv));
    if (m_progressWindow)
        m_progressWindow->setLanguage(State().LanguageOffset);
    m_feedback->setText(FeedbackLabelText(FeedbackLabel::WindowTitle, State().LanguageOffset));
    m_hlist->setHeaderLabels({LoadText(TextId::EndedColumn), LoadText(TextId::FormatColumn), QStringLiteral("ISSUE"),
                              LoadText(TextId::WordsColumn), LoadText(TextId::TimeColumn), QStringLiteral("ARGUMENT"),
                              LoadText(TextId::WordsColumn), LoadText(TextId::TimeColumn),
                              LoadText(TextId::RatingColumn)});
    // All formats, then each: the item's data is the format, none for all. The choice stays as it was.
    const QSignalBlocker blocker(m_formatChoice);
    const int chosen = std::max(m_formatChoice->currentIndex(), 0);
    m_formatChoice->clear();
    m_formatChoice->addItem(LoadText(TextId::AllFormatsChoice), -1);
    for (const TestFormat format : {TestFormat::Classic, TestFormat::From2011, TestFormat::Today})
        m_formatChoice->addItem(formatText(format), static_cast<int>(format));
    m_formatChoice->setCurrentIndex(chosen);
}

void PracticeHistory::Form_Load()
{
    ApplyHistoryCaptions();
    m_entries = ListHistory();
    FillList({});
}

void PracticeHistory::Refresh()
{
    const int index = currentIndex();
    const QByteArray selected = index >= 0 ? m_entries.at(index).nativeName : QByteArray();
    m_entries = ListHistory();
    FillList(selected);
}

void PracticeHistory::FillList(const QByteArray &select)
{
    // The list and the report box are filled without a report read for every row change on the way.
    const QSignalBlocker blocker(m_hlist);
    m_hlist->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_entries.size());
    int selected = 0;
    for (const HistoryEntry &entry : m_entries) {
        auto *item = new QTreeWidgetItem;
        fillItem(item, entry);
        if (!select.isEmpty() && entry.nativeName == select)
            selected = static_cast<int>(items.size());
        items.append(item);
    }
    m_hlist->addTopLevelItems(items);
    for (int i = 0; i < items.size(); ++i)
        if (!m_entries.at(i).readable())
            items.at(i)->setFirstColumnSpanned(true);
    ShowSummary();
    if (!items.isEmpty())
        m_hlist->setCurrentItem(items.at(selected));
    hlist_Click();
}

void PracticeHistory::ShowSummary()
{
    RedrawProgress();
    const int format = m_formatChoice->currentData().toInt();
    const HistorySummary summary =
        SummarizeHistory(m_entries, format < 0 ? std::nullopt : std::optional(static_cast<TestFormat>(format)));
    QString first = LoadText(TextId::TestCount).arg(summary.tests);
    if (summary.unreadable > 0)
        first += QStringLiteral("      ") + LoadText(TextId::UnreadableFiles).arg(summary.unreadable);
    m_summary->setText(first + QLatin1Char('\n') + averageLine("ISSUE", summary.issue) + QLatin1Char('\n') +
                       averageLine("ARGUMENT", summary.argument));
}

int PracticeHistory::currentIndex() const
{
    QTreeWidgetItem *item = m_hlist->currentItem();
    return item ? m_hlist->indexOfTopLevelItem(item) : -1;
}

void PracticeHistory::MarkUnreadable(int index, HistoryProblem problem, const QString &reason)
{
    HistoryEntry &entry = m_entries[index];
    entry.problem = problem;
    entry.reason = reason;
    entry.header = {};
    QTreeWidgetItem *item = m_hlist->topLevelItem(index);
    fillItem(item, entry);
    item->setFirstColumnSpanned(true);
    ShowSummary();
}

void PracticeHistory::RemoveEntry(int index)
{
    m_entries.removeAt(index);
    {
        const QSignalBlocker blocker(m_hlist);
        delete m_hlist->takeTopLevelItem(index);
        // The next older test takes the place of the one removed; the one before it when it was the oldest.
        if (m_hlist->topLevelItemCount() > 0)
            m_hlist->setCurrentItem(m_hlist->topLevelItem(std::min(index, m_hlist->topLevelItemCount() - 1)));
    }
    ShowSummary();
    hlist_Click();
}

void PracticeHistory::hlist_Click()
{
    const int index = currentIndex();
    m_reportName.clear();
    if (index < 0 || index >= m_entries.size()) {
        m_res->clear();
        m_res->setPlaceholderText({});
        return;
    }
    if (m_entries.at(index).readable()) {
        // The report is read when it is shown. A file changed since the list was read shows what it holds now:
        // damage found in its report makes it unreadable here, and another header takes the row's place.
        const HistoryReport kept = ReadKeptTest(m_entries.at(index));
        if (kept.problem != HistoryProblem::None) {
            MarkUnreadable(index, kept.problem, kept.reason);
        } else {
            HistoryEntry &entry = m_entries[index];
            // What the list shows: the header without the samples of pace, which only the whole file holds.
            PracticeHeader listed = kept.header;
            for (PracticeSection *section : {&listed.issue, &listed.argument})
                if (section->pace)
                    section->pace->samples.clear();
            if (listed.ended != entry.header.ended || listed.format != entry.header.format ||
                listed.issue != entry.header.issue || listed.argument != entry.header.argument) {
                entry.header = listed;
                fillItem(m_hlist->topLevelItem(index), entry);
                ShowSummary();
            }
            const PracticeHeader &h = entry.header;
            m_reportName =
                ReviewReportName(h.ended.date(), h.issue.topicNo, h.issue.words, h.argument.topicNo, h.argument.words);
            m_res->setPlainText(kept.text);
            m_res->setPlaceholderText(LoadText(TextId::NoWords));
            return;
        }
    }
    // The reason is no part of any report: it shows in the empty box, and Save sees the box empty.
    m_res->clear();
    m_res->setPlaceholderText(problemText(m_entries.at(index)));
}

void PracticeHistory::copall_Click()
{
    // An unreadable entry has no report: the clipboard keeps what it held.
    const int index = currentIndex();
    if (index < 0 || index >= m_entries.size() || !m_entries.at(index).readable())
        return;
    CopyReportText(m_res);
}

void PracticeHistory::save_Click()
{
    SaveReportText(this, m_reportName, m_res);
}

void PracticeHistory::del_Click()
{
    const int index = currentIndex();
    if (index < 0 || index >= m_entries.size())
        return;
    const HistoryEntry &entry = m_entries.at(index);
    // A kept test is named by when it ended; any other file by its name, as a file.
    const QString question = entry.readable() ? LoadText(TextId::DeleteQuestion).arg(endedText(entry.header))
                                              : LoadText(TextId::DeleteFileQuestion).arg(entry.fileName);
    if (msg::Show(this, question, Ixo, msg::Button::Yes | msg::Button::No, msg::Icon::Question, msg::Button::No) !=
        msg::Button::Yes)
        return;
    if (const FileResult<void> deleted = DeleteHistoryEntry(entry); !deleted.ok()) {
        // Already gone (another program removed it): what the candidate asked for is done.
        if (deleted.error().kind == FileError::Kind::Missing) {
            RemoveEntry(index);
            return;
        }
        msg::Show(this, LoadText(TextId::NotDeleted).arg(entry.fileName, deleted.error().reason), Ixo, msg::Button::Ok,
                  msg::Icon::Warning);
        return;
    }
    RemoveEntry(index);
}

void PracticeHistory::RedrawProgress()
{
    if (m_progressWindow)
        m_progressWindow->setSamples(ProgressSamples(m_entries));
}

void PracticeHistory::progress_Click()
{
    if (!m_progressWindow) {
        m_progressWindow = new ProgressWindow(ProgressSamples(m_entries), State().LanguageOffset, this);
        CentreOnScreen(m_progressWindow);
    }
    m_progressWindow->show();
    m_progressWindow->raise();
    m_progressWindow->activateWindow();
}

void PracticeHistory::csv_Click()
{
    SaveInReviewFolder(this, HistoryCsvName(CurrentDateTime().date()), HistoryCsvBytes(m_entries));
}

void PracticeHistory::feedback_Click()
{
    const int index = currentIndex();
    if (index < 0 || index >= m_entries.size() || !m_entries.at(index).readable())
        return;
    // Read afresh, as when its report is shown: the file may have changed since.
    const HistoryReport kept = ReadKeptTest(m_entries.at(index));
    if (kept.problem != HistoryProblem::None) {
        MarkUnreadable(index, kept.problem, kept.reason);
        m_res->clear();
        m_res->setPlaceholderText(problemText(m_entries.at(index)));
        return;
    }
    // One feedback window at a time, of the test asked for last. Computed here as the Test Review computes its
    // own: the dictionary, opened when the window opened, is ready by now.
    if (m_feedbackWindow)
        m_feedbackWindow->close();
    FeedbackRatings ratings;
    ratings.issue = kept.header.issue.ratingHalfPoints;
    ratings.argument = kept.header.argument.ratingHalfPoints;
    ratings.keep = [entry = m_entries.at(index)](SectionKind section, std::optional<std::int8_t> rating) {
        FileResult<void> rated = RateKeptTest(entry, section, rating);
        RefreshOpenPracticeHistory(); // the list shows the rating
        return rated;
    };
    m_feedbackWindow = new FeedbackWindow(FeedbackOnKeptTest(kept, EnglishSpellChecker()), State().LanguageOffset, this,
                                          std::move(ratings));
    m_feedbackWindow->show();
    m_feedbackWindow->raise();
    m_feedbackWindow->activateWindow();
}

void OpenPracticeHistory()
{
    // One at a time; it has no owner, so it stays open when the main window closes for a test.
    if (!openWindow)
        openWindow = new PracticeHistory;
    else
        openWindow->Form_Load();
    openWindow->show();
    openWindow->setWindowState(openWindow->windowState() & ~Qt::WindowMinimized);
    openWindow->raise();
    openWindow->activateWindow();
}

void RefreshOpenPracticeHistory()
{
    if (openWindow)
        openWindow->Refresh();
}

} // namespace ixo
