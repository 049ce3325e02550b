#include "ui/review/practice_history.h"

#include "app/test_state.h"
#include "data/text_table.h"
#include "rules/clock_text.h"
#include "rules/history_summary.h"
#include "rules/report_name.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plain_text_box.h"
#include "ui/review/report_actions.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

namespace ixo {

namespace {

const QString Ixo = QStringLiteral("IXO");
const QString Dash = QStringLiteral("-");

QString endedText(const PracticeHeader &header)
{
    // The time on the clock where the test ended, in one form for every language.
    return header.ended.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The name the list and the questions give an entry: when its test ended, or the file's name.
QString entryName(const HistoryEntry &entry)
{
    return entry.readable() ? endedText(entry.header) : entry.fileName;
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

QTreeWidgetItem *listItem(const HistoryEntry &entry)
{
    auto *item = new QTreeWidgetItem;
    if (!entry.readable()) {
        // The file's own name, then that it cannot be read; the reason shows when it is selected.
        item->setText(PracticeHistory::EndedColumn,
                      entry.fileName + QStringLiteral(" \u2014 ") + LoadText(TextId::Unreadable));
        item->setToolTip(PracticeHistory::EndedColumn, entry.fileName);
        return item;
    }
    item->setText(PracticeHistory::EndedColumn, endedText(entry.header));
    setSection(item, "ISSUE", entry.header.issue, PracticeHistory::IssueColumn);
    setSection(item, "ARGUMENT", entry.header.argument, PracticeHistory::ArgumentColumn);
    return item;
}

QString averageLine(const char *word, const SectionAverage &average)
{
    if (average.tests == 0)
        return LoadText(TextId::SectionAverage).arg(QLatin1String(word), Dash, Dash);
    return LoadText(TextId::SectionAverage)
        .arg(QLatin1String(word), QString::number(std::lround(average.words)),
             FormatElapsed(static_cast<std::int32_t>(std::lround(average.seconds))));
}

} // namespace

PracticeHistory::PracticeHistory(QWidget *parent) : QWidget(parent, Qt::Window)
{
    SetUpFixedWindow(this, QStringLiteral("history"), 9600, 7155, TitleButtons::Minimize);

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
    const int widths[ColumnCount] = {2100, 1275, 900, 1050, 1500, 900, 1050};
    for (int c = 0; c < ColumnCount; ++c)
        m_hlist->setColumnWidth(c, look::Px(widths[c]));
    for (const int c : {IssueWordsColumn, IssueTimeColumn, ArgumentWordsColumn, ArgumentTimeColumn})
        m_hlist->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

    m_summary = look::PlainLabel(this, QStringLiteral("summary"));
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    look::Place(m_summary, 120, 2745, 9360, 690);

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

    connect(m_hlist, &QTreeWidget::currentItemChanged, this, &PracticeHistory::hlist_Click);
    connect(m_copall, &QPushButton::clicked, this, &PracticeHistory::copall_Click);
    connect(m_save, &QPushButton::clicked, this, &PracticeHistory::save_Click);
    connect(m_del, &QPushButton::clicked, this, &PracticeHistory::del_Click);

    Form_Load();
    CentreOnScreen(this);
}

void PracticeHistory::ApplyHistoryCaptions()
{
    setWindowTitle(LoadText(TextId::PracticeHistoryTitle));
    m_copall->setText(LoadText(TextId::CopyToClipboard));
    m_save->setText(LoadText(TextId::SaveToFile));
    m_del->setText(LoadText(TextId::Delete));
    m_hlist->setHeaderLabels({LoadText(TextId::EndedColumn), QStringLiteral("ISSUE"), LoadText(TextId::WordsColumn),
                              LoadText(TextId::TimeColumn), QStringLiteral("ARGUMENT"), LoadText(TextId::WordsColumn),
                              LoadText(TextId::TimeColumn)});
}

void PracticeHistory::Form_Load()
{
    ApplyHistoryCaptions();
    m_entries = ListHistory();
    FillList();
}

void PracticeHistory::FillList()
{
    m_hlist->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_entries.size());
    for (const HistoryEntry &entry : m_entries)
        items.append(listItem(entry));
    m_hlist->addTopLevelItems(items);
    for (int i = 0; i < items.size(); ++i)
        if (!m_entries.at(i).readable())
            items.at(i)->setFirstColumnSpanned(true);
    ShowSummary();
    if (!items.isEmpty())
        m_hlist->setCurrentItem(items.first());
    hlist_Click();
}

void PracticeHistory::ShowSummary()
{
    const HistorySummary summary = SummarizeHistory(m_entries);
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

void PracticeHistory::hlist_Click()
{
    const int index = currentIndex();
    m_reportName.clear();
    if (index < 0 || index >= m_entries.size()) {
        m_res->clear();
        m_res->setPlaceholderText({});
        return;
    }
    const HistoryEntry &entry = m_entries.at(index);
    if (!entry.readable()) {
        // The reason is no part of any report: it shows in the empty box, and Copy and Save see the box empty.
        m_res->clear();
        m_res->setPlaceholderText(problemText(entry));
        return;
    }
    const PracticeHeader &h = entry.header;
    m_reportName =
        ReviewReportName(h.ended.date(), h.issue.topicNo, h.issue.words, h.argument.topicNo, h.argument.words);
    m_res->setPlainText(entry.report());
    m_res->setPlaceholderText(LoadText(TextId::NoWords));
}

void PracticeHistory::copall_Click()
{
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
    if (msg::Show(this, LoadText(TextId::DeleteQuestion).arg(entryName(entry)), Ixo, msg::Button::Yes | msg::Button::No,
                  msg::Icon::Question, msg::Button::No) != msg::Button::Yes)
        return;
    if (const FileResult<void> deleted = DeleteHistoryEntry(entry.fileName); !deleted.ok()) {
        msg::Show(this, LoadText(TextId::NotDeleted).arg(entry.fileName, deleted.error().reason), Ixo, msg::Button::Ok,
                  msg::Icon::Warning);
        return;
    }
    m_entries.removeAt(index);
    delete m_hlist->takeTopLevelItem(index);
    ShowSummary();
    // The next older test takes the place of the one deleted; the one before it when it was the oldest.
    if (m_hlist->topLevelItemCount() > 0)
        m_hlist->setCurrentItem(m_hlist->topLevelItem(std::min(index, m_hlist->topLevelItemCount() - 1)));
    hlist_Click();
}

void OpenPracticeHistory()
{
    // One at a time; it has no owner, so it stays open when the main window closes for a test.
    static QPointer<PracticeHistory> window;
    if (!window)
        window = new PracticeHistory;
    else
        window->Form_Load();
    window->show();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace ixo
