// The Issue topic selection pro3: the two draws, the choice, the countdown and the hand-over to pro4.
#include "app/data_files.h"
#include "app/random.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "test_support.h"
#include "ui/screens.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/pro3.h"
#include "ui/test/test_screen.h"
#include "ui/test/writing_screen.h"
#include "widgets.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ixo;
using ixo::testing::Child;

namespace {

// Builds the bytes of issue.dat: IssuePoolSize records numbered from 1, each with the text "Topic
// n <i>text</i>." and marked RecordInUse, encoded as Windows-1252. The markup in the text lets the
// screens be checked for showing it literally.
QByteArray issuePool()
{
    QByteArray bytes;
    for (int n = 1; n <= IssuePoolSize; ++n)
        bytes += EncodeRecord(SectionKind::Issue,
                              {std::int16_t(n), QStringLiteral("Topic %1 <i>text</i>.").arg(n), 0, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

// The draw that DrawTopicNumber(244) turns into topic n.
double drawFor(int n)
{
    // Gives the middle of the n-th of IssuePoolSize equal slices of [0, 1), so rounding cannot
    // carry the draw into a neighbouring slice. With 244 topics, n = 3 gives 2.5 / 244, about
    // 0.0102.
    return (n - 0.5) / IssuePoolSize;
}

QString topicText(int n)
{
    return QStringLiteral("Topic %1 <i>text</i>.").arg(n);
}

// Lists the object names of top-level widgets that are not hidden, in QApplication's order. The
// hand-over checks use it to show that pro4 alone is visible.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->isHidden())
            names << w->objectName();
    return names;
}

} // namespace

class TopicSelectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

    // The state must be set before ShowScreen, because pro3 reads it as it loads. MinutesLeft is
    // one less than the limit and SecondsLeft is 60, so 45 minutes gives 44:60, shown as "00:44".
    // A limit of -1 leaves MinutesLeft at -2. The scripted draws are used in order.
    pro3 *open(int issueTopicNo, const QList<double> &draws, int issueMinutes = 45)
    {
        State().IssueTopicNo = std::int16_t(issueTopicNo);
        Settings().IssueMinutes = std::int16_t(issueMinutes);
        State().MinutesLeft = std::int16_t(issueMinutes - 1);
        State().SecondsLeft = 60;
        ScriptRandomForTesting(draws);
        return qobject_cast<pro3 *>(ShowScreen(Screen::Pro3));
    }
    // Drives the clock by calling the timer slot directly rather than waiting on the real timer.
    // It stops early once the screen is hidden or destroyed, because running out of time hides
    // pro3 and hands over to pro4.
    static void tick(pro3 *screen, int count)
    {
        QPointer<pro3> alive(screen);
        for (int i = 0; i < count && alive && !alive->isHidden(); ++i)
            screen->Timer1_Timer();
    }

private slots:
    // Each test gets a fresh program folder holding only the scripted pool. OpenDataFiles must run
    // after issue.dat is written.
    void init()
    {
        m_folder = std::make_unique<testing::ProgramFolderFixture>();
        m_folder->writeDataFile(QStringLiteral("issue.dat"), issuePool());
        OpenDataFiles();
    }
    void cleanup() { m_folder.reset(); }

    void layout()
    {
        pro3 *screen = open(0, {drawFor(3), drawFor(9)});
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QStringLiteral("pro3"));
        for (const char *name : {"timing", "top1", "top2", "st1", "st2", "img_help", "Picture2", "ctop", "yes", "no"})
            QVERIFY2(Child(screen, name), name);
        // Help is grey while the topics are being chosen.
        QCOMPARE(Child<ImageButton>(screen, "img_help")->face(), Face::HelpGrey);
        QCOMPARE(Child<QPushButton>(screen, "st1")->text(), QStringLiteral("TOPIC 1"));
        QCOMPARE(Child<QPushButton>(screen, "st2")->palette().color(QPalette::Button), QColor(192, 192, 192));
        QVERIFY(Child(screen, "Picture2")->isHidden());
        // Plain text, so the "<i>" in each topic shows as written and is not rendered.
        QCOMPARE(Child<QLabel>(screen, "top1")->textFormat(), Qt::PlainText);
        QCOMPARE(Child<QLabel>(screen, "top1")->text(), topicText(3));
        QCOMPARE(Child<QLabel>(screen, "top2")->text(), topicText(9));
        auto *timer = Child<QTimer>(screen, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        // The confirmation panel covers the TOPIC buttons but not the title strip or the Help icon.
        const QRect panel = Child(screen, "Picture2")->geometry();
        QVERIFY(panel.contains(Child(screen, "st2")->geometry()));
        QVERIFY(!panel.intersects(Child(screen, "img_help")->geometry()));
        QVERIFY(panel.top() >= Child(screen, "timing")->geometry().bottom());
    }

    void draws_data()
    {
        QTest::addColumn<int>("issueTopicNo");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("topic1");
        QTest::addColumn<int>("topic2");
        QTest::newRow("two different draws") << 0 << QList<double>{drawFor(3), drawFor(9)} << 3 << 9;
        // When the second draw repeats the first, topic 2 is one less than topic 1, and topic 1
        // wraps round to 244. The next row shows 100 becoming 99.
        QTest::newRow("collision on topic 1 gives 244") << 0 << QList<double>{drawFor(1), drawFor(1)} << 1 << 244;
        QTest::newRow("collision on topic 100 gives 99") << 0 << QList<double>{drawFor(100), drawFor(100)} << 100 << 99;
        // The extremes of the draw map to the ends of the pool: 0.999999 gives 244 and 0.0 gives
        // 1.
        QTest::newRow("largest draw") << 0 << QList<double>{0.999999, 0.0} << 244 << 1;
        // A stored IssueTopicNo fixes topic 1, so only one draw is used, for topic 2. Drawing that
        // same number again gives one less (17 becomes 16).
        QTest::newRow("topic 17 fixed") << 17 << QList<double>{drawFor(50)} << 17 << 50;
        QTest::newRow("topic 17 fixed, draw of 17") << 17 << QList<double>{drawFor(17)} << 17 << 16;
    }
    void draws()
    {
        QFETCH(int, issueTopicNo);
        QFETCH(QList<double>, draws);
        QFETCH(int, topic1);
        QFETCH(int, topic2);
        pro3 *screen = open(issueTopicNo, draws);
        QCOMPARE(screen->topic1No(), topic1);
        QCOMPARE(screen->topic2No(), topic2);
        QCOMPARE(Child<QLabel>(screen, "top1")->text(), topicText(topic1));
        QCOMPARE(Child<QLabel>(screen, "top2")->text(), topicText(topic2));
    }

    void chooseAndConfirm()
    {
        pro3 *screen = open(0, {drawFor(3), drawFor(9)});
        QPointer<pro3> alive(screen);
        QTest::mouseClick(Child(screen, "st1"), Qt::LeftButton);
        QVERIFY(!Child(screen, "Picture2")->isHidden());
        QCOMPARE(Child<QLabel>(screen, "ctop")->text(), topicText(3));
        // No only hides the panel, and nothing is stored.
        QTest::mouseClick(Child(screen, "no"), Qt::LeftButton);
        QVERIFY(Child(screen, "Picture2")->isHidden());
        QCOMPARE(State().IssueTopicNo, std::int16_t(0));
        QTest::mouseClick(Child(screen, "st2"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>(screen, "ctop")->text(), topicText(9));
        // 75 ticks from 44:60 leave 43:45, which is what the stored time shows after Yes.
        tick(screen, 75); // the clock runs while the panel is shown
        QTest::mouseClick(Child(screen, "yes"), Qt::LeftButton);
        QCOMPARE(State().IssueTopicNo, std::int16_t(9));
        QCOMPARE(State().MinutesLeft, std::int16_t(43));
        QCOMPARE(State().SecondsLeft, std::int16_t(45));
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("pro4")});
        // pro3 is deleted later, not at once, so the deferred deletions must be run before alive
        // can be seen as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        auto *pro4 = qobject_cast<WritingScreen *>(QApplication::topLevelWidgets().value(0));
        QVERIFY(pro4);
        QCOMPARE(Child<QLabel>(pro4, "topic")->text(), topicText(9));
        QCOMPARE(Child<QLabel>(pro4, "timing")->text(), QStringLiteral("00:43"));
    }

    void clock_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("afterOneMinute");
        QTest::addColumn<int>("timeUpAt");
        QTest::newRow("45 minutes") << 45 << "00:44"
                                    << "00:43" << 2700;
        // With one minute the clock shows "00:00" from the start, and the second value is never
        // checked.
        QTest::newRow("1 minute") << 1 << "00:00"
                                  << "" << 60;
        QTest::newRow("90 minutes") << 90 << "01:29"
                                    << "01:28" << 5400;
    }
    void clock()
    {
        QFETCH(int, minutes);
        QFETCH(QString, atLoad);
        QFETCH(QString, afterOneMinute);
        QFETCH(int, timeUpAt);
        pro3 *screen = open(0, {drawFor(3), drawFor(9)}, minutes);
        QPointer<pro3> alive(screen);
        auto *timing = Child<QLabel>(screen, "timing");
        QCOMPARE(timing->text(), atLoad);
        // The display shows whole minutes only. The first 59 ticks bring SecondsLeft to 1, and
        // only the 60th changes the minute.
        tick(screen, 59);
        QCOMPARE(timing->text(), atLoad);
        if (minutes > 1) {
            tick(screen, 1);
            QCOMPARE(timing->text(), afterOneMinute);
            // This brings the tick count to timeUpAt - 1 (59 + 1 + 2639 = 2699 for 45 minutes), so
            // the next tick, the 2700th, is the one that runs out.
            tick(screen, timeUpAt - 61);
        }
        QVERIFY(!alive->isHidden());
        tick(screen, 1);
        QVERIFY(alive->isHidden());
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("pro4")});
    }

    void timeOut_data()
    {
        QTest::addColumn<int>("issueTopicNo");
        QTest::addColumn<QString>("chosen"); // the TOPIC button pressed before the time ran out, if any
        QTest::addColumn<bool>("thenNo");
        QTest::addColumn<int>("stored");
        // Nothing chosen stores topic 1. A topic whose confirmation panel is open when time runs
        // out is stored. After No, the choice falls back to topic 1. A fixed topic is always kept.
        QTest::newRow("random, nothing chosen") << 0 << "" << false << 3;
        QTest::newRow("random, topic 2 being confirmed") << 0 << "st2" << false << 9;
        QTest::newRow("random, topic 2 chosen then No") << 0 << "st2" << true << 3;
        QTest::newRow("fixed 17, topic 2 being confirmed") << 17 << "st2" << false << 17;
    }
    void timeOut()
    {
        QFETCH(int, issueTopicNo);
        QFETCH(QString, chosen);
        QFETCH(bool, thenNo);
        QFETCH(int, stored);
        // One minute, so the 60 ticks below run the clock out.
        pro3 *screen = open(issueTopicNo, {drawFor(3), drawFor(9)}, 1);
        if (!chosen.isEmpty())
            QTest::mouseClick(screen->findChild<QWidget *>(chosen), Qt::LeftButton);
        if (thenNo)
            QTest::mouseClick(Child(screen, "no"), Qt::LeftButton);
        tick(screen, 60);
        QCOMPARE(State().IssueTopicNo, std::int16_t(stored));
        QCOMPARE(State().MinutesLeft, std::int16_t(0));
        QCOMPARE(State().SecondsLeft, std::int16_t(0));
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("pro4")});
        // The writing screen shows the stored topic and runs out at its first tick.
        auto *pro4 = qobject_cast<WritingScreen *>(QApplication::topLevelWidgets().value(0) == screen
                                                       ? QApplication::topLevelWidgets().value(1)
                                                       : QApplication::topLevelWidgets().value(0));
        QVERIFY(pro4);
        QCOMPARE(Child<QLabel>(pro4, "topic")->text(), topicText(stored));
        // pro4 starts at 0:00, so its first tick expires the time. That records the 60 seconds
        // used in IssueElapsed.
        pro4->Timer1_Timer();
        QCOMPARE(pro4->panelKind(), PanelKind::TimeExpired);
        QCOMPARE(State().IssueElapsed, 60);
    }

    void unlimited()
    {
        // A limit of -1 means no limit: the timer is never started, and direct ticks do not hide
        // the screen.
        pro3 *screen = open(0, {drawFor(3), drawFor(9)}, -1);
        QCOMPARE(Child<QLabel>(screen, "timing")->text(), QStringLiteral("Unlimited"));
        QVERIFY(!Child<QTimer>(screen, "Timer1")->isActive());
        tick(screen, 5000);
        QVERIFY(!screen->isHidden());
        QTest::mouseClick(Child(screen, "st1"), Qt::LeftButton);
        QTest::mouseClick(Child(screen, "yes"), Qt::LeftButton);
        QCOMPARE(State().IssueTopicNo, std::int16_t(3));
        // The -2 set by open and the 60 seconds pass through unchanged when the topic is stored.
        QCOMPARE(State().MinutesLeft, std::int16_t(-2));
        QCOMPARE(State().SecondsLeft, std::int16_t(60));
    }
};

QTEST_MAIN(TopicSelectionTest)
#include "tst_topic_selection.moc"
