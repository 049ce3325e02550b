/*
 * Exercises the test review window and the report builder behind it. BuildReviewReport turns the
 * TestState that prepareTest fills into a file name and a CR LF text. The window opened through
 * FinishTest and ShowTestReview must show that text, save it, copy it and return to the main
 * window. Every test runs inside a ProgramFolderFixture with the clock fixed at Moment, so the
 * date in names and headers is predictable. Message boxes are recorded rather than shown: answers
 * are queued with msg::QueueAnswerForTesting before a click, and msg::TakeShownForTesting reads
 * and empties the record afterwards.
 */
#include "app/clock.h"
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/text_table.h"
#include "failing_file_calls.h"
#include "test_support.h"
#include "ui/message_box.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ixo;
using ixo::testing::Click;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

namespace {

// Fixed clock value for every test; its date gives the "2007-08-16" prefix of each expected report
// name.
const QDateTime Moment(QDate(2007, 8, 16), QTime(14, 5, 9));
// Ten spaces that separate the WORDS, TIME and DATE fields on a section's header line.
const QString Spaces(10, u' ');

// Results of a test with Issue topic 12 and Argument topic 34, and both topics in the pools.
void prepareTest(int issueWords, int argumentWords, int issueTopic = 12, int argumentTopic = 34)
{
    // The clock is fixed before anything reads it, so the report date and the saved file name both
    // come from Moment.
    SetCurrentDateTimeForTesting(Moment);
    OpenDataFiles();
    // Topic 12's text has an embedded CR LF, which the report must copy verbatim into the Issue
    // header.
    QVERIFY(WriteIssueTopic(12, {12, QStringLiteral("Issue topic twelve.\r\nSecond line."), 3, RecordInUse}).ok());
    QVERIFY(WriteArgumentTopic(34, {34, QStringLiteral("Argument topic."), 0, RecordInUse}).ok());
    TestState &t = State();
    t.IssueTopicNo = static_cast<std::int16_t>(issueTopic);
    t.IssueWords = issueWords;
    // Elapsed time is in seconds: 2700 s shows as "TIME: 00:45:00" in the report.
    t.IssueElapsed = 2700;
    t.IssueEssay = QStringLiteral("My issue essay.");
    t.ArgumentTopicNo = static_cast<std::int16_t>(argumentTopic);
    t.ArgumentWords = argumentWords;
    // 1799 s shows as "TIME: 00:29:59", which checks that seconds are carried and not rounded to a
    // minute.
    t.ArgumentElapsed = 1799;
    // Non-ASCII characters and a CR LF check that the essay passes through to the report and to
    // the UTF-8 file unchanged.
    t.ArgumentEssay = QString::fromUtf8("Line one\r\nLine two \u00e9\u4e2d");
}

over *openReview()
{
    // FinishTest ends the prepared test before the review is shown; Q_ASSERT only checks the cast
    // in debug builds.
    auto *window = qobject_cast<over *>(ShowTestReview(FinishTest()));
    Q_ASSERT(window);
    return window;
}

QPlainTextEdit *box(over *window)
{
    // The report text box is found by its object name "res".
    return window->findChild<QPlainTextEdit *>(QStringLiteral("res"));
}

} // namespace

class ReviewReportTest : public QObject
{
    Q_OBJECT

private slots:
    void report_data()
    {
        QTest::addColumn<int>("issueTopic");
        QTest::addColumn<int>("issueWords");
        QTest::addColumn<int>("argumentTopic");
        QTest::addColumn<int>("argumentWords");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("name");
        // The date text is produced at run time by GeneralDateTimeText, so the rows carry a
        // placeholder that report() replaces.
        QTest::addColumn<QString>("text"); // %D stands for the date and time

        const QString issue = "TOPIC: ISSUE12 - Issue topic twelve.\r\nSecond line.\r\nWORDS: 3" + Spaces +
                              "TIME: 00:45:00" + Spaces + "DATE: %D\r\n\r\nMy issue essay.";
        // An Argument section after an Issue section starts with three CR LFs; the same prefix is
        // kept when the Argument section stands alone.
        const QString argument = "\r\n\r\n\r\nTOPIC: ARGUMENT34 - Argument topic.\r\nWORDS: 4" + Spaces +
                                 "TIME: 00:29:59" + Spaces + "DATE: %D\r\n\r\n" +
                                 QString::fromUtf8("Line one\r\nLine two \u00e9\u4e2d");
        QTest::newRow("both sections") << 12 << 3 << 34 << 4 << false << "2007-08-16 Issue12 Argument34"
                                       << issue + argument;
        QTest::newRow("issue only") << 12 << 3 << 34 << 0 << false << "2007-08-16 Issue12" << issue;
        QTest::newRow("argument only") << 12 << 0 << 34 << 4 << false << "2007-08-16 Argument34" << argument;
        // The Issue section is left out when its topic number is 0, even though its word count is
        // 3.
        QTest::newRow("issue skipped with words left")
            << 0 << 3 << 34 << 4 << false << "2007-08-16 Argument34" << argument;
        // No section qualifies, so the report text is empty and the name is only the date.
        QTest::newRow("nothing written") << 12 << 0 << 0 << 4 << false << "2007-08-16"
                                         << "";
        // With the Chinese language offset, only the four field labels differ; the layout and the
        // values stay the same.
        QTest::newRow("chinese labels") << 12 << 3 << 34 << 4 << true << "2007-08-16 Issue12 Argument34"
                                        << QString(issue + argument)
                                               .replace("TOPIC: ", u"题目："_s)
                                               .replace("WORDS: ", u"字数："_s)
                                               .replace("TIME: ", u"用时："_s)
                                               .replace("DATE: ", u"日期："_s);
    }
    void report()
    {
        QFETCH(int, issueTopic);
        QFETCH(int, issueWords);
        QFETCH(int, argumentTopic);
        QFETCH(int, argumentWords);
        QFETCH(bool, chinese);
        QFETCH(QString, name);
        QFETCH(QString, text);
        ProgramFolderFixture fixture;
        prepareTest(issueWords, argumentWords, issueTopic, argumentTopic);
        // An offset of 1000 selects the Chinese text entries, as the 1000 * language pattern
        // elsewhere in these tests also shows.
        State().LanguageOffset = chinese ? 1000 : 0;
        text.replace("%D", GeneralDateTimeText(Moment));

        const ReviewReport report = BuildReviewReport(State(), Moment);
        QCOMPARE(report.name, name);
        QCOMPARE(report.text, text);

        // The window shows the same report, once, with line breaks of its own.
        over *window = openReview();
        QCOMPARE(window->reportName(), name);
        // The built report uses CR LF, but the box holds plain LF breaks, so the expected text is
        // converted before comparing.
        QCOMPARE(box(window)->toPlainText(), QString(text).replace("\r\n", "\n"));
        QCOMPARE(window->windowTitle(), chinese ? u"练习结果"_s : QString("Test Review"));
        QCOMPARE(window->findChild<QPushButton *>("copall")->text(),
                 chinese ? u"复制到剪切板"_s : QString("Copy to Clipboard"));
    }

    void save_data()
    {
        // A null QByteArray, unlike an empty one, means no file is created before the save.
        QTest::addColumn<QByteArray>("oldBytes"); // null: no file yet
        QTest::addColumn<msg::Button>("answer");  // to the overwrite question
        QTest::addColumn<bool>("failWrite");
        QTest::addColumn<bool>("dropFolder");
        QTest::addColumn<bool>("written");

        QTest::newRow("new file") << QByteArray() << msg::Button::None << false << false << true;
        QTest::newRow("overwrite yes") << QByteArray("old report\r\n") << msg::Button::Yes << false << false << true;
        QTest::newRow("overwrite no") << QByteArray("old report\r\n") << msg::Button::No << false << false << false;
        QTest::newRow("write fails") << QByteArray("old report\r\n") << msg::Button::Yes << true << false << false;
        // After the review folder is deleted, saving still writes the file, so the save recreates
        // the folder.
        QTest::newRow("review folder missing") << QByteArray() << msg::Button::None << false << true << true;
    }
    void save()
    {
        QFETCH(QByteArray, oldBytes);
        QFETCH(msg::Button, answer);
        QFETCH(bool, failWrite);
        QFETCH(bool, dropFolder);
        QFETCH(bool, written);
        ProgramFolderFixture fixture;
        prepareTest(3, 4);
        const QString path = fixture.reviewPath("2007-08-16 Issue12 Argument34.txt");
        // An existing file with the report's name is what makes the save ask the overwrite
        // question.
        if (!oldBytes.isNull()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldBytes);
        }
        if (answer != msg::Button::None)
            msg::QueueAnswerForTesting(answer);

        // The review opens (and keeps the test in the history) before the folder goes or the disk fills.
        over *window = openReview();
        QVERIFY(testing::WaitUntilKeptShown(window));
        if (dropFolder)
            QVERIFY(QDir(fixture.reviewPath({})).removeRecursively());
        // Passing 0 in the other rows keeps a failure armed by an earlier row from reaching this
        // save.
        testing::FailNextFileWrites(failWrite ? 1 : 0);
        // Typed text goes at the end of the box, so the saved bytes must reflect the box's
        // contents and not the built report.
        box(window)->appendPlainText(QString::fromUtf8("Typed by the candidate \u2014 \u5b8c"));
        Click(window, "save");

        QList<msg::Shown> shown = msg::TakeShownForTesting();
        // Every recorded box, question or result, carries the title "IXO".
        for (const msg::Shown &m : shown)
            QCOMPARE(m.title, QString("IXO"));
        if (!oldBytes.isNull()) {
            QVERIFY(!shown.isEmpty());
            // The overwrite question comes first, has Yes and No with No as the default, and is
            // removed from the list so that only the result message remains.
            const msg::Shown question = shown.takeFirst();
            QCOMPARE(question.text, QString("File already exist, overwrite?"));
            QCOMPARE(question.buttons, msg::Buttons(msg::Button::Yes | msg::Button::No));
            QCOMPARE(question.icon, msg::Icon::Question);
            QCOMPARE(question.defaultButton, msg::Button::No);
        }
        const QByteArray bytes = fixture.readFile(path);
        if (written) {
            // Saved bytes are the box text with each LF turned into CR LF, plus one trailing CR
            // LF, in UTF-8.
            const QString expected = box(window)->toPlainText().replace("\n", "\r\n") + "\r\n";
            QCOMPARE(bytes, expected.toUtf8());
            QVERIFY(bytes.endsWith("\u5b8c\r\n"));
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, QString("File saved to 2007-08-16 Issue12 Argument34.txt"));
        } else {
            // Declining the overwrite, or a failed write, leaves the old file's bytes in place.
            QCOMPARE(bytes, oldBytes);
            if (failWrite) {
                QCOMPARE(shown.size(), 1);
                // The failure message carries the system's error text and must not be the success
                // message.
                QVERIFY2(shown.first().text.contains("No space left on device"), qPrintable(shown.first().text));
                QVERIFY(!shown.first().text.startsWith("File saved to"));
            } else {
                QVERIFY(shown.isEmpty());
            }
        }
    }

    // A folder that has the report's name is not a report to overwrite: one clear message, no question.
    void folderInThePlaceOfTheReport_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }
    void folderInThePlaceOfTheReport()
    {
        QFETCH(int, language);
        ProgramFolderFixture fixture;
        prepareTest(3, 4);
        State().LanguageOffset = std::int16_t(1000 * language);
        const QString path = fixture.reviewPath("2007-08-16 Issue12 Argument34.txt");
        // A directory with a file inside sits at the report's path, so the name cannot be replaced
        // by a plain file write.
        QVERIFY(QDir().mkpath(path + "/inside"));
        over *window = openReview();
        Click(window, "save");
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QString("IXO"));
        QCOMPARE(shown.first().buttons, msg::Buttons(msg::Button::Ok));
        QCOMPARE(shown.first().icon, msg::Icon::Warning);
        // The expected message is built from the same language's text entries: entry 103 holds the
        // native-separator path and fills entry 101 together with the file name.
        const QString reason = TextEntry(103 + 1000 * language).arg(QDir::toNativeSeparators(path));
        QCOMPARE(shown.first().text, TextEntry(101 + 1000 * language).arg("2007-08-16 Issue12 Argument34.txt", reason));
        // The folder and its contents survive the failed save.
        QVERIFY(QFileInfo(path + "/inside").isDir());
    }

    void emptyReportSavesOnlyTypedText()
    {
        ProgramFolderFixture fixture;
        prepareTest(0, 0);
        over *window = openReview();
        QVERIFY(box(window)->toPlainText().isEmpty());
        Click(window, "save");
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        // With nothing in the box, the save only reports "Text empty" and creates no file.
        QCOMPARE(shown.first().text, QString("Text empty"));
        QCOMPARE(shown.first().title, QString("IXO"));
        QVERIFY(QDir(fixture.reviewPath({})).entryList(QDir::Files).isEmpty());

        box(window)->setPlainText("notes");
        Click(window, "save");
        // With no sections, the file is named by the date alone and holds only the typed text plus
        // the final CR LF.
        QCOMPARE(fixture.readFile(fixture.reviewPath("2007-08-16.txt")), QByteArray("notes\r\n"));
    }

    void copyPutsWholeTextOnClipboardAndSelectsIt()
    {
        ProgramFolderFixture fixture;
        prepareTest(3, 4);
        over *window = openReview();
        // Clearing the clipboard first stops any earlier content from satisfying the comparison.
        QGuiApplication::clipboard()->clear();
        Click(window, "copall");
        QPlainTextEdit *res = box(window);
        QCOMPARE(QGuiApplication::clipboard()->text(), res->toPlainText());
        // The whole text is selected and the box receives focus, and no message box appears.
        QCOMPARE(res->textCursor().selectedText().size(), res->toPlainText().size());
        QCOMPARE(window->focusWidget(), res);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
    }

    // What leaves the box keeps the box's characters: a non-breaking space belongs to its word (the counted
    // words of the report match what is saved), and every kind of line break becomes one line break.
    void copyAndSaveKeepTheCharactersOfTheBox()
    {
        ProgramFolderFixture fixture;
        // Only the Issue section is reported (argument words 0), so the file name has no Argument
        // part.
        prepareTest(2, 0);
        State().IssueEssay = u"one\u00a0two three"_s;
        over *window = openReview();
        QPlainTextEdit *res = box(window);
        res->moveCursor(QTextCursor::End);
        // Shift+Return inserts a line separator, not a paragraph break, and the copy must still
        // turn it into a plain LF.
        QTest::keyClick(res, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(res, u"four"_s);

        Click(window, "copall");
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(u"\n\none\u00a0two three\nfour"_s), qPrintable(copied));

        Click(window, "save");
        const QByteArray saved = fixture.readFile(fixture.reviewPath("2007-08-16 Issue12.txt"));
        // The non-breaking space is saved as its UTF-8 bytes C2 A0 rather than becoming a normal
        // space.
        QVERIFY2(saved.endsWith("\r\n\r\none\xc2\xa0two three\r\nfour\r\n"), saved.constData());
        // The saved file and the clipboard differ only in CR LF breaks and the trailing CR LF.
        QCOMPARE(saved, copied.toUtf8().replace("\n", "\r\n") + "\r\n");
    }

    void returnClosesFilesAndShowsMainWindow()
    {
        ProgramFolderFixture fixture;
        prepareTest(3, 4);
        QPointer<over> window = openReview();
        SettingsRecord stored;
        stored.Language = 1;
        // The settings file is written after the review opens, so a Language of 1 afterwards
        // proves the file was read again on return.
        fixture.writeDataFile(QStringLiteral("conf.dat"), stored.toBytes());
        Click(window, "back");
        // Posted deferred deletions are processed now, so a window closed with deleteLater is gone
        // and the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // The new main window's load opened the files again and read the settings file afresh.
        QVERIFY(IssuePool().isOpen());
        QVERIFY(ArgumentPool().isOpen());
        QCOMPARE(Settings().Language, std::int16_t(1));
        bool mainWindowShown = false;
        // The main window is recognised by its object name "Form1" and must be visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            mainWindowShown |= w->objectName() == "Form1" && w->isVisible();
        QVERIFY(mainWindowShown);
    }
};

QTEST_MAIN(ReviewReportTest)
#include "tst_review_report.moc"
