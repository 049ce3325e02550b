/*
 * Builds the feedback window: one tab for each section, each a scroll area around a page that
 * SectionPage lays out, with the heading across the top, the measures and spelling in a left
 * column, and the pace chart with its findings in a right one. Every label gets an object name for
 * its role, and the "Name" and "Meaning" suffixes on those names are what sectionText reads back,
 * in the order the labels were made, to give the plain text used by Ctrl+C and the PDF. Tab
 * indexes match the indexes of feedback.sections, and the rating row, the text and the PDF all
 * rely on that. A chosen rating is stored in the window only after ratings.keep succeeds. The PDF
 * button shows only after setReport is given a non-empty name.
 */
#include "ui/review/feedback_window.h"

#include "data/line_breaks.h"
#include "data/text_table.h"
#include "rules/feedback/feedback_texts.h"
#include "ui/review/pace_chart.h"
#include "ui/review/report_actions.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace ixo {

namespace {

// The object names of the measures' values and meanings ("<key>" and "<key>Meaning"), in the order of Measure.
const char *const MeasureKeys[MeasureCount] = {
    "words",         "paragraphs", "sentences", "sentenceLength", "longestSentence", "mtld",          "longWords",
    "repeatedWords", "spelling",   "firstWord", "fastestMinutes", "pauses",          "revisionAtEnd",
};

// Always one digit after the point: 12.345 gives "12.3", and a long-word share of 0.184, times
// 100, gives "18.4".
QString decimal(double value)
{
    return QString::number(value, 'f', 1);
}

// Plain text, so the words of an essay (a longest sentence, a repeated word) are never read as
// markup. The object name is what sectionText uses to join or skip the label.
QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The same as label() but bold; used for measure names and headings, so the "Name" suffix on a
// measure's heading still marks it for sectionText.
QLabel *heading(QWidget *parent, const QString &name, const QString &text)
{
    QLabel *l = label(parent, name, text);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    return l;
}

// One section's page: its rows of measures, its unknown words and its pace.
class SectionPage final
{
public:
    // The page's heading and notes run across it; the measures of the text and of the pace stand in two columns
    // under them, so that the chart is seen with the figures.
    SectionPage(QWidget *page, int languageOffset) : m_page(page), m_language(languageOffset)
    {
        // Rows added before the first column() call go to the page's top layout and run across the
        // page.
        m_layout = m_top = new QVBoxLayout(page);
    }

    // The next rows go to the left column (0) or the right one (1).
    void column(int which)
    {
        // Both columns are made on the first call, each with stretch 1 so they share the width
        // equally, and the row of columns takes the page's spare height.
        if (!m_columns) {
            m_columns = new QHBoxLayout;
            m_columns->setSpacing(24);
            m_top->addLayout(m_columns, 1);
            for (QVBoxLayout *&c : m_column) {
                c = new QVBoxLayout;
                m_columns->addLayout(c, 1);
            }
        }
        // Dropping the grid makes the next measure start a new grid in this column instead of
        // adding rows to the other column's grid.
        m_layout = m_column[which];
        m_grid = nullptr;
    }

    QString text(FeedbackLabel l) const { return FeedbackLabelText(l, m_language); }

    void add(QWidget *w) { m_layout->addWidget(w); }

    // A row of a measure: its name, its value and its meaning in one line under them.
    void measure(Measure m, const QString &value)
    {
        // The grid is made on first use; after endMeasures or column() the next measure starts a
        // new grid below whatever was added in between.
        if (!m_grid) {
            m_grid = new QGridLayout;
            m_grid->setColumnStretch(1, 1);
            m_grid->setVerticalSpacing(2);
            m_layout->addLayout(m_grid);
        }
        // The enum value indexes MeasureKeys, so that table must stay in Measure's order.
        const QString key = QLatin1String(MeasureKeys[static_cast<int>(m)]);
        // Each measure takes two rows plus a 6-pixel gap row. Setting the gap row's minimum height
        // also counts that row, so a first measure fills rows 0 and 1 with row 2 as its gap, and
        // the next starts at row 3.
        const int row = m_grid->rowCount();
        // The name, the value and the meaning are created in this order, so sectionText reads
        // "name: value" and then skips the meaning.
        m_grid->addWidget(heading(m_page, key + QStringLiteral("Name"), MeasureName(m, m_language)), row, 0,
                          Qt::AlignTop);
        m_grid->addWidget(label(m_page, key, value), row, 1);
        QLabel *meaning = label(m_page, key + QStringLiteral("Meaning"), MeasureMeaning(m, m_language));
        meaning->setStyleSheet(QStringLiteral("color: #555555"));
        m_grid->addWidget(meaning, row + 1, 1);
        m_grid->setRowMinimumHeight(row + 2, 6);
    }
    // Lets widgets added next (the unknown words, the chart) sit below the finished grid.
    void endMeasures() { m_grid = nullptr; }

    // A page that never got columns (a section not written) stretches its top layout, and a page
    // with columns stretches each column, so the rows stay at the top either way.
    void finish()
    {
        if (!m_columns)
            m_top->addStretch(1);
        for (QVBoxLayout *c : m_column) {
            if (c)
                c->addStretch(1);
        }
    }

private:
    // The parent of every label, which is how sectionText finds them as its direct children.
    QWidget *m_page;
    int m_language;
    // The page's own layout; the heading, the outcome note and the row of columns go here.
    QVBoxLayout *m_top;
    // Where add() and new grids go: the top layout until column() switches it.
    QVBoxLayout *m_layout;
    QHBoxLayout *m_columns = nullptr;
    // The left and right columns, both null until the first column() call.
    QVBoxLayout *m_column[2] = {nullptr, nullptr};
    // The grid measures are being added to; null when the next measure must start a new one.
    QGridLayout *m_grid = nullptr;
};

// Gives each tally as the word and its count, comma-separated: {the 5, very 3} gives "the 5, very
// 3". An empty list gives an empty string, so callers show the "none" text for it instead.
QString tallies(const QList<WordTally> &list)
{
    QStringList items;
    for (const WordTally &t : list)
        items.append(QStringLiteral("%1 %2").arg(t.word).arg(t.count));
    return items.join(QStringLiteral(", "));
}

// Builds the page for one section. All its labels are direct children of the page in reading
// order, since sectionText and the PDF read that order.
QWidget *sectionPage(const SectionFeedback &section, const QString &dictionaryPath, int language)
{
    auto *page = new QWidget;
    page->setObjectName(section.section == SectionKind::Issue ? QStringLiteral("issue") : QStringLiteral("argument"));
    SectionPage p(page, language);
    // A section without a topic (skipped, or never reached) is named without one.
    const bool issue = section.section == SectionKind::Issue;
    // Only a topic number above zero goes into the heading; otherwise the section is named as its
    // tab is.
    p.add(
        heading(page, QStringLiteral("heading"),
                section.topicNo > 0
                    ? p.text(issue ? FeedbackLabel::IssueSection : FeedbackLabel::ArgumentSection).arg(section.topicNo)
                    : p.text(issue ? FeedbackLabel::IssueTab : FeedbackLabel::ArgumentTab)));
    // Every outcome other than Written gets the heading and a single line: Skipped and NotFound
    // have their own texts, and anything else is told as not written.
    if (section.outcome != SectionOutcome::Written) {
        p.add(label(page, QStringLiteral("outcome"),
                    p.text(section.outcome == SectionOutcome::Skipped    ? FeedbackLabel::SectionSkipped
                           : section.outcome == SectionOutcome::NotFound ? FeedbackLabel::SectionNotFound
                                                                         : FeedbackLabel::SectionNotWritten)));
        p.finish();
        return page;
    }

    const EssayFeedback &f = section.feedback;
    const EssayMeasures &m = f.measures;
    p.column(0);
    // The same "none" text stands for every measure that has nothing to show.
    const QString none = p.text(FeedbackLabel::NoneValue);
    p.measure(Measure::Words, QString::number(f.words));
    p.measure(Measure::Paragraphs, QString::number(m.paragraphs));
    p.measure(Measure::Sentences, QString::number(m.sentences.count));
    p.measure(Measure::SentenceLength, p.text(FeedbackLabel::SentenceLengthValue)
                                           .arg(decimal(m.sentences.meanWords), decimal(m.sentences.spreadWords)));
    // The longest sentence is only shown when there is at least one sentence; with none, the
    // "none" text is shown.
    p.measure(
        Measure::LongestSentence,
        m.sentences.count
            ? p.text(FeedbackLabel::LongestValue).arg(QString::number(m.sentences.longestWords), m.sentences.longest)
            : none);
    // With no MTLD value, a note in the measure's place says it is not given.
    p.measure(Measure::Mtld, m.mtld ? decimal(*m.mtld) : FeedbackNoteText(FeedbackNote::MtldNotGiven, language));
    p.measure(Measure::LongWords,
              p.text(FeedbackLabel::LongWordsValue)
                  .arg(QString::number(m.longWords), QString::number(m.lexicalWords), decimal(100 * m.longWordShare)));
    p.measure(Measure::RepeatedWords, m.repeated.isEmpty() ? none : tallies(m.repeated));

    // Spelling: the count and the rate, then the words; where the dictionary is missing, one line says so.
    const SpellingMeasures &s = f.spelling;
    // The count and the rate per 100 words, or the dictionary's path in the note saying it is
    // missing.
    if (s.available)
        p.measure(Measure::Spelling,
                  p.text(FeedbackLabel::SpellingValue).arg(QString::number(s.unknownCount), decimal(s.per100Words)));
    else
        p.measure(Measure::Spelling, FeedbackNoteText(FeedbackNote::SpellingUnavailable, language).arg(dictionaryPath));
    // Ends the grid so the unknown-words heading and list follow it in the left column.
    p.endMeasures();
    if (s.available) {
        p.add(heading(page, QStringLiteral("unknownWordsHeading"), p.text(FeedbackLabel::UnknownWordsHeading)));
        p.add(label(page, QStringLiteral("unknownWords"),
                    s.unknown.isEmpty() ? p.text(FeedbackLabel::NoUnknownWords) : tallies(s.unknown)));
        // The note on other scripts appears only when at least one such word was left unchecked.
        if (s.otherScriptWords > 0)
            p.add(label(page, QStringLiteral("otherScripts"),
                        FeedbackNoteText(FeedbackNote::OtherScriptsNotChecked, language).arg(s.otherScriptWords)));
    }

    // The pace: the chart, then its four findings.
    p.column(1);
    p.add(heading(page, QStringLiteral("paceHeading"), p.text(FeedbackLabel::PaceHeading)));
    // The chart needs both the section's pace record and the computed summary, so if either is
    // missing, the page shows only the note.
    if (!f.pace || !section.pace) {
        p.add(
            label(page, QStringLiteral("paceNotRecorded"), FeedbackNoteText(FeedbackNote::PaceNotRecorded, language)));
        p.finish();
        return page;
    }
    const PaceSummary &pace = *f.pace;
    // A limit of 0 or less reads as unlimited. 30 minutes goes through as 1800 seconds and shows
    // as "30:00".
    const QString limit = pace.limitMinutes > 0 ? FeedbackClockText(std::int32_t(pace.limitMinutes) * 60)
                                                : p.text(FeedbackLabel::Unlimited);
    p.add(label(page, QStringLiteral("paceCaption"), p.text(FeedbackLabel::ChartCaption).arg(limit)));
    p.add(new PaceChart(*section.pace, pace, language, page));
    p.measure(Measure::FirstWord, pace.firstWordBy
                                      ? p.text(FeedbackLabel::FirstWordValue).arg(FeedbackClockText(*pace.firstWordBy))
                                      : none);
    QStringList fastest;
    // Fastest minute m covers m*60 to (m+1)*60 seconds, with the end capped at the time used. So
    // minute 29 with 1750 seconds used reads from "29:00" to "29:10".
    for (const std::int32_t minute : pace.fastestMinutes)
        fastest.append(p.text(FeedbackLabel::FastestValue)
                           .arg(FeedbackClockText(minute * 60),
                                FeedbackClockText(std::min((minute + 1) * 60, pace.secondsUsed)),
                                QString::number(pace.fastestWords)));
    p.measure(Measure::FastestMinutes, fastest.isEmpty() ? none : fastest.join(QStringLiteral("; ")));
    QStringList pauses;
    // Each pause is told by its length and then by the clock time it began.
    for (const PacePause &pause : pace.pauses)
        pauses.append(
            p.text(FeedbackLabel::PauseValue).arg(FeedbackClockText(pause.seconds), FeedbackClockText(pause.from)));
    p.measure(Measure::Pauses, pauses.isEmpty() ? none : pauses.join(QStringLiteral("; ")));
    // Revision at the end is told only when it took more than zero seconds.
    p.measure(Measure::RevisionAtEnd, pace.revisionSeconds > 0 ? p.text(FeedbackLabel::RevisionValue)
                                                                     .arg(FeedbackClockText(pace.revisionSeconds))
                                                                     .arg(pace.wordsRemovedAtEnd)
                                                               : none);
    p.finish();
    return page;
}

} // namespace

// Minutes are not turned into hours: 725 gives "12:05" and 3725 gives "62:05".
QString FeedbackClockText(std::int32_t seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

FeedbackWindow::FeedbackWindow(const TestFeedback &feedback, int languageOffset, QWidget *parent,
                               FeedbackRatings ratings)
    : QWidget(parent, Qt::Window), m_feedback(feedback), m_language(languageOffset), m_ratings(std::move(ratings))
{
    setObjectName(QStringLiteral("feedback"));
    // The window deletes itself when closed, so a holder must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FeedbackLabelText(FeedbackLabel::WindowTitle, languageOffset));
    auto *layout = new QVBoxLayout(this);
    m_notAScore = heading(this, QStringLiteral("notAScore"), FeedbackNoteText(FeedbackNote::NotAScore, languageOffset));
    layout->addWidget(m_notAScore);
    auto *tabs = m_tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("sections"));
    // Tabs are added in the order of feedback.sections. A resizable scroll area lets a long page
    // scroll while it still fits the window's width.
    for (const SectionFeedback &section : feedback.sections) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        QWidget *page = sectionPage(section, feedback.dictionaryPath, languageOffset);
        scroll->setWidget(page);
        tabs->addTab(scroll, FeedbackLabelText(section.section == SectionKind::Issue ? FeedbackLabel::IssueTab
                                                                                     : FeedbackLabel::ArgumentTab,
                                               languageOffset));
    }
    // The first section with an essay is shown first.
    for (qsizetype i = 0; i < feedback.sections.size(); ++i) {
        // With no written section, the first tab added stays current.
        if (feedback.sections.at(i).outcome == SectionOutcome::Written) {
            tabs->setCurrentIndex(int(i));
            break;
        }
    }
    layout->addWidget(tabs, 1);

    // The candidate's rating of the essay of the tab shown, under the tabs.
    m_rating = new QWidget(this);
    m_rating->setObjectName(QStringLiteral("rating"));
    auto *rating = new QGridLayout(m_rating);
    rating->setContentsMargins(0, 0, 0, 0);
    // Alt and the caption's letter reach the choice, where a number typed picks the rating ("4.5").
    auto *caption = new QLabel(FeedbackLabelText(FeedbackLabel::RatingCaption, languageOffset), m_rating);
    caption->setObjectName(QStringLiteral("ratingCaption"));
    caption->setWordWrap(true);
    rating->addWidget(caption, 0, 0);
    m_ratingChoice = new QComboBox(m_rating);
    m_ratingChoice->setObjectName(QStringLiteral("ratingChoice"));
    // Setting the combo box as the caption's buddy is what lets Alt and the caption's letter reach
    // it.
    caption->setBuddy(m_ratingChoice);
    // "Not rated" carries -1, and each item after it carries its half points: half 7 shows "3.5"
    // and half 8 shows "4".
    m_ratingChoice->addItem(FeedbackLabelText(FeedbackLabel::NotRated, languageOffset), -1);
    for (int half = 0; half <= MostRatingHalfPoints; ++half)
        m_ratingChoice->addItem(half % 2 == 0 ? QString::number(half / 2) : QStringLiteral("%1.5").arg(half / 2), half);
    rating->addWidget(m_ratingChoice, 0, 1);
    m_ratingNote = label(m_rating, QStringLiteral("ratingNote"), {});
    rating->addWidget(m_ratingNote, 0, 2);
    rating->setColumnStretch(2, 1);
    QStringList levels;
    // The levels are listed highest first, one per line.
    for (int level = RatingLevels - 1; level >= 0; --level)
        levels << RatingLevelText(level, languageOffset);
    rating->addWidget(label(m_rating, QStringLiteral("ratingLevels"), levels.join(QLatin1Char('\n'))), 1, 0, 1, 3);
    layout->addWidget(m_rating);
    // activated fires only on the candidate's own choice, so the programmatic setCurrentIndex in
    // showRating never calls rate.
    connect(tabs, &QTabWidget::currentChanged, this, &FeedbackWindow::showRating);
    connect(m_ratingChoice, &QComboBox::activated, this, &FeedbackWindow::rate);
    // Called once here for the tab made current before these connections existed.
    showRating();
    // Save as PDF, once there is a report to save with the feedback.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pdf = new QPushButton(TextIn(TextId::SaveAsPdf, languageOffset), this);
    m_pdf->setObjectName(QStringLiteral("pdf"));
    // Kept hidden until setReport gives a report name.
    m_pdf->hide();
    connect(m_pdf, &QPushButton::clicked, this, &FeedbackWindow::pdf_Click);
    buttons->addWidget(m_pdf);
    layout->addLayout(buttons);
    // Room for the two columns and the chart, within the screen.
    QSize size(1000, 820);
    // The size is kept within 90% of the available area of the screen the window is on, when one
    // is known.
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(size);

    auto *copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(shownSectionText()); });
    addAction(copy);
}

void FeedbackWindow::showRating()
{
    // Only a written essay is rated, and only where the rating can be kept.
    const int index = m_tabs->currentIndex();
    // The row is hidden when ratings cannot be kept, when no tab is current, or when the shown
    // section has no written essay.
    const bool rated = m_ratings.keep && index >= 0 && index < m_feedback.sections.size() &&
                       m_feedback.sections.at(index).outcome == SectionOutcome::Written;
    m_rating->setVisible(rated);
    if (!rated)
        return;
    const std::optional<std::int8_t> &kept =
        m_feedback.sections.at(index).section == SectionKind::Issue ? m_ratings.issue : m_ratings.argument;
    const QSignalBlocker blocker(m_ratingChoice);
    // No kept rating selects "Not rated". A kept value outside 0..MostRatingHalfPoints finds no
    // item and leaves the choice empty.
    m_ratingChoice->setCurrentIndex(m_ratingChoice->findData(kept ? int(*kept) : -1));
    // A note from another tab's rating does not carry over.
    m_ratingNote->clear();
}

void FeedbackWindow::rate(int choice)
{
    const int index = m_tabs->currentIndex();
    if (!m_ratings.keep || index < 0 || index >= m_feedback.sections.size())
        return;
    const SectionKind section = m_feedback.sections.at(index).section;
    // The item's data, not its index, gives the half points; -1 means the rating is taken away.
    const int half = m_ratingChoice->itemData(choice).toInt();
    const std::optional<std::int8_t> rating = half < 0 ? std::nullopt : std::optional(std::int8_t(half));
    // keep is called before the held rating changes. On failure, showRating puts back the choice
    // of the rating kept before, and only then is the reason shown, since showRating clears the
    // note.
    if (const FileResult<void> kept = m_ratings.keep(section, rating); !kept.ok()) {
        // The rating kept before stays, and shows.
        showRating();
        m_ratingNote->setText(FeedbackLabelText(FeedbackLabel::RatingNotKept, m_language).arg(kept.error().reason));
        return;
    }
    (section == SectionKind::Issue ? m_ratings.issue : m_ratings.argument) = rating;
    m_ratingNote->setText(FeedbackLabelText(FeedbackLabel::RatingKept, m_language));
}

QString FeedbackWindow::shownSectionText() const
{
    // The current tab's text, led by the not-a-score line.
    return m_notAScore->text() + QLatin1Char('\n') + sectionText(m_tabs->currentIndex());
}

QString FeedbackWindow::sectionText(int tab) const
{
    // Any tab whose widget is not a scroll area gives an empty text.
    const auto *scroll = qobject_cast<const QScrollArea *>(m_tabs->widget(tab));
    QString text;
    if (!scroll)
        return text;
    // The labels in the order they were made: a measure's name, its value and its meaning, or a heading or a note.
    for (const QLabel *l : scroll->widget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QString name = l->objectName();
        // A name ending in "Name" is followed on the same line by its value; every other label
        // takes its own line.
        if (name.endsWith(QLatin1String("Meaning")))
            continue;
        if (name.endsWith(QLatin1String("Name")))
            text += l->text() + QStringLiteral(": ");
        else
            text += l->text() + QLatin1Char('\n');
    }
    return text;
}

void FeedbackWindow::setReport(const QString &name, const QString &text)
{
    m_reportName = name;
    // The report's line breaks are turned into "\n", which pdfBytes splits on.
    m_reportText = WithLineBreaks(text, u"\n");
    // An empty name hides the button again.
    m_pdf->setVisible(!name.isEmpty());
}

QByteArray FeedbackWindow::pdfBytes() const
{
    QTextDocument document;
    document.setDefaultFont(font());
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat block;
    QTextBlockFormat spaced;
    spaced.setTopMargin(12);
    bool first = true;
    // The first paragraph goes into the block the empty document already has, so the PDF does not
    // open with a blank line. Each later paragraph is a new block.
    auto paragraph = [&](const QString &text, const QTextCharFormat &format, const QTextBlockFormat &place) {
        if (first)
            cursor.setBlockFormat(place);
        else
            cursor.insertBlock(place, format);
        first = false;
        cursor.insertText(text, format);
    };

    paragraph(windowTitle() + QStringLiteral(" \u2014 ") + m_reportName, bold, block);
    paragraph(m_notAScore->text(), plain, block);
    const QStringList reportLines = m_reportText.split(QLatin1Char('\n'));
    // split always gives at least one item, even for an empty report, so a first line always
    // exists to take the spacing above.
    paragraph(reportLines.constFirst(), plain, spaced);
    for (qsizetype i = 1; i < reportLines.size(); ++i)
        paragraph(reportLines.at(i), plain, block);

    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        // Empty lines are dropped, and the section's first line, its heading, is printed in bold.
        QStringList lines = sectionText(tab).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.isEmpty())
            continue;
        paragraph(lines.takeFirst(), bold, spaced);
        for (const QString &line : lines)
            paragraph(line, plain, block);
        // The pace chart drawn afresh at twice its size, so that it prints sharp.
        const SectionFeedback &section = m_feedback.sections.at(tab);
        // Only the sections whose page shows a chart get one in the PDF.
        if (section.outcome != SectionOutcome::Written || !section.pace || !section.feedback.pace)
            continue;
        PaceChart chart(*section.pace, *section.feedback.pace, m_language);
        chart.setFont(font());
        chart.resize(chart.sizeHint());
        // The image is made at twice the chart's pixel size with a device pixel ratio of 2, so the
        // chart paints in its usual coordinates. A 600×300 chart gives a 1200×600 image, printed
        // at 600×300.
        QImage image(chart.size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        chart.render(&image);
        // The resource name is different for each tab ("pace:0", "pace:1"), so no chart replaces
        // another.
        const QUrl name(QStringLiteral("pace:%1").arg(tab));
        document.addResource(QTextDocument::ImageResource, name, image);
        QTextImageFormat picture;
        picture.setName(name.toString());
        picture.setWidth(chart.width());
        picture.setHeight(chart.height());
        // An empty spaced paragraph holds the image, with the gap above it.
        paragraph({}, plain, spaced);
        cursor.insertImage(picture);
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer sends the PDF into the memory buffer; document.print lays the document out on A4
    // pages with 15 mm margins.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(m_reportName);
    writer.setCreator(QStringLiteral("Ixoran"));
    document.print(&writer);
    buffer.close();
    return buffer.data();
}

void FeedbackWindow::pdf_Click()
{
    // Saved as the report's name with ".pdf" added, with the PDF bytes built fresh on each click.
    SaveInReviewFolder(this, m_reportName + QStringLiteral(".pdf"), pdfBytes());
}

} // namespace ixo
