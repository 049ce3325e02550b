/*
 * Builds the progress window, which is a grid of four lists and two date boxes above a
 * ProgressChart, and turns what they show into a ProgressChoice for the rules. Any change of a
 * list or a date calls redraw. redraw reads the choice, asks SeriesOf for the series of the held
 * samples, and hands that series to the chart together with the line of counts and the measure's
 * least axis top. setLanguage refills the lists in place, so that the indices choice() reads
 * survive a change of language. setSamples swaps the data and redraws with the same choices.
 */
#include "ui/review/progress_window.h"

#include "app/clock.h"
#include "data/text_table.h"
#include "ui/review/progress_chart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ixo {

namespace {

// The measures in the order of ProgressMeasure.
const TextId MeasureTexts[ProgressMeasureCount] = {
    TextId::ProgressWords, TextId::ProgressMinutesUsed, TextId::ProgressWordsPerMinute,
    TextId::ProgressMtld,  TextId::ProgressSpelling,    TextId::ProgressSelfRating,
};

// Fills a list with `texts`, the current choice kept.
void setItems(QComboBox *box, const QStringList &texts)
{
    // The blocker stops clear and addItems from firing currentIndexChanged, so redraw never sees
    // the emptied list's index of -1 and runs only once, when the caller asks for it.
    const QSignalBlocker blocker(box);
    // An empty list has index -1, and taking at least 0 makes the first fill select the first
    // item. For example, the measure list starts empty, so the first fill shows the first measure.
    const int current = std::max(box->currentIndex(), 0);
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(current);
}

} // namespace

ProgressWindow::ProgressWindow(const QList<ProgressSample> &samples, int languageOffset, QWidget *parent)
    : QWidget(parent, Qt::Window), m_samples(samples), m_language(languageOffset)
{
    setObjectName(QStringLiteral("progress"));
    auto *layout = new QVBoxLayout(this);
    auto *choices = new QGridLayout;
    layout->addLayout(choices);

    // Every list calls redraw on any change of choice. The lists are made before the chart, which
    // is why redraw returns early while m_chart is still null.
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(box, &QComboBox::currentIndexChanged, this, &ProgressWindow::redraw);
        return box;
    };
    // Labels are appended in the order they are made. setLanguage gives them their texts by that
    // position, so the grid below must keep making them in the order of its label array.
    auto label = [this](QWidget *buddy) {
        auto *l = new QLabel(this);
        l->setBuddy(buddy);
        m_labels.append(l);
        return l;
    };
    m_measure = combo("measure");
    m_section = combo("section");
    m_format = combo("format");
    m_dates = combo("dates");
    auto dateEdit = [this](const char *name) {
        auto *edit = new QDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        connect(edit, &QDateEdit::dateChanged, this, &ProgressWindow::redraw);
        return edit;
    };
    const QDate today = CurrentDateTime().date();
    m_from = dateEdit("from");
    m_to = dateEdit("to");
    {
        // Blocked so that setting the default span does not call redraw before the chart exists.
        // The span is the 29 days before today plus today itself, 30 days in all.
        const QSignalBlocker a(m_from), b(m_to);
        m_from->setDate(today.addDays(-29));
        m_to->setDate(today);
    }

    choices->addWidget(label(m_measure), 0, 0);
    choices->addWidget(m_measure, 0, 1);
    choices->addWidget(label(m_section), 0, 2);
    choices->addWidget(m_section, 0, 3);
    choices->addWidget(label(m_format), 0, 4);
    choices->addWidget(m_format, 0, 5);
    choices->addWidget(label(m_dates), 1, 0);
    choices->addWidget(m_dates, 1, 1);
    choices->addWidget(label(m_from), 1, 2);
    choices->addWidget(m_from, 1, 3);
    choices->addWidget(label(m_to), 1, 4);
    choices->addWidget(m_to, 1, 5);
    choices->setColumnStretch(6, 1);

    m_chart = new ProgressChart(this);
    layout->addWidget(m_chart, 1);
    resize(760, 460);
    // setLanguage fills the lists and draws the first chart; until it runs, every list is empty.
    setLanguage(languageOffset);
}

void ProgressWindow::setLanguage(int languageOffset)
{
    m_language = languageOffset;
    auto text = [this](TextId id) { return TextIn(id, m_language); };
    setWindowTitle(text(TextId::ProgressButton));
    QStringList measures;
    for (const TextId id : MeasureTexts)
        measures.append(text(id));
    setItems(m_measure, measures);
    setItems(m_section, {QStringLiteral("ISSUE"), QStringLiteral("ARGUMENT")});
    setItems(m_format, {text(TextId::AllFormats), text(TextId::FormatClassicShort), text(TextId::Format2011Short),
                        text(TextId::FormatTodayShort)});
    // Every date at first: a new history shows all it holds.
    if (m_dates->count() == 0) {
        // Four placeholder items let the index be set to AllDates before any text is known, and
        // setItems then keeps that index. Only the first call finds the list empty, so later
        // changes of language keep the candidate's choice of dates.
        const QSignalBlocker blocker(m_dates);
        m_dates->addItems({QString(), QString(), QString(), QString()});
        m_dates->setCurrentIndex(AllDates);
    }
    setItems(m_dates,
             {text(TextId::Last30Days), text(TextId::Last90Days), text(TextId::AllDates), text(TextId::DatesChosen)});
    const TextId labels[] = {TextId::ProgressMeasureLabel, TextId::ProgressSectionLabel, TextId::ProgressFormatLabel,
                             TextId::ProgressDatesLabel,   TextId::ProgressFrom,         TextId::ProgressTo};
    // m_labels holds the six labels made in the constructor, in the same order as this array.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(text(labels[i]));
    redraw();
}

void ProgressWindow::setSamples(const QList<ProgressSample> &samples)
{
    m_samples = samples;
    redraw();
}

ProgressChoice ProgressWindow::choice() const
{
    ProgressChoice choice;
    // No choice (-1) reads as the first measure. The index is cast straight to ProgressMeasure, so
    // the order of the list, set by MeasureTexts, must match that enum.
    choice.measure = static_cast<ProgressMeasure>(std::max(m_measure->currentIndex(), 0));
    // Index 1 is ARGUMENT; any other index, none included, reads as ISSUE.
    choice.section = m_section->currentIndex() == 1 ? SectionKind::Argument : SectionKind::Issue;
    // Index 0, all formats, leaves choice.format as ProgressChoice sets it.
    switch (m_format->currentIndex()) {
    case 1:
        choice.format = TestFormat::Classic;
        break;
    case 2:
        choice.format = TestFormat::From2011;
        break;
    case 3:
        choice.format = TestFormat::Today;
        break;
    default:
        break;
    }
    const QDate today = CurrentDateTime().date();
    // AllDates leaves the choice's dates as constructed. The chart falls back to the points' own
    // days when it is given no dates.
    switch (m_dates->currentIndex()) {
    case Last30Days:
        ChooseLastDays(choice, today, 30);
        break;
    case Last90Days:
        ChooseLastDays(choice, today, 90);
        break;
    case DatesChosen:
        ChooseDates(choice, m_from->date(), m_to->date());
        break;
    default:
        break;
    }
    return choice;
}

void ProgressWindow::redraw()
{
    if (!m_chart)
        return;
    // The dates can be typed only when they are what is chosen.
    const bool chosen = m_dates->currentIndex() == DatesChosen;
    m_from->setEnabled(chosen);
    m_to->setEnabled(chosen);
    // The dates are read fresh each time, so Last30Days and Last90Days follow the clock on every
    // redraw.
    const ProgressChoice now = choice();
    const ProgressSeries series = SeriesOf(m_samples, now);
    // The note of tests left out is appended only when some were not recorded; otherwise the line
    // holds the count of points drawn alone.
    QString counts = TextIn(TextId::TestsDrawn, m_language).arg(series.points.size());
    if (series.notRecorded > 0)
        counts += QStringLiteral("      ") + TextIn(TextId::TestsNotRecorded, m_language).arg(series.notRecorded);
    // The axis caption is the list's current text, so it follows the language.
    m_chart->setSeries(series, m_measure->currentText(), LeastAxisTop(now.measure), counts,
                       TextIn(TextId::NothingToDraw, m_language), now.from, now.until);
}

} // namespace ixo
