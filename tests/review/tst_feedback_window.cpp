// The Feedback window over the feedback of a small finished test whose figures are worked out by hand: the
// measures and their meanings, the unknown words, the pace and its chart, a skipped section, a section without
// its pace, a missing dictionary, both languages; and the Test Review's button that opens it and closes it.
#include "app/test_feedback.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "rules/feedback/feedback_texts.h"
#include "test_support.h"
#include "ui/look.h"
#include "ui/review/feedback_window.h"
#include "ui/review/over.h"
#include "ui/review/pace_chart.h"
#include "widgets.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::Child;
using ixo::testing::Click;

namespace {

// Ten words in three sentences and two paragraphs; "Teh" and "recieve" are unknown to the dictionary.
const QString Essay = u"Teh cat sat. Dr. Smith saw it.\n\nWe recieve mail."_s;

// A 30-minute section ended at 5:00: nothing in the first minute, two words every 10 seconds up to 1:50, then
// nothing more.
PaceRecord pace()
{
    QList<std::int32_t> samples{0, 0, 0, 0, 0, 0, 2, 4, 6, 8, 10};
    while (samples.size() < 29)
        samples.append(10);
    return PaceRecord{30, 300, samples, 10};
}

// The test: the Issue section written with its pace, the Argument section as `argument` says.
TestFeedback feedbackOn(SpellChecker &checker, Skip skip, bool issuePace = true)
{
    TestState state;
    state.IssueTopicNo = 12;
    state.IssueEssay = Essay;
    state.IssueWords = 10;
    if (issuePace)
        state.IssuePace = pace();
    SettingsRecord settings;
    settings.setSkip(skip);
    return FeedbackOnTest(state, settings, checker);
}

QString text(QWidget *page, const QString &name)
{
    return Child<QLabel>(page, name)->text();
}

} // namespace

class FeedbackWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testing::ProgramFolderFixture>(); }
    void cleanup()
    {
        testing::CloseAllWindows();
        m_folder.reset();
    }

    void content_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("firstWord");
        QTest::addColumn<QString>("fastest");
        QTest::addColumn<QString>("revision");
        QTest::newRow("English") << 0 << "Feedback"
                                 << "2 unknown, 20.0 per 100 words"
                                 << "by 1:10"
                                 << "1:00-2:00: 10 words"
                                 << "3:10, 0 words removed";
        QTest::newRow("Chinese") << int(ChineseOffset) << "反馈"
                                 << "2 个不认识的词，每 100 词 20.0 个"
                                 << "1:10 之前"
                                 << "1:00-2:00：10 词"
                                 << "3:10，删去 0 词";
    }
    void content()
    {
        QFETCH(int, language);
        SpellChecker &dictionary = EnglishSpellChecker();
        QVERIFY2(dictionary.available(), "install hunspell-en-us (scripts/deps.sh run)");
        FeedbackWindow window(feedbackOn(dictionary, Skip::None), language);
        QTEST(window.windowTitle(), "title");
        QCOMPARE(text(&window, u"notAScore"_s), FeedbackNoteText(FeedbackNote::NotAScore, language));

        QWidget *issue = Child(&window, u"issue"_s);
        QCOMPARE(Child<QTabWidget>(&window, u"sections"_s)->currentIndex(), 0);
        QCOMPARE(text(issue, u"heading"_s), FeedbackLabelText(FeedbackLabel::IssueSection, language).arg(12));
        QCOMPARE(text(issue, u"words"_s), u"10"_s);
        QCOMPARE(text(issue, u"paragraphs"_s), u"2"_s);
        QCOMPARE(text(issue, u"sentences"_s), u"3"_s);
        QCOMPARE(text(issue, u"sentenceLength"_s),
                 FeedbackLabelText(FeedbackLabel::SentenceLengthValue, language).arg(u"3.3"_s, u"0.5"_s));
        QCOMPARE(text(issue, u"longestSentence"_s),
                 FeedbackLabelText(FeedbackLabel::LongestValue, language).arg(u"4"_s, u"Dr. Smith saw it."_s));
        QCOMPARE(text(issue, u"mtld"_s), FeedbackNoteText(FeedbackNote::MtldNotGiven, language));
        QTEST(text(issue, u"spelling"_s), "spelling");
        QCOMPARE(text(issue, u"unknownWords"_s), u"Teh 1, recieve 1"_s);
        // Every measure shows its one line of meaning beside its value.
        for (const QString &key : {u"words"_s, u"mtld"_s, u"spelling"_s, u"pauses"_s})
            QVERIFY(!text(issue, key + u"Meaning"_s).isEmpty());
        QCOMPARE(text(issue, u"wordsMeaning"_s), MeasureMeaning(Measure::Words, language));

        QTEST(text(issue, u"firstWord"_s), "firstWord");
        QTEST(text(issue, u"fastestMinutes"_s), "fastest");
        QCOMPARE(text(issue, u"pauses"_s), FeedbackLabelText(FeedbackLabel::NoneValue, language));
        QTEST(text(issue, u"revisionAtEnd"_s), "revision");

        // The Argument section was not reached.
        QWidget *argument = Child(&window, u"argument"_s);
        QCOMPARE(text(argument, u"outcome"_s), FeedbackLabelText(FeedbackLabel::SectionNotWritten, language));
        QVERIFY(!argument->findChild<QLabel *>(u"words"_s));
    }

    // What is missing is said in one line, and the rest is shown.
    void whatIsMissing()
    {
        SpellChecker missing(u"/nonexistent/en_US.aff"_s, u"/nonexistent/en_US.dic"_s);
        FeedbackWindow window(feedbackOn(missing, Skip::Argument, false), 0);
        QWidget *issue = Child(&window, u"issue"_s);
        QCOMPARE(text(issue, u"spelling"_s),
                 FeedbackNoteText(FeedbackNote::SpellingUnavailable, 0).arg(u"/nonexistent/en_US.dic"_s));
        QVERIFY(!issue->findChild<QLabel *>(u"unknownWords"_s));
        QCOMPARE(text(issue, u"words"_s), u"10"_s);
        QCOMPARE(text(issue, u"paceNotRecorded"_s), FeedbackNoteText(FeedbackNote::PaceNotRecorded, 0));
        QVERIFY(!issue->findChild<PaceChart *>());
        QCOMPARE(text(Child(&window, u"argument"_s), u"outcome"_s),
                 FeedbackLabelText(FeedbackLabel::SectionSkipped, 0));
        // A section without a topic is named without one, not as "topic 0".
        QCOMPARE(text(Child(&window, u"argument"_s), u"heading"_s), FeedbackLabelText(FeedbackLabel::ArgumentTab, 0));
    }

    // The chart spans the time limit, marks it, and draws the words where the clock and the count put them.
    void chart()
    {
        SpellChecker missing(u"/nonexistent/en_US.aff"_s, u"/nonexistent/en_US.dic"_s);
        FeedbackWindow window(feedbackOn(missing, Skip::None), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *chart = Child<PaceChart>(&window, u"paceChart"_s);
        QCOMPARE(chart->spanSeconds(), 1800);
        QCOMPARE(chart->topWords(), 10);
        const QImage image = chart->grab().toImage();
        const QRectF area = chart->plotArea();
        const qreal ratio = image.devicePixelRatio();
        auto pixel = [&](QPointF at) { return image.pixelColor((at * ratio).toPoint()); };
        // The time limit: a red dashed line at the right end.
        bool limitDrawn = false;
        for (int y = int(area.top()); y < int(area.bottom()) && !limitDrawn; ++y)
            limitDrawn = pixel(QPointF(chart->at(1800, 0).x(), y)).red() > 150 &&
                         pixel(QPointF(chart->at(1800, 0).x(), y)).green() < 80;
        QVERIFY(limitDrawn);
        // The line reaches the top at 1:50 and stays there; after the end the plot is white.
        const QColor onLine = pixel(chart->at(200, 10));
        QVERIFY2(onLine.blue() > 120 && onLine.red() < 80, qPrintable(onLine.name()));
        QCOMPARE(pixel(chart->at(1230, 5)), QColor(Qt::white));
    }

    // The Test Review's Feedback button stands between Save to File and Quit, as large as Save to File, and opens
    // one window of feedback.
    void reviewButton_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("English") << 0 << "Feedback";
        QTest::newRow("Chinese") << int(ChineseOffset) << "反馈";
    }
    void reviewButton()
    {
        QFETCH(int, language);
        State().LanguageOffset = language;
        FinishedTest finished;
        SpellChecker missing(u"/nonexistent/en_US.aff"_s, u"/nonexistent/en_US.dic"_s);
        finished.feedback = feedbackOn(missing, Skip::None);
        auto *review = new over(finished);
        review->show();
        auto *button = Child<QPushButton>(review, u"feedback"_s);
        QTEST(button->text(), "caption");
        QCOMPARE(button->geometry(), look::TwipsRect(3480, 5400, 1575, 375));
        QCOMPARE(button->size(), Child<QPushButton>(review, u"save"_s)->size());
        QVERIFY(button->geometry().left() > Child(review, u"save"_s)->geometry().right());
        QVERIFY(button->geometry().right() < Child(review, u"quit"_s)->geometry().left());
        Click(button);
        Click(button);
        const QList<FeedbackWindow *> windows = review->findChildren<FeedbackWindow *>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QCOMPARE(windows.first()->windowTitle(), button->text());
        QCOMPARE(text(Child(windows.first(), u"issue"_s), u"words"_s), u"10"_s);
        // It goes with the review (Return, Quit).
        const QPointer<FeedbackWindow> shown = windows.first();
        review->close();
        testing::RunDeferredDeletes();
        QVERIFY(shown.isNull());
    }
};

QTEST_MAIN(FeedbackWindowTest)
#include "tst_feedback_window.moc"
