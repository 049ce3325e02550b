// The three test formats: the choice in Settings > Test Format and where it is kept, the main window in each
// format, the road of each, and the Issue writing screen with a topic's task instruction.
#include "app/program_folder.h"
#include "app/random.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/settings.h"
#include "data/task_instructions.h"
#include "data/test_format.h"
#include "main_window.h"
#include "pool_bytes.h"
#include "rules/writing.h"
#include "test_support.h"
#include "ui/main/form1.h"
#include "ui/message_box.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "ui/test/writing_screen.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::CloseForm1;
using ixo::testing::FindNamed;
using ixo::testing::OpenForm1;
using ixo::testing::ProgramFolderFixture;
using ixo::testing::RunDeferredDeletes;
using ixo::testing::TypeInto;
using ixo::testing::VisibleWindow;

Q_DECLARE_METATYPE(ixo::TestFormat)

namespace {

// A settings file as the Classic program leaves it: Chinese, odd spare bytes, Issue 50 minutes, Safe Mode on.
const QByteArray OldConf =
    QByteArray::fromHex("0100 3412 0000 ffff 3200 1e00 0000 0000 ffff 0000 0000 0000 0000 ffff 0000");

const char *formatItem(TestFormat format)
{
    switch (format) {
    case TestFormat::Today:
        return "m_s_fmt_t";
    case TestFormat::From2011:
        return "m_s_fmt_2";
    case TestFormat::Classic:
        break;
    }
    return "m_s_fmt_c";
}

// Issue topics 1 to 3, each naming its number; the program's pools hold 244, and a draw past these reads empty.
void writePools(const ProgramFolderFixture &folder)
{
    QList<TopicRecord> issue;
    for (int n = 1; n <= 3; ++n)
        issue.append({std::int16_t(n), QStringLiteral("Issue topic %1.").arg(n), 1, RecordInUse});
    folder.writeDataFile("issue.dat", testing::PoolBytes(SectionKind::Issue, issue, CodePage::Windows1252));
    folder.writeDataFile("argue.dat", testing::PoolBytes(SectionKind::Argument,
                                                         {{1, QStringLiteral("Argument topic 1."), 0, RecordInUse}},
                                                         CodePage::Windows1252));
}

// The wording that issue-tasks.txt gives topic `n`, read from the file itself.
QString shippedWording(int n)
{
    QFile file(QStringLiteral(":/topics/issue-tasks.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseTaskInstructions(file.readAll(), IssuePoolSize).instructions.forTopic(n);
}

} // namespace

class TestFormatsTest : public QObject
{
    Q_OBJECT

private slots:
    // What the format file says, and what anything else in its place reads as: Classic.
    void formatFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "<none>": no file; "<folder>": a folder at its path
        QTest::addColumn<TestFormat>("format");
        QTest::newRow("no file") << QByteArray("<none>") << TestFormat::Classic;
        QTest::newRow("a folder") << QByteArray("<folder>") << TestFormat::Classic;
        QTest::newRow("empty") << QByteArray() << TestFormat::Classic;
        QTest::newRow("today") << QByteArray("today\n") << TestFormat::Today;
        QTest::newRow("today, CR LF") << QByteArray("today\r\n") << TestFormat::Today;
        QTest::newRow("2011-2023") << QByteArray("2011-2023\n") << TestFormat::From2011;
        QTest::newRow("classic") << QByteArray("classic\n") << TestFormat::Classic;
        QTest::newRow("another case") << QByteArray("Today\n") << TestFormat::Classic;
        QTest::newRow("more words") << QByteArray("today 2011-2023\n") << TestFormat::Classic;
        QTest::newRow("binary") << QByteArray("\0\xff\x01", 3) << TestFormat::Classic;
    }
    void formatFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TestFormat, format);
        ProgramFolderFixture folder;
        if (bytes == "<folder>")
            QVERIFY(QDir().mkpath(TestFormatFilePath()));
        else if (bytes != "<none>")
            folder.writeDataFile("format.txt", bytes);
        QCOMPARE(ReadTestFormatFile(TestFormatFilePath()), format);
        QCOMPARE(TestFormatFromBytes(TestFormatFileBytes(format)), format);
        // The file lies beside the settings file, wherever that is.
        QCOMPARE(QFileInfo(TestFormatFilePath()).dir(), QFileInfo(SettingsFilePath()).dir());
    }

    // A settings file of the Classic program opens in the Classic format and is written back byte for byte, with
    // nothing beside it; a chosen format is kept beside it and read at the next start, the 30 bytes keeping their
    // meaning (only the timings take the format's minutes).
    void formatIsKeptBesideTheSettings()
    {
        ProgramFolderFixture folder;
        folder.writeDataFile("conf.dat", OldConf);
        QPointer<Form1> form = OpenForm1();
        QVERIFY(Child<QAction>(form, "m_s_fmt_c")->isChecked());
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), QString("50"));
        CloseForm1(form);
        QCOMPARE(folder.readFile(folder.dataPath("conf.dat")).toHex(' '), OldConf.toHex(' '));
        QVERIFY(!QFileInfo::exists(folder.dataPath("format.txt")));

        form = OpenForm1();
        Child<QAction>(form, "m_s_fmt_t")->trigger();
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), QString("30"));
        CloseForm1(form);
        SettingsRecord expected = SettingsRecord::fromBytes(OldConf);
        expected.IssueMinutes = 30;
        QCOMPARE(folder.readFile(folder.dataPath("conf.dat")).toHex(' '), expected.toBytes().toHex(' '));
        QCOMPARE(folder.readFile(folder.dataPath("format.txt")), QByteArray("today\n"));

        ResetProgramState(); // as a new start of the program
        form = OpenForm1();
        QVERIFY(Child<QAction>(form, "m_s_fmt_t")->isChecked());
        QVERIFY(!Child<QAction>(form, "m_s_fmt_c")->isChecked());
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), QString("30"));
        Child<QAction>(form, "m_s_fmt_c")->trigger();
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), QString("45"));
        QCOMPARE(Child<QLineEdit>(form, "ats")->text(), QString("30"));
        CloseForm1(form);
        QCOMPARE(folder.readFile(folder.dataPath("format.txt")), QByteArray("classic\n"));
        QCOMPARE(ReadSettingsFile(folder.dataPath("conf.dat")).IssueMinutes, 45);
    }

    // Installed for all users, the settings live in the user's own folder, and the format file with them: a chosen
    // format is written there and read back at the next start; the program folder is left alone.
    void formatFollowsTheSettingsIntoTheUsersFolder()
    {
        ProgramFolderFixture folder;
        writePools(folder);
        QTemporaryDir homes;
        const QString config = QDir(homes.path()).filePath(QStringLiteral("config"));
        SetUserFoldersForTesting(folder.path(), config, QDir(homes.path()).filePath(QStringLiteral("share")));
        QVERIFY(!PrepareFileHome()); // as the program does at its start
        QCOMPARE(TestFormatFilePath(), QDir(config).filePath(QStringLiteral("ixoran/format.txt")));
        QPointer<Form1> form = OpenForm1();
        Child<QAction>(form, "m_s_fmt_t")->trigger();
        CloseForm1(form);
        QCOMPARE(folder.readFile(TestFormatFilePath()), QByteArray("today\n"));
        QVERIFY(!QFileInfo::exists(folder.dataPath("format.txt")));
        ResetProgramState();
        SetUserFoldersForTesting(folder.path(), config, QDir(homes.path()).filePath(QStringLiteral("share")));
        QVERIFY(!PrepareFileHome()); // as the program does at its start
        form = OpenForm1();
        QVERIFY(Child<QAction>(form, "m_s_fmt_t")->isChecked());
        CloseForm1(form);
    }

    // A format file that cannot be written is reported by its own name, and conf.dat is written all the same.
    void formatFileNotWritten()
    {
        ProgramFolderFixture folder;
        folder.writeDataFile("conf.dat", OldConf);
        QVERIFY(QDir().mkpath(TestFormatFilePath())); // a folder in its place
        QPointer<Form1> form = OpenForm1();
        QVERIFY(Child<QAction>(form, "m_s_fmt_c")->isChecked());
        Child<QAction>(form, "m_s_fmt_2")->trigger();
        (void)msg::TakeShownForTesting();
        CloseForm1(form);
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(TestFormatFilePath())), qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains(QStringLiteral("folder")), qPrintable(shown[0].text));
        QCOMPARE(ReadSettingsFile(folder.dataPath("conf.dat")).IssueMinutes, 30);
        QVERIFY(QFileInfo(TestFormatFilePath()).isDir());
    }

    // The main window shows what the format uses: today's test has no Argument section and nothing to skip.
    void mainWindowShowsTheFormat_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<bool>("argument"); // the Argument frame and Skip Issue enabled
        QTest::addColumn<QString>("issueMinutes");
        QTest::addColumn<QString>("argumentMinutes");
        QTest::newRow("today") << TestFormat::Today << false << "30"
                               << "30";
        QTest::newRow("2011-2023") << TestFormat::From2011 << true << "30"
                                   << "30";
        QTest::newRow("classic") << TestFormat::Classic << true << "45"
                                 << "30";
    }
    void mainWindowShowsTheFormat()
    {
        QFETCH(TestFormat, format);
        QFETCH(bool, argument);
        QFETCH(QString, issueMinutes);
        QFETCH(QString, argumentMinutes);
        ProgramFolderFixture folder;
        // Skip Issue was on: in today's test it goes off, so that there is a section to write.
        SettingsRecord old = SettingsRecord::fromBytes(OldConf);
        old.setSkip(Skip::Issue);
        folder.writeDataFile("conf.dat", old.toBytes());
        folder.writeDataFile("format.txt", TestFormatFileBytes(format));
        QPointer<Form1> form = OpenForm1();
        QVERIFY(Child<QAction>(form, formatItem(format))->isChecked());
        QCOMPARE(Child(form, "Framea")->isEnabled(), argument);
        QCOMPARE(Child(form, "iskip")->isEnabled(), argument);
        QCOMPARE(Child<QCheckBox>(form, "iskip")->isChecked(), argument);
        QCOMPARE(Child(form, "its")->isVisibleTo(form), !argument);

        // Default: the format's timings, the format kept.
        TypeInto(form, "its", "60");
        msg::QueueAnswerForTesting(msg::Button::Yes);
        Child<QAction>(form, "m_s_def")->trigger();
        (void)msg::TakeShownForTesting();
        QCOMPARE(Child<QLineEdit>(form, "its")->text(), issueMinutes);
        QCOMPARE(Child<QLineEdit>(form, "ats")->text(), argumentMinutes);
        QCOMPARE(ChosenTestFormat(), format);
        QCOMPARE(Child(form, "Framea")->isEnabled(), argument);
        // Extended time: the boxes stay editable.
        QVERIFY(Child(form, "its")->isEnabled());
        CloseForm1(form);
        QCOMPARE(ReadSettingsFile(folder.dataPath("conf.dat")).IssueMinutes, issueMinutes.toShort());
    }

    // START in each format: the first screen, the clock it hands over and the topic; START checks only what the
    // format uses (an Argument entry that would fail is no fault in today's test).
    void firstScreen_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("issueTiming");
        QTest::addColumn<QString>("argumentTopic");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("minutesLeft");
        QTest::addColumn<int>("issueTopic"); // after START; 2: drawn at random (the script draws topic 2)
        const auto today = TestFormat::Today;
        const auto from2011 = TestFormat::From2011;
        QTest::newRow("today, directions") << today << ""
                                           << "30"
                                           << "x"
                                           << "pro1" << 29 << 12;
        QTest::newRow("today, default timing") << today << ""
                                               << "-1"
                                               << "x"
                                               << "pro1" << 29 << 12;
        QTest::newRow("today, extended time") << today << ""
                                              << "45"
                                              << ""
                                              << "pro1" << 44 << 12;
        QTest::newRow("today, quick start random") << today << "op_quick seti2"
                                                   << "30"
                                                   << "x"
                                                   << "pro4" << 29 << 2;
        QTest::newRow("today, quick start by number") << today << "op_quick"
                                                      << "30"
                                                      << "x"
                                                      << "pro4" << 29 << 12;
        QTest::newRow("2011-2023, quick start random") << from2011 << "op_quick seti2"
                                                       << "30"
                                                       << "3"
                                                       << "pro4" << 29 << 2;
        QTest::newRow("classic, quick start random") << TestFormat::Classic << "op_quick seti2"
                                                     << "45"
                                                     << "3"
                                                     << "pro3" << 44 << 0;
    }
    void firstScreen()
    {
        QFETCH(TestFormat, format);
        QFETCH(QString, setup);
        QFETCH(QString, issueTiming);
        QFETCH(QString, argumentTopic);
        QFETCH(QString, screen);
        QFETCH(int, minutesLeft);
        QFETCH(int, issueTopic);
        ProgramFolderFixture folder;
        writePools(folder);
        folder.writeDataFile("format.txt", TestFormatFileBytes(format));
        ScriptRandomForTesting({1.5 / IssuePoolSize, 0.5});
        QPointer<Form1> form = OpenForm1();
        TypeInto(form, "iss", "12");
        TypeInto(form, "arg", argumentTopic);
        TypeInto(form, "its", issueTiming);
        for (const QString &box : setup.split(u' ', Qt::SkipEmptyParts))
            QTest::mouseClick(Child<QAbstractButton>(form, box), Qt::LeftButton);
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(msg::TakeShownForTesting().isEmpty(), "START stopped at a check");
        QVERIFY(VisibleWindow(screen));
        QCOMPARE(State().MinutesLeft, minutesLeft);
        QCOMPARE(State().IssueTopicNo, issueTopic);
    }

    // After the Issue directions: the choice of two topics in the Classic test, the writing screen in the others.
    void issueDirectionsLeadOn_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<QString>("next");
        QTest::newRow("today") << TestFormat::Today << "pro4";
        QTest::newRow("2011-2023") << TestFormat::From2011 << "pro4";
        QTest::newRow("classic") << TestFormat::Classic << "pro3";
    }
    void issueDirectionsLeadOn()
    {
        QFETCH(TestFormat, format);
        QFETCH(QString, next);
        ProgramFolderFixture folder;
        writePools(folder);
        folder.writeDataFile("format.txt", TestFormatFileBytes(format));
        QPointer<Form1> form = OpenForm1();
        QTest::mouseClick(Child<QAbstractButton>(form, "seti2"), Qt::LeftButton);
        TypeInto(form, "arg", "1");
        ScriptRandomForTesting({2.5 / IssuePoolSize});
        QTest::mouseClick(Child(form, "start"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Click(VisibleWindow("pro1"), "dismiss");
        Click(VisibleWindow("pro1"), "dismiss");
        Click(VisibleWindow("pro1"), "proceed");
        RunDeferredDeletes();
        Click(VisibleWindow("pro2"), "proceed");
        RunDeferredDeletes();
        QVERIFY(VisibleWindow(next));
        if (next == u"pro4") {
            QCOMPARE(State().IssueTopicNo, 3);
            QCOMPARE(Child<QLabel>(VisibleWindow("pro4"), "topic")->text(), QString("Issue topic 3."));
        }
    }

    // The writing screen of the later formats: the topic, its task instruction under it, and an essay box 45 pixels
    // shorter; the Classic screen has no instruction of a topic's own.
    void writingScreenWithTheTask_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << TestFormat::Today << "Practice Test - Analyze an Issue";
        QTest::newRow("2011-2023") << TestFormat::From2011 << "Practice Test - Section 1";
        QTest::newRow("classic") << TestFormat::Classic << "Practice Test - Section 1";
    }
    void writingScreenWithTheTask()
    {
        QFETCH(TestFormat, format);
        QFETCH(QString, title);
        ProgramFolderFixture folder;
        writePools(folder);
        OpenTopicPools(DataFolder(), CodePage::Windows1252);
        ChosenTestFormat() = format;
        Settings().IssueMinutes = 30;
        WritingScreen *screen = testing::OpenIssueWritingScreen(2, 30, {});
        QVERIFY(screen);
        QCOMPARE(Child<QLabel>(screen, "Lab_Title")->text(), title);
        auto *topic = Child<QLabel>(screen, "topic");
        QCOMPARE(topic->text(), QString("Issue topic 2."));
        auto *task = FindNamed<QLabel>(screen, "task");
        const int classicBox = 3840 / 15;
        if (format == TestFormat::Classic) {
            QVERIFY(!task);
            QCOMPARE(Child(screen, "tin")->height(), classicBox);
            return;
        }
        QVERIFY(task);
        QVERIFY(!shippedWording(2).isEmpty());
        QCOMPARE(task->text(), shippedWording(2));
        QCOMPARE(task->text(), IssueTaskInstruction(2));
        // The instruction stands under the topic, wholly inside the topic band, above the essay.
        QVERIFY(task->geometry().top() > topic->geometry().bottom());
        const QRect band = Child(screen, "Shape2")->geometry();
        QVERIFY(band.contains(task->geometry()));
        QVERIFY(task->heightForWidth(task->width()) <= task->height());
        QCOMPARE(Child(screen, "tin")->height(), classicBox - 45);
        QVERIFY(Child(screen, "tin")->geometry().top() > band.bottom());
        // The clock hands over the format's 30 minutes.
        QCOMPARE(screen->countdown().minutes(), 29);
    }

    // Topic and instruction fit the band: the longest topic of the shipped pool with the longest instruction at the
    // screen's own text size, and a topic as long as the pool can hold, set smaller.
    void topicAndInstructionFit_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("pixels"); // the text size that fits
        QFile source(QStringLiteral(IXO_TOPICS_DIR "/issue.txt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString longest;
        for (const QString &line : QString::fromUtf8(source.readAll()).split(u'\n'))
            if (!line.startsWith(QStringLiteral("==")) && !line.startsWith(u'#') && line.size() > longest.size())
                longest = line;
        QVERIFY(longest.size() > 200);
        QTest::newRow("longest shipped") << longest << 12;
        QTest::newRow("as long as a topic can be")
            << QString(QStringLiteral("A topic of many words, ")).repeated(18).left(402) << 0;
    }
    void topicAndInstructionFit()
    {
        QFETCH(QString, topic);
        QFETCH(int, pixels);
        // The topic stands at the number of a topic with the longest instruction.
        QFile file(QStringLiteral(":/topics/issue-tasks.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TaskInstructions all = ParseTaskInstructions(file.readAll(), IssuePoolSize).instructions;
        int number = 1;
        for (int n = 1; n <= IssuePoolSize; ++n)
            if (all.forTopic(n).size() > all.forTopic(number).size())
                number = n;
        QList<TopicRecord> topics;
        for (int n = 1; n <= number; ++n)
            topics.append({std::int16_t(n), n == number ? topic : QStringLiteral("Short."), 1, RecordInUse});
        ProgramFolderFixture folder;
        folder.writeDataFile("issue.dat", testing::PoolBytes(SectionKind::Issue, topics, CodePage::Windows1252));
        OpenTopicPools(DataFolder(), CodePage::Windows1252);
        ChosenTestFormat() = TestFormat::Today;
        WritingScreen *screen = testing::OpenIssueWritingScreen(number, 30, {});
        auto *label = Child<QLabel>(screen, "task");
        QCOMPARE(label->text(), all.forTopic(number));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        auto *topicLabel = Child<QLabel>(screen, "topic");
        QCOMPARE(topicLabel->text(), topic);
        if (pixels)
            QCOMPARE(topicLabel->font().pixelSize(), pixels);
        QVERIFY(topicLabel->heightForWidth(topicLabel->width()) <= topicLabel->height());
        QVERIFY(label->geometry().top() > topicLabel->geometry().bottom());
        QVERIFY(Child(screen, "Shape2")->geometry().contains(label->geometry()));
    }

    // Today's test ends after its only section: End of Section says so, the closing panel follows, and the Test
    // Review reports the one section with its task instruction under the topic.
    void todayEndsAfterItsOnlySection()
    {
        ProgramFolderFixture folder;
        writePools(folder);
        OpenTopicPools(DataFolder(), CodePage::Windows1252);
        ChosenTestFormat() = TestFormat::Today;
        Settings().IssueMinutes = 30;
        Settings().setSkip(Skip::None);
        WritingScreen *screen = testing::OpenIssueWritingScreen(2, 30, QStringLiteral("One short essay."));
        Click(screen, "squit");
        Click(screen, "Image2");
        QCOMPARE(Child<QLabel>(screen, "Lab_4")->text(),
                 QString("You have finished this section, the last of this test."));
        QVERIFY(Child(screen, "Lab_4")->isVisibleTo(screen));
        Click(screen, "Image4");
        QCOMPARE(screen->panelKind(), PanelKind::TestComplete);
        QVERIFY(Child(screen, "Lab_5")->isVisibleTo(screen));
        Click(screen, "Image4");
        RunDeferredDeletes();
        QWidget *review = VisibleWindow("over");
        QVERIFY(review);
        const QString report = Child<QPlainTextEdit>(review, "res")->toPlainText();
        QVERIFY2(report.startsWith(QStringLiteral("TOPIC: ISSUE2 - Issue topic 2.\nTASK: ") + shippedWording(2) +
                                   QStringLiteral("\nWORDS: 3")),
                 qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("ARGUMENT")));
        // The practice history keeps the report as built, instruction and all, and shows it from there.
        QVERIFY(testing::WaitUntilKeptShown(review));
        const QStringList kept = QDir(ReviewFolder() + QStringLiteral("/history")).entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        const QByteArray history = folder.readFile(ReviewFolder() + QStringLiteral("/history/") + kept[0]);
        QVERIFY2(history.contains(("\r\nTASK: " + shippedWording(2) + "\r\n").toUtf8()), history.constData());
    }

    // The rules of the formats' panels: in today's test the Issue section is the last.
    void proceedInEachFormat_data()
    {
        QTest::addColumn<TestFormat>("format");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("step");
        QTest::newRow("today, Issue") << TestFormat::Today << int(SectionKind::Issue)
                                      << int(ProceedStep::ShowTestComplete);
        QTest::newRow("2011-2023, Issue")
            << TestFormat::From2011 << int(SectionKind::Issue) << int(ProceedStep::OpenArgumentDirections);
        QTest::newRow("2011-2023, Argument")
            << TestFormat::From2011 << int(SectionKind::Argument) << int(ProceedStep::ShowTestComplete);
        QTest::newRow("classic, Issue") << TestFormat::Classic << int(SectionKind::Issue)
                                        << int(ProceedStep::OpenArgumentDirections);
    }
    void proceedInEachFormat()
    {
        QFETCH(TestFormat, format);
        QFETCH(int, section);
        QFETCH(int, step);
        QCOMPARE(int(ProceedFrom(PanelKind::SectionEnd, SectionKind(section), SettingsRecord{}, format)), step);
    }

    // Every topic beyond the instructions, and topic numbers that are no topic, get the plain instruction.
    void fallbackInstruction()
    {
        QCOMPARE(IssueTaskInstruction(IssuePoolSize + 1), FallbackTaskInstruction());
        QCOMPARE(IssueTaskInstruction(0), FallbackTaskInstruction());
        QCOMPARE(IssueTaskInstruction(-3), FallbackTaskInstruction());
        QCOMPARE(IssueTaskInstruction(IssuePoolSize), shippedWording(IssuePoolSize));
    }
};

QTEST_MAIN(TestFormatsTest)
#include "tst_test_formats.moc"
