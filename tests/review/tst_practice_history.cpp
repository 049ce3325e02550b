// The practice history in windows: the Test Review keeps every finished test, whatever road led to it; the
// Practice History window lists, shows, copies, saves and deletes kept tests, and bears any file that is not one.
#include "app/clock.h"
#include "app/data_files.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/atomic_file.h"
#include "failing_file_calls.h"
#include "rules/history_summary.h"
#include "test_support.h"
#include "ui/main/form1.h"
#include "ui/message_box.h"
#include "ui/review/feedback_window.h"
#include "ui/review/over.h"
#include "ui/review/practice_history.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::FindNamed;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

namespace {

const QDateTime Moment(QDate(2007, 8, 16), QTime(14, 5, 9), QTimeZone(2 * 3600));

// A moment as the list shows it: on this computer's clock.
QString onThisClock(const QDateTime &moment)
{
    return moment.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

void openPools()
{
    SetCurrentDateTimeForTesting(Moment);
    OpenDataFiles();
    QVERIFY(WriteIssueTopic(12, {12, u"Issue topic twelve."_s, 3, RecordInUse}).ok());
    QVERIFY(WriteArgumentTopic(34, {34, u"Argument topic."_s, 0, RecordInUse}).ok());
}

// Three kept tests: both sections; Issue only, with no words; Argument only. The newest is the last.
void keepThreeTests()
{
    QVERIFY(KeepPractice({{Moment, {12, 312, 2700}, {34, 250, 1799}}, u"TOPIC: ISSUE12 - both\r\n\r\nEssays."_s}).ok());
    QVERIFY(KeepPractice({{Moment.addSecs(3600), {7, 0, 125}, {}}, QString()}).ok());
    QVERIFY(KeepPractice({{Moment.addDays(1), {}, {5, 100, 601}}, u"\r\n\r\n\r\nTOPIC: ARGUMENT5 - one"_s}).ok());
}

PracticeHistory *openHistory()
{
    OpenPracticeHistory();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("history") && w->isVisible())
            return qobject_cast<PracticeHistory *>(w);
    return nullptr;
}

int openWindows(const QString &name)
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->objectName() == name && w->isVisible();
    return count;
}
QTreeWidget *list(QWidget *window)
{
    return Child<QTreeWidget>(window, "hlist");
}

QPlainTextEdit *box(QWidget *window)
{
    return Child<QPlainTextEdit>(window, "res");
}

void select(QWidget *window, int row)
{
    QTreeWidget *tree = list(window);
    const QRect place = tree->visualItemRect(tree->topLevelItem(row));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
}

QStringList rowTexts(QTreeWidget *tree, int row)
{
    QStringList texts;
    for (int c = 0; c < tree->columnCount(); ++c)
        texts << tree->topLevelItem(row)->text(c);
    return texts;
}

QStringList historyFiles()
{
    return QDir(HistoryFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one history file the test left, read whole.
QByteArray onlyHistoryFile()
{
    const QStringList files = historyFiles();
    if (files.size() != 1)
        return "history holds: " + files.join(u", ").toUtf8();
    return readAll(QDir(HistoryFolder()).filePath(files.first()));
}

void clickScreen(QWidget *screen, const QString &name)
{
    QWidget *w = screen->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

} // namespace

class PracticeHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testing::FailNextFileWrites(0);
        testing::CloseAllWindows();
    }

    // Every road to the Test Review keeps the test, as the review built it, under the moment it ended.
    void everyRoadKeepsTheTest_data()
    {
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("firstScreen"); // Screen
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("sections");
        const QByteArray issue = "issue topic 12 words 3 seconds 10\r\n";
        const QByteArray issueDone = "issue topic 12 words 5 seconds 2000\r\n";
        QTest::newRow("Quit Test in Section 1")
            << 0 << int(Screen::Pro4) << QStringList{"tquit", "Image3"} << issue + "argument none\r\n";
        QTest::newRow("Section 1 ends, Section 2 skipped")
            << 2 << int(Screen::Pro4) << QStringList{"squit", "Image2", "Image4"} << issue + "argument none\r\n";
        QTest::newRow("Quit Test in the Section 2 directions")
            << 0 << int(Screen::Pro6) << QStringList{"tquit", "Image3"} << issueDone + "argument none\r\n";
        QTest::newRow("Section 2 ends, the last Proceed")
            << 0 << int(Screen::Pro7) << QStringList{"squit", "Image2", "Image4", "Image4"}
            << issueDone + "argument topic 34 words 3 seconds 10\r\n";
        QTest::newRow("Section 2 runs out of time")
            << 1 << int(Screen::Pro7) << QStringList{"timeout", "Image4", "Image4", "Image4"}
            << QByteArray("issue none\r\nargument topic 34 words 3 seconds 60\r\n");
    }
    void everyRoadKeepsTheTest()
    {
        QFETCH(int, skip);
        QFETCH(int, firstScreen);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, sections);
        ProgramFolderFixture fixture;
        openPools();
        SettingsRecord &s = Settings();
        s.SkipSection = std::int16_t(skip);
        s.QuickStart = -1;
        s.IssueMinutes = 1;
        s.ArgumentMinutes = 1;
        TestState &t = State();
        t.IssueTopicNo = skip == 1 ? 0 : 12;
        t.ArgumentTopicNo = skip == 2 ? 0 : 34;
        t.MinutesLeft = 0;
        t.SecondsLeft = 60;
        if (Screen(firstScreen) != Screen::Pro4) { // Section 1 already done, or skipped
            t.IssueWords = skip == 1 ? 0 : 5;
            t.IssueElapsed = skip == 1 ? 0 : 2000;
            t.IssueEssay = u"Five words in section one."_s;
        }

        QWidget *screen = ShowScreen(Screen(firstScreen));
        if (auto *writing = qobject_cast<WritingScreen *>(screen)) {
            QTest::keyClicks(Child(writing, "tin"), u"Some words here"_s);
            for (int i = 0; i < 10; ++i)
                writing->Timer1_Timer();
        }
        for (const QString &action : actions) {
            if (action == QLatin1String("timeout")) {
                auto *writing = qobject_cast<WritingScreen *>(screen);
                for (int i = 0; i < 50; ++i)
                    writing->Timer1_Timer();
            } else {
                clickScreen(screen, action);
            }
        }
        QCOMPARE(openWindows(u"over"_s), 1);
        over *review = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *o = qobject_cast<over *>(w); o && o->isVisible())
                review = o;
        QVERIFY(review);
        QVERIFY(testing::WaitUntilKeptShown(review));
        QVERIFY(!FindNamed(review, "historyNote"));
        QCOMPARE(review->kept().fileName, u"2007-08-16 14-05-09.txt"_s);

        const QByteArray bytes = readAll(QDir(HistoryFolder()).filePath(u"2007-08-16 14-05-09.txt"_s));
        const QByteArray header =
            "IXO practice history 2\r\nended 2007-08-16T14:05:09+02:00\r\nformat classic\r\n" + sections;
        QCOMPARE(bytes.left(header.size()), header);
        // The report part is the report the review shows, line for line.
        PracticeHeader kept;
        QByteArray report;
        QCOMPARE(ParseHistoryFile(bytes, kept, report), HistoryProblem::None);
        QCOMPARE(QString::fromUtf8(report).replace("\r\n", "\n"), box(review)->toPlainText());
        // The essay of the last section written is found at its place: the one typed into the box, or on the
        // Section 2 directions the Issue essay written before.
        const HistoryReport read = ReadKeptTest(ListHistory().value(0));
        if (Screen(firstScreen) == Screen::Pro7)
            QCOMPARE(read.argumentEssay, std::optional(u"Some words here"_s));
        else if (Screen(firstScreen) == Screen::Pro6)
            QCOMPARE(read.issueEssay, std::optional(u"Five words in section one."_s));
        else
            QCOMPARE(read.issueEssay, std::optional(u"Some words here"_s));
    }

    // What the candidate types into the review changes nothing kept; a second review in the same second is
    // kept beside the first.
    void keptBeforeTheCandidateEdits()
    {
        ProgramFolderFixture fixture;
        openPools();
        State().IssueTopicNo = 12;
        State().IssueWords = 3;
        State().IssueElapsed = 2700;
        State().IssueEssay = u"My issue essay.\nSecond line \u4e2d"_s;
        QPointer<QWidget> review = ShowTestReview(FinishTest());
        QVERIFY(testing::WaitUntilKeptShown(review));
        const QByteArray kept = onlyHistoryFile();
        const ReviewReport built = BuildReviewReport(State(), Moment);
        QVERIFY(kept.endsWith(QString(built.text).replace("\r\n", "\n").replace("\n", "\r\n").toUtf8()));
        QTest::keyClicks(box(review), u"typed later"_s);
        Click(review, "save");
        msg::TakeShownForTesting();
        QCOMPARE(onlyHistoryFile(), kept);

        QVERIFY(testing::WaitUntilKeptShown(ShowTestReview(FinishTest())));
        QCOMPARE(historyFiles(), (QStringList{"2007-08-16 14-05-09 (2).txt", "2007-08-16 14-05-09.txt"}));
    }

    // A test that cannot be kept still reaches its review, which says so in one line under its buttons.
    void reviewSaysWhenTheTestIsNotKept_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("line");
        QTest::newRow("disk full") << true << false
                                   << "The practice history could not be written: No space left on device";
        QTest::newRow("disk full, Chinese") << true << true << u"练习记录未能保存：No space left on device"_s;
        QTest::newRow("review/history is a file")
            << false << false << "The practice history could not be written: review/history: ";
    }
    void reviewSaysWhenTheTestIsNotKept()
    {
        QFETCH(bool, diskFull);
        QFETCH(bool, chinese);
        QFETCH(QString, line);
        ProgramFolderFixture fixture;
        openPools();
        State().LanguageOffset = chinese ? 1000 : 0;
        State().IssueTopicNo = 12;
        State().IssueWords = 3;
        State().IssueEssay = u"One two three."_s;
        if (diskFull) {
            testing::FailNextFileWrites(1);
        } else {
            QFile blocker(HistoryFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QWidget *review = ShowTestReview(FinishTest());
        QVERIFY(review->isVisible());
        QVERIFY(box(review)->toPlainText().startsWith(chinese ? u"题目：ISSUE12"_s : u"TOPIC: ISSUE12"_s));
        QVERIFY(testing::WaitUntilKeptShown(review));
        auto *note = Child<QLabel>(review, "historyNote");
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QVERIFY2(note->text().startsWith(line), qPrintable(note->text()));
        QVERIFY2(note->toolTip().startsWith(line), qPrintable(note->toolTip()));
        QCOMPARE(note->textFormat(), Qt::PlainText);
        // The line sits under the buttons, inside the window.
        QVERIFY(note->geometry().top() >= Child(review, "save")->geometry().bottom());
        QVERIFY(review->rect().contains(note->geometry()));
        QVERIFY(msg::TakeShownForTesting().isEmpty()); // no box to dismiss
        QVERIFY(!diskFull || historyFiles().isEmpty());
    }

    void menuItemOpensOneWindow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << "Practice History...(&H)"
                                 << "Practice History";
        QTest::newRow("Chinese") << 1 << u"练习记录...(&H)"_s << u"练习记录"_s;
    }
    void menuItemOpensOneWindow()
    {
        QFETCH(int, language);
        QFETCH(QString, item);
        QFETCH(QString, title);
        ProgramFolderFixture fixture;
        SettingsRecord stored;
        stored.Language = std::int16_t(language);
        fixture.writeDataFile(u"conf.dat"_s, stored.toBytes());
        QPointer<QWidget> form = ShowScreen(Screen::Form1);
        auto *tools = Child<QMenu>(form, "m_edit");
        const QList<QAction *> actions = tools->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->objectName(), u"m_e_pool"_s);
        QCOMPARE(actions.at(1)->objectName(), u"m_e_history"_s);
        QCOMPARE(actions.at(1)->text(), item);

        actions.at(1)->trigger();
        QCOMPARE(openWindows(u"history"_s), 1);
        PracticeHistory *window = openHistory();
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(!window->isModal());
        actions.at(1)->trigger(); // brought forward, not opened twice
        QCOMPARE(openWindows(u"history"_s), 1);
        // It stays open when the main window closes for a test.
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openWindows(u"history"_s), 1);
    }

    void listAndSummary_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("captions"); // title, copall, save, del
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("summary");
        QTest::newRow("English") << false
                                 << QStringList{"Practice History", "Copy to Clipboard", "Save to File", "Delete"}
                                 << QStringList{"Ended",    "Format", "ISSUE", "Words", "Time",
                                                "ARGUMENT", "Words",  "Time",  "Rating"}
                                 << "Tests: 3\nISSUE: average 156 words, time 00:23:33 (tests: 2)\n"
                                    "ARGUMENT: average 175 words, time 00:20:00 (tests: 2)";
        QTest::newRow("Chinese") << true << QStringList{u"练习记录"_s, u"复制到剪切板"_s, u"保存到文件"_s, u"删除"_s}
                                 << QStringList{u"结束时间"_s, u"形式"_s, "ISSUE",   u"字数"_s, u"用时"_s,
                                                "ARGUMENT",    u"字数"_s, u"用时"_s, u"自评"_s}
                                 << u"练习次数：3\nISSUE：平均字数 156，平均用时 00:23:33（练习次数：2）\n"
                                    u"ARGUMENT：平均字数 175，平均用时 00:20:00（练习次数：2）"_s;
    }
    void listAndSummary()
    {
        QFETCH(bool, chinese);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, headings);
        QFETCH(QString, summary);
        ProgramFolderFixture fixture;
        State().LanguageOffset = chinese ? 1000 : 0;
        keepThreeTests();
        PracticeHistory *window = openHistory();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), captions.at(0));
        QCOMPARE(Child<QPushButton>(window, "copall")->text(), captions.at(1));
        QCOMPARE(Child<QPushButton>(window, "save")->text(), captions.at(2));
        QCOMPARE(Child<QPushButton>(window, "del")->text(), captions.at(3));
        QCOMPARE(Child<QPushButton>(window, "feedback")->text(), chinese ? u"反馈"_s : u"Feedback"_s);
        QTreeWidget *tree = list(window);
        QStringList shownHeadings;
        for (int c = 0; c < tree->columnCount(); ++c)
            shownHeadings << tree->headerItem()->text(c);
        QCOMPARE(shownHeadings, headings);

        QCOMPARE(tree->topLevelItemCount(), 3);
        const QString classic = chinese ? u"经典"_s : u"Classic"_s;
        QCOMPARE(rowTexts(tree, 0), (QStringList{onThisClock(Moment.addDays(1)), classic, "-", "-", "-", "ARGUMENT5",
                                                 "100", "00:10:01", "-"}));
        QCOMPARE(rowTexts(tree, 1), (QStringList{onThisClock(Moment.addSecs(3600)), classic, "ISSUE7", "0", "00:02:05",
                                                 "-", "-", "-", "-"}));
        QCOMPARE(rowTexts(tree, 2), (QStringList{onThisClock(Moment), classic, "ISSUE12", "312", "00:45:00",
                                                 "ARGUMENT34", "250", "00:29:59", "-"}));
        QCOMPARE(Child<QLabel>(window, "summary")->text(), summary);

        // The newest is selected at once; every column can be read in full.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(box(window)->toPlainText(), u"\n\n\nTOPIC: ARGUMENT5 - one"_s);
        const QFontMetrics metrics(tree->font());
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < tree->columnCount(); ++c)
                QVERIFY2(metrics.horizontalAdvance(tree->topLevelItem(row)->text(c)) < tree->columnWidth(c),
                         qPrintable(tree->topLevelItem(row)->text(c)));
        // The window keeps its size and lies on the screen.
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }

    // Each test shows its format and the candidate's ratings; the averages cover all formats or the one chosen
    // under the list.
    void formatsRatingsAndTheirAverages()
    {
        ProgramFolderFixture fixture;
        PracticeHeader classic{Moment, {12, 300, 2700}, {34, 200, 1799}};
        PracticeHeader today{Moment.addSecs(60), {5, 400, 1800}, {}};
        today.format = TestFormat::Today;
        today.issue.ratingHalfPoints = 9;
        PracticeHeader from2011{Moment.addSecs(120), {6, 500, 1800}, {7, 100, 1800}};
        from2011.format = TestFormat::From2011;
        from2011.issue.ratingHalfPoints = 12;
        from2011.argument.ratingHalfPoints = 0;
        PracticeHeader argumentRated{Moment.addSecs(180), {8, 1, 60}, {9, 2, 60}};
        argumentRated.argument.ratingHalfPoints = 3;
        for (const PracticeHeader &header : {classic, today, from2011, argumentRated})
            QVERIFY(KeepPractice({header, u"report"_s}).ok());
        PracticeHistory *window = openHistory();
        QTreeWidget *tree = list(window);
        const auto column = [tree](int row, int c) { return tree->topLevelItem(row)->text(c); };
        QCOMPARE(column(0, PracticeHistory::FormatColumn), u"Classic"_s);
        QCOMPARE(column(0, PracticeHistory::RatingColumn), u"- / 1.5"_s);
        QCOMPARE(column(1, PracticeHistory::FormatColumn), u"2011-2023"_s);
        QCOMPARE(column(1, PracticeHistory::RatingColumn), u"6 / 0"_s);
        QCOMPARE(column(2, PracticeHistory::FormatColumn), u"Today"_s);
        QCOMPARE(column(2, PracticeHistory::RatingColumn), u"4.5"_s);
        QCOMPARE(column(3, PracticeHistory::RatingColumn), u"-"_s);

        auto *choice = Child<QComboBox>(window, "formatChoice");
        QCOMPARE(choice->count(), 4);
        QCOMPARE(choice->currentText(), u"All formats"_s);
        const QLabel *summary = Child<QLabel>(window, "summary");
        QVERIFY2(summary->text().startsWith(u"Tests: 4\nISSUE: average 300 words"_s), qPrintable(summary->text()));
        choice->setCurrentIndex(choice->findText(u"Today"_s));
        QCOMPARE(summary->text(), u"Tests: 1\nISSUE: average 400 words, time 00:30:00 (tests: 1)\n"
                                  u"ARGUMENT: average - words, time - (tests: 0)"_s);
        choice->setCurrentIndex(choice->findText(u"Classic"_s));
        QVERIFY2(summary->text().startsWith(u"Tests: 2\nISSUE: average 151 words"_s), qPrintable(summary->text()));
        // The choice stays when the list is read again.
        window->Refresh();
        QCOMPARE(choice->currentText(), u"Classic"_s);
    }

    // Feedback shows a kept test's feedback, computed again from its file; a report changed by hand says that
    // its figures cannot be computed.
    void feedbackOfAKeptTest()
    {
        ProgramFolderFixture fixture;
        openPools();
        State().IssueTopicNo = 12;
        State().IssueWords = 6;
        State().IssueElapsed = 300;
        State().IssueEssay = u"Dr. Smith wrote a short essay."_s;
        FinishTest();
        WaitForHistoryWrites();
        PracticeHistory *window = openHistory();
        QVERIFY(window);
        const auto feedbackWindow = [] {
            FeedbackWindow *shown = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<FeedbackWindow *>(w); f && f->isVisible())
                    shown = shown ? nullptr : f; // one at a time
            return shown;
        };
        QTest::mouseClick(Child<QPushButton>(window, "feedback"), Qt::LeftButton);
        FeedbackWindow *shown = feedbackWindow();
        QVERIFY(shown);
        QVERIFY2(shown->shownSectionText().contains(u"Words: 6"_s), qPrintable(shown->shownSectionText()));
        QVERIFY(shown->shownSectionText().contains(u"Sentences: 1"_s));

        // The essay changed in the file by hand, its length kept.
        const QString path = QDir(HistoryFolder()).filePath(window->entries().at(0).fileName);
        QByteArray bytes = readAll(path);
        bytes.replace("short essay", "shortessay ");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QTest::mouseClick(Child<QPushButton>(window, "feedback"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shown = feedbackWindow();
        QVERIFY(shown);
        QVERIFY2(shown->shownSectionText().contains(u"cannot be computed"_s), qPrintable(shown->shownSectionText()));
    }

    // The candidate rates an essay in the feedback of a test just finished and in that of a kept test: the rating
    // is kept in the test's file and the list shows it; a rating that cannot be kept says why and shows the one
    // kept before.
    void ratingKeptAndListed()
    {
        ProgramFolderFixture fixture;
        openPools();
        State().IssueTopicNo = 12;
        State().IssueWords = 4;
        State().IssueElapsed = 300;
        State().IssueEssay = u"Four words written here."_s;
        QWidget *review = ShowTestReview(FinishTest());
        QVERIFY(testing::WaitUntilKeptShown(review));
        PracticeHistory *window = openHistory();
        QTreeWidget *tree = list(window);
        QCOMPARE(tree->topLevelItem(0)->text(PracticeHistory::RatingColumn), u"-"_s);

        const auto rateIn = [](FeedbackWindow *feedback, int halfPoints) {
            auto *choice = Child<QComboBox>(feedback, "ratingChoice");
            const int index = choice->findData(halfPoints);
            choice->setCurrentIndex(index);
            emit choice->activated(index);
            return Child<QLabel>(feedback, "ratingNote")->text();
        };
        const auto shownFeedback = [](QWidget *parent) {
            for (auto *f : parent->findChildren<FeedbackWindow *>())
                if (f->isVisible())
                    return f;
            return static_cast<FeedbackWindow *>(nullptr);
        };
        QTest::mouseClick(Child<QPushButton>(review, "feedback"), Qt::LeftButton);
        FeedbackWindow *fromReview = shownFeedback(review);
        QVERIFY(fromReview);
        QVERIFY(Child<QWidget>(fromReview, "rating")->isVisible());
        QCOMPARE(Child<QComboBox>(fromReview, "ratingChoice")->currentText(), u"not rated"_s);
        QCOMPARE(rateIn(fromReview, 9), u"Kept with the test."_s);
        QCOMPARE(tree->topLevelItem(0)->text(PracticeHistory::RatingColumn), u"4.5"_s);
        const QString path = QDir(HistoryFolder()).filePath(window->entries().at(0).fileName);
        QVERIFY(readAll(path).contains("\r\nissue rating 9\r\n"));

        // From the list: the kept test's feedback shows the rating kept, and changes it.
        QTest::mouseClick(Child<QPushButton>(window, "feedback"), Qt::LeftButton);
        FeedbackWindow *fromList = shownFeedback(window);
        QVERIFY(fromList);
        QCOMPARE(Child<QComboBox>(fromList, "ratingChoice")->currentText(), u"4.5"_s);
        QCOMPARE(rateIn(fromList, 12), u"Kept with the test."_s);
        QCOMPARE(tree->topLevelItem(0)->text(PracticeHistory::RatingColumn), u"6"_s);

        // The file gone: the review's rating says why, and shows the rating it kept last.
        QVERIFY(QFile::remove(path));
        QCOMPARE(rateIn(fromReview, 2), u"The rating could not be kept: the test is not in the practice history"_s);
        QCOMPARE(Child<QComboBox>(fromReview, "ratingChoice")->currentText(), u"4.5"_s);
    }

    void selectionShowsTheReportReadOnly()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *window = openHistory();
        QPlainTextEdit *res = box(window);
        QVERIFY(res->isReadOnly());
        select(window, 2);
        QCOMPARE(res->toPlainText(), u"TOPIC: ISSUE12 - both\n\nEssays."_s);
        QCOMPARE(window->reportName(), u"2007-08-16 Issue12 Argument34"_s);
        QTest::keyClicks(res, u"typed"_s);
        QCOMPARE(res->toPlainText(), u"TOPIC: ISSUE12 - both\n\nEssays."_s);
        // A test without words: an empty report, which the box says in grey.
        select(window, 1);
        QVERIFY(res->toPlainText().isEmpty());
        QCOMPARE(res->placeholderText(), u"No words were written in this test."_s);
        QCOMPARE(window->reportName(), u"2007-08-16"_s);
    }

    // Copy and Save do what they do in the Test Review: the same clipboard, file name, question and messages.
    void copyAndSaveAsInTheReview()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *window = openHistory();
        select(window, 2);
        QGuiApplication::clipboard()->clear();
        Click(window, "copall");
        QCOMPARE(QGuiApplication::clipboard()->text(), u"TOPIC: ISSUE12 - both\n\nEssays."_s);
        QCOMPARE(box(window)->textCursor().selectedText().size(), box(window)->toPlainText().size());
        QCOMPARE(window->focusWidget(), box(window));

        Click(window, "save");
        const QString saved = fixture.reviewPath(u"2007-08-16 Issue12 Argument34.txt"_s);
        QCOMPARE(readAll(saved), QByteArray("TOPIC: ISSUE12 - both\r\n\r\nEssays.\r\n"));
        QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"File saved to 2007-08-16 Issue12 Argument34.txt"_s);
        QCOMPARE(shown.first().title, u"IXO"_s);

        msg::QueueAnswerForTesting(msg::Button::No);
        QVERIFY(QFile::resize(saved, 0));
        Click(window, "save");
        shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"File already exist, overwrite?"_s);
        QCOMPARE(shown.first().defaultButton, msg::Button::No);
        QCOMPARE(readAll(saved), QByteArray());

        select(window, 1);
        Click(window, "save");
        shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"Text empty"_s);
        QCOMPARE(shown.first().title, u"IXO"_s);
    }

    void deleteAsks_data()
    {
        QTest::addColumn<msg::Button>("answer");
        QTest::addColumn<bool>("goneBefore"); // the file went away behind the window's back
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("No keeps it") << msg::Button::No << false << 3;
        QTest::newRow("Yes deletes it") << msg::Button::Yes << false << 2;
        QTest::newRow("already gone leaves the list") << msg::Button::Yes << true << 2;
    }
    void deleteAsks()
    {
        QFETCH(msg::Button, answer);
        QFETCH(bool, goneBefore);
        QFETCH(int, rowsAfter);
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *window = openHistory();
        select(window, 1);
        const QString name = u"2007-08-16 15-05-09.txt"_s;
        if (goneBefore)
            QVERIFY(QFile::remove(QDir(HistoryFolder()).filePath(name)));
        msg::QueueAnswerForTesting(answer);
        Click(window, "del");
        QList<msg::Shown> shown = msg::TakeShownForTesting();
        QVERIFY(!shown.isEmpty());
        const msg::Shown question = shown.takeFirst();
        QCOMPARE(question.text,
                 u"Delete the practice of %1 from the history?"_s.arg(onThisClock(Moment.addSecs(3600))));
        QCOMPARE(question.buttons, msg::Buttons(msg::Button::Yes | msg::Button::No));
        QCOMPARE(question.icon, msg::Icon::Question);
        QCOMPARE(question.defaultButton, msg::Button::No);

        QTreeWidget *tree = list(window);
        QCOMPARE(tree->topLevelItemCount(), rowsAfter);
        // A file already gone is what the candidate asked for: it leaves the list without a word.
        QVERIFY(shown.isEmpty());
        QCOMPARE(QFile::exists(QDir(HistoryFolder()).filePath(name)), answer == msg::Button::No);
        QCOMPARE(historyFiles().size(), rowsAfter);
        if (answer == msg::Button::Yes) {
            // The next older test is selected and shown; the summary counts what is left.
            QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
            QCOMPARE(box(window)->toPlainText(), u"TOPIC: ISSUE12 - both\n\nEssays."_s);
            QVERIFY(Child<QLabel>(window, "summary")->text().startsWith(u"Tests: 2\nISSUE: average 312 words"_s));
        }
    }

    // Opening reads the header of every file once and the newest test's report; each report is read when shown,
    // and none is held for the rows not shown.
    void openingReadsEachHeaderOnce()
    {
        ProgramFolderFixture fixture;
        for (int i = 0; i < 40; ++i)
            QVERIFY(KeepPractice({{Moment.addSecs(i), {12, i + 1, 60}, {}}, u"report %1"_s.arg(i)}).ok());
        const std::int64_t before = HistoryFileReadsForTesting();
        PracticeHistory *window = openHistory();
        QCOMPARE(HistoryFileReadsForTesting() - before, 41);
        QCOMPARE(box(window)->toPlainText(), u"report 39"_s);
        for (int row = 1; row < 40; ++row) {
            list(window)->setCurrentItem(list(window)->topLevelItem(row));
            QCOMPARE(box(window)->toPlainText(), u"report %1"_s.arg(39 - row));
        }
        QCOMPARE(HistoryFileReadsForTesting() - before, 80);
    }

    // A test that ends while the Practice History is open is listed, with the summary, as soon as it is on the
    // disk, also when the candidate has left its review by then; the row the candidate was reading stays selected.
    void testEndedWhileOpenIsListed_data()
    {
        QTest::addColumn<bool>("reviewLeftFirst");
        QTest::newRow("the review open") << false;
        QTest::newRow("the review left before the test is on the disk") << true;
    }
    void testEndedWhileOpenIsListed()
    {
        QFETCH(bool, reviewLeftFirst);
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *window = openHistory();
        select(window, 2);
        openPools(); // the clock stands at Moment: the new test is the newest of the same second
        SetCurrentDateTimeForTesting(Moment.addDays(2));
        State().IssueTopicNo = 12;
        State().IssueWords = 4;
        State().IssueElapsed = 300;
        State().IssueEssay = u"A new test here."_s;
        // The history's writer held until the test says so (and at the latest when the test ends).
        QSemaphore held;
        const auto release = qScopeGuard([&held] { held.release(); });
        StartHistoryWrite([&held] { held.acquire(); });

        QPointer<QWidget> review = ShowTestReview(FinishTest());
        QCoreApplication::processEvents();
        QCOMPARE(list(window)->topLevelItemCount(), 3); // not on the disk yet
        if (reviewLeftFirst) {
            review->close();
            testing::RunDeferredDeletes();
            QVERIFY(review.isNull());
        }
        held.release();
        QTRY_COMPARE(list(window)->topLevelItemCount(), 4);
        QTreeWidget *tree = list(window);
        QCOMPARE(rowTexts(tree, 0), (QStringList{onThisClock(Moment.addDays(2)), "Classic", "ISSUE12", "4", "00:05:00",
                                                 "-", "-", "-", "-"}));
        QVERIFY(Child<QLabel>(window, "summary")->text().startsWith(u"Tests: 4\nISSUE: average 105 words"_s));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(3));
        QCOMPARE(box(window)->toPlainText(), u"TOPIC: ISSUE12 - both\n\nEssays."_s);
    }

    // Tests kept under other time zones: the rows go by the moment each ended, and show it on one clock, so that
    // the times read in the rows' order.
    void oneClockForEveryRow()
    {
        ProgramFolderFixture fixture;
        // 09:00 in Tokyo is 00:00 UTC; 20:00 in New York the evening before is 01:00 UTC: the later test shows
        // the earlier time on its own clock.
        const QDateTime tokyo(QDate(2024, 3, 10), QTime(9, 0, 0), QTimeZone(9 * 3600));
        const QDateTime newYork(QDate(2024, 3, 9), QTime(20, 0, 0), QTimeZone(-5 * 3600));
        const QDateTime utc(QDate(2024, 3, 10), QTime(0, 30, 0), Qt::UTC);
        for (const QDateTime &ended : {tokyo, newYork, utc})
            QVERIFY(KeepPractice({{ended, {12, 1, 60}, {}}, QString()}).ok());
        PracticeHistory *window = openHistory();
        QTreeWidget *tree = list(window);
        QCOMPARE(tree->topLevelItemCount(), 3);
        QStringList times;
        for (int row = 0; row < 3; ++row)
            times << tree->topLevelItem(row)->text(PracticeHistory::EndedColumn);
        QCOMPARE(times, (QStringList{onThisClock(newYork), onThisClock(utc), onThisClock(tokyo)}));
        QStringList descending = times;
        std::sort(descending.begin(), descending.end(), std::greater<>());
        QCOMPARE(times, descending);
    }

    void missingHistoryIsEmpty()
    {
        ProgramFolderFixture fixture;
        QVERIFY(QDir(fixture.path()).rmdir(u"review"_s));
        PracticeHistory *window = openHistory();
        QVERIFY(window);
        QCOMPARE(list(window)->topLevelItemCount(), 0);
        QCOMPARE(
            Child<QLabel>(window, "summary")->text(),
            u"Tests: 0\nISSUE: average - words, time - (tests: 0)\nARGUMENT: average - words, time - (tests: 0)"_s);
        Click(window, "del"); // nothing selected: nothing asked
        Click(window, "save");
        QCOMPARE(msg::TakeShownForTesting().size(), 1); // "Text empty"
        QVERIFY(!QFileInfo::exists(fixture.reviewPath({})));
    }

    // A file of the history folder that is no kept test is listed by name as unreadable, says why when selected,
    // is never changed, and Delete removes it (a link itself, never what it points to) after the question.
    void badInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<HistoryProblem>("problem");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("deletable");
        const bool root = ::geteuid() == 0;
        QTest::newRow("damaged") << "damaged" << HistoryProblem::NotAReport << "This file is not a practice report."
                                 << true;
        QTest::newRow("empty") << "empty" << HistoryProblem::NotAReport << "This file is not a practice report."
                               << true;
        QTest::newRow("foreign text") << "foreign" << HistoryProblem::NotAReport
                                      << "This file is not a practice report." << true;
        QTest::newRow("not UTF-8") << "latin1" << HistoryProblem::NotAReport << "This file is not a practice report."
                                   << true;
        QTest::newRow("a later version") << "newer" << HistoryProblem::NewerFormat
                                         << "This file was written by a newer version of the program." << true;
        // root reads a file of mode 000 all the same: then it is a kept test like any other, still unchanged.
        QTest::newRow("unreadable, mode 000")
            << "mode000" << (root ? HistoryProblem::None : HistoryProblem::CannotRead)
            << (root ? QString() : u"This file cannot be read: Permission denied"_s) << true;
        QTest::newRow("an empty folder") << "folder" << HistoryProblem::Folder
                                         << "This is a folder, not a practice report." << true;
        QTest::newRow("a folder with files")
            << "full folder" << HistoryProblem::Folder << "This is a folder, not a practice report." << false;
        QTest::newRow("a link to elsewhere")
            << "link" << HistoryProblem::Link << "This is a link to another place; it is not followed." << true;
        QTest::newRow("a link to nowhere")
            << "dangling" << HistoryProblem::Link << "This is a link to another place; it is not followed." << true;
        QTest::newRow("huge") << "huge" << HistoryProblem::TooLarge << "This file is too large to be a practice report."
                              << true;
        QTest::newRow("a pipe") << "pipe" << HistoryProblem::NotAReport << "This file is not a practice report."
                                << true;
    }
    void badInput()
    {
        QFETCH(QString, kind);
        QFETCH(HistoryProblem, problem);
        QFETCH(QString, why);
        QFETCH(bool, deletable);
        ProgramFolderFixture fixture;
        keepThreeTests();
        const QDir folder(HistoryFolder());
        const QString name = kind == u"pipe"_s || kind.contains(u"folder"_s) ? kind : kind + u".txt"_s;
        const QString path = folder.filePath(name);
        // A whole kept test outside the history: the target of the link.
        const QString outside = QDir(fixture.path()).filePath(u"elsewhere.txt"_s);
        const QByteArray whole = HistoryFileBytes({{Moment.addDays(-3), {1, 1, 1}, {}}, u"outside"_s});
        {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(whole);
        }
        QByteArray bytes;
        if (kind == u"damaged"_s)
            bytes = whole.left(40);
        else if (kind == u"foreign"_s)
            bytes = "Dear diary,\r\nno practice today.\r\n";
        else if (kind == u"latin1"_s)
            bytes = whole + "caf\xe9";
        else if (kind == u"newer"_s)
            bytes = "IXO practice history 3\r\nsomething new\r\n";
        else if (kind == u"mode000"_s)
            bytes = whole;
        if (kind == u"folder"_s || kind == u"full folder"_s) {
            QVERIFY(folder.mkpath(name));
            if (kind == u"full folder"_s)
                QVERIFY(folder.mkpath(name + u"/inside"_s));
        } else if (kind == u"link"_s) {
            QVERIFY(QFile::link(outside, path));
        } else if (kind == u"dangling"_s) {
            QVERIFY(QFile::link(u"/nonexistent/ixo-history"_s, path));
        } else if (kind == u"pipe"_s) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            if (kind == u"huge"_s)
                QVERIFY(file.resize(MaxHistoryFileBytes + 1));
        }
        if (kind == u"mode000"_s)
            QVERIFY(QFile::setPermissions(path, {}));
        struct stat before
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);

        // The list without a window, from the headers alone: a report part that is not UTF-8 is found when the
        // report is read.
        const HistoryProblem inList = kind == u"latin1"_s ? HistoryProblem::None : problem;
        QList<HistoryEntry> entries = ListHistory();
        QCOMPARE(entries.size(), 4);
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const HistoryEntry &e) { return e.fileName == name; });
        QVERIFY(entry != entries.end());
        QCOMPARE(entry->problem, inList);
        QCOMPARE(SummarizeHistory(entries).tests, inList == HistoryProblem::None ? 4 : 3);

        // The window: the file by its name, the reason in the box, the three kept tests as ever.
        PracticeHistory *window = openHistory();
        QTreeWidget *tree = list(window);
        QCOMPARE(tree->topLevelItemCount(), 4);
        const int row = int(entry - entries.begin());
        QCOMPARE(window->entries().at(row).fileName, name);
        select(window, row);
        if (problem != HistoryProblem::None) {
            QCOMPARE(row, 3); // no time in its name: after every test
            QCOMPARE(tree->topLevelItem(row)->text(0), name + u" \u2014 unreadable"_s);
            QVERIFY(tree->isFirstColumnSpanned(row, {}));
            QVERIFY(box(window)->toPlainText().isEmpty());
            QCOMPARE(box(window)->placeholderText(), why);
            Click(window, "save");
            const QList<msg::Shown> shown = msg::TakeShownForTesting();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, u"Text empty"_s);
        } else {
            QCOMPARE(box(window)->toPlainText(), u"outside"_s);
        }
        // Copy of an entry without a report leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(u"copied before"_s);
        Click(window, "copall");
        if (problem != HistoryProblem::None)
            QCOMPARE(QGuiApplication::clipboard()->text(), u"copied before"_s);
        QCOMPARE(window->entries().at(row).problem, problem);
        QVERIFY(Child<QLabel>(window, "summary")
                    ->text()
                    .startsWith(problem == HistoryProblem::None ? u"Tests: 4\n"_s
                                                                : u"Tests: 3      Unreadable files: 1\n"_s));
        for (int r = 0; r < 4; ++r)
            if (r != row)
                QVERIFY(window->entries().at(r).readable());

        // Nothing changed: not the entry, not what a link points to.
        struct stat after
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (!bytes.isEmpty()) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(readAll(path), bytes);
            QFile::setPermissions(path, {});
        }
        QCOMPARE(readAll(outside), whole);

        // Delete, after the question.
        msg::QueueAnswerForTesting(msg::Button::Yes);
        Click(window, "del");
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QVERIFY(!shown.isEmpty());
        // A kept test is named by when it ended; any other file as a file of the folder, not as a practice.
        QCOMPARE(shown.first().text,
                 problem == HistoryProblem::None
                     ? u"Delete the practice of %1 from the history?"_s.arg(onThisClock(Moment.addDays(-3)))
                     : u"Delete the file %1 from the history folder?"_s.arg(name));
        struct stat gone
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &gone) != 0, deletable);
        QCOMPARE(tree->topLevelItemCount(), deletable ? 3 : 4);
        if (!deletable) {
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown.at(1).text, name + u" could not be deleted: Directory not empty"_s);
        }
        QCOMPARE(readAll(outside), whole);
        QCOMPARE(historyFiles().size(), deletable ? 3 : 4);
    }
};

QTEST_MAIN(PracticeHistoryTest)
#include "tst_practice_history.moc"
