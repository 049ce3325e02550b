// Progress and the history as CSV, from the Practice History: the chart over three kept tests follows the choices
// of measure, section, format and dates, says how many tests it draws and how many it leaves out, is drawn sharp
// at a display scale of 2 and speaks Chinese; the CSV file holds one row per section, and a failed write says why.
#include "app/clock.h"
#include "app/data_files.h"
#include "app/history.h"
#include "app/test_state.h"
#include "failing_file_calls.h"
#include "test_support.h"
#include "ui/message_box.h"
#include "ui/review/practice_history.h"
#include "ui/review/progress_chart.h"
#include "ui/review/progress_window.h"
#include "widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::Click;
using ixo::testing::ProgramFolderFixture;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 12, 13);

QDateTime onDay(int daysAgo, int hour)
{
    return QDateTime(Today.addDays(-daysAgo), QTime(hour, 0));
}

// Three kept tests: 100 days ago, 40 days ago and yesterday. The middle one took only the Issue section, the
// last one only the Argument section.
void keepThreeTests()
{
    SetCurrentDateTimeForTesting(QDateTime(Today, QTime(12, 0)));
    OpenDataFiles();
    QVERIFY(KeepPractice({{onDay(100, 9), {12, 300, 2700}, {34, 250, 1800}}, u"TOPIC: ISSUE12\r\n\r\nOne."_s}).ok());
    QVERIFY(KeepPractice({{onDay(40, 20), {7, 420, 1800}, {}}, u"TOPIC: ISSUE7\r\n\r\nTwo."_s}).ok());
    QVERIFY(KeepPractice({{onDay(1, 10), {8, 510, 1500}, {5, 0, 61}}, u"TOPIC: ISSUE8\r\n\r\nThree."_s}).ok());
}

PracticeHistory *openHistory()
{
    OpenPracticeHistory();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("history") && w->isVisible())
            return qobject_cast<PracticeHistory *>(w);
    return nullptr;
}

ProgressWindow *openProgress(PracticeHistory *history)
{
    Click(history, "progress");
    return history->findChild<ProgressWindow *>(QStringLiteral("progress"));
}

QList<double> drawn(const ProgressWindow *window)
{
    QList<double> values;
    for (const ProgressPoint &point : window->chart()->series().points)
        values.append(point.value);
    return values;
}

void choose(ProgressWindow *window, const char *list, int index)
{
    Child<QComboBox>(window, QLatin1String(list))->setCurrentIndex(index);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testing::FailNextFileWrites(0);
        testing::CloseAllWindows();
        State().LanguageOffset = 0;
        SetCurrentDateTimeForTesting({});
    }

    // Each choice as the candidate makes it, with what the chart then draws and says under it.
    void choices_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dates");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("counts");

        QTest::addColumn<double>("top"); // of the chart's axis

        const int all = ProgressWindow::AllDates;
        QTest::newRow("Issue words, every date")
            << 0 << 0 << 0 << all << QList<double>{300, 420, 510} << u"Tests drawn: 3"_s << 600.0;
        QTest::newRow("Argument words, a section of no words counts")
            << 0 << 1 << 0 << all << QList<double>{250, 0} << u"Tests drawn: 2"_s << 250.0;
        QTest::newRow("minutes used") << 1 << 0 << 0 << all << QList<double>{45, 30, 25} << u"Tests drawn: 3"_s << 50.0;
        QTest::newRow("words per minute")
            << 2 << 0 << 0 << all << QList<double>{300 / 45.0, 14, 510 / 25.0} << u"Tests drawn: 3"_s << 25.0;
        QTest::newRow("MTLD, not kept by these tests")
            << 3 << 0 << 0 << all << QList<double>{} << u"Tests drawn: 0      Not recorded, left out: 3"_s << 10.0;
        QTest::newRow("spelling, on its own scale")
            << 4 << 0 << 0 << all << QList<double>{} << u"Tests drawn: 0      Not recorded, left out: 3"_s << 1.0;
        QTest::newRow("self-rating, its whole scale")
            << 5 << 0 << 0 << all << QList<double>{} << u"Tests drawn: 0      Not recorded, left out: 3"_s << 6.0;
        QTest::newRow("one format: none of these Classic tests is of today's")
            << 0 << 0 << 3 << all << QList<double>{} << u"Tests drawn: 0"_s << 10.0;
        QTest::newRow("last 30 days") << 0 << 0 << 0 << int(ProgressWindow::Last30Days) << QList<double>{510}
                                      << u"Tests drawn: 1"_s << 600.0;
        QTest::newRow("last 90 days") << 0 << 0 << 0 << int(ProgressWindow::Last90Days) << QList<double>{420, 510}
                                      << u"Tests drawn: 2"_s << 600.0;
    }

    void choices()
    {
        QFETCH(int, measure);
        QFETCH(int, section);
        QFETCH(int, format);
        QFETCH(int, dates);
        QFETCH(QList<double>, values);
        QFETCH(QString, counts);
        QFETCH(double, top);

        ProgramFolderFixture fixture;
        keepThreeTests();
        ProgressWindow *window = openProgress(openHistory());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u"Progress"_s);
        choose(window, "measure", measure);
        choose(window, "section", section);
        choose(window, "format", format);
        choose(window, "dates", dates);
        QCOMPARE(drawn(window), values);
        QCOMPARE(window->chart()->countsText(), counts);
        QCOMPARE(window->chart()->topValue(), top);
        // The dates can be typed only when chosen.
        QVERIFY(!Child<QDateEdit>(window, u"from"_s)->isEnabled());
    }

    // The dates typed: from 45 days ago to yesterday takes the last two; the last day is taken whole.
    void datesChosen()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        ProgressWindow *window = openProgress(openHistory());
        choose(window, "dates", ProgressWindow::DatesChosen);
        auto *from = Child<QDateEdit>(window, u"from"_s);
        auto *to = Child<QDateEdit>(window, u"to"_s);
        QVERIFY(from->isEnabled());
        from->setDate(Today.addDays(-45));
        to->setDate(Today.addDays(-1));
        QCOMPARE(drawn(window), (QList<double>{420, 510}));
        to->setDate(Today.addDays(-2));
        QCOMPARE(drawn(window), QList<double>{420});
        QCOMPARE(window->chart()->firstMoment(), Today.addDays(-45).startOfDay());
        QCOMPARE(window->chart()->lastMoment(), Today.addDays(-1).startOfDay());
    }

    // Each test a dot at the moment it ended, drawn in the line's colour at a display scale of 2; later tests
    // lie further right, more words higher up; the axis reaches above the most words.
    void drawnSharpAtScale2()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        ProgressWindow *window = openProgress(openHistory());
        ProgressChart *chart = window->chart();
        QVERIFY(chart->topValue() >= 510);
        QImage image(chart->size() * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        chart->render(&image);
        qreal lastX = -1, lastY = 1e9;
        for (const ProgressPoint &point : chart->series().points) {
            const QPointF at = chart->at(point.ended, point.value);
            QVERIFY(chart->plotArea().contains(at));
            QVERIFY(at.x() > lastX);
            QVERIFY(at.y() < lastY);
            lastX = at.x();
            lastY = at.y();
            QCOMPARE(image.pixelColor((at * 2).toPoint()), QColor(0, 70, 160));
        }
        // The background is white everywhere the chart drew, nothing left of the black fill.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::white));
    }

    // The history changes under an open chart: a test deleted from the list is gone from the chart at once.
    void followsTheList()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *history = openHistory();
        ProgressWindow *window = openProgress(history);
        QCOMPARE(drawn(window).size(), 3);
        msg::QueueAnswerForTesting(msg::Button::Yes);
        Click(history, "del"); // the newest, selected first
        QCOMPARE(drawn(window), (QList<double>{300, 420}));
        QCOMPARE(openProgress(history), window); // one at a time
    }

    void chinese()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        State().LanguageOffset = ChineseOffset;
        PracticeHistory *history = openHistory();
        QCOMPARE(Child<QPushButton>(history, u"progress"_s)->text(), u"进步曲线"_s);
        QCOMPARE(Child<QPushButton>(history, u"csv"_s)->text(), u"导出CSV"_s);
        ProgressWindow *window = openProgress(history);
        QCOMPARE(window->windowTitle(), u"进步曲线"_s);
        QCOMPARE(Child<QComboBox>(window, u"measure"_s)->currentText(), u"字数"_s);
        QCOMPARE(Child<QComboBox>(window, u"dates"_s)->currentText(), u"全部日期"_s);
        choose(window, "measure", 3);
        QCOMPARE(window->chart()->countsText(), u"绘制的练习：0次      未记录、未绘制：3次"_s);
    }

    // Export CSV: one row per section sat, oldest test last as the list has them, saved in the review folder as
    // Save to File saves; an existing file is replaced only when the candidate agrees.
    void exportCsv()
    {
        ProgramFolderFixture fixture;
        keepThreeTests();
        PracticeHistory *history = openHistory();
        Click(history, "csv");
        const QString path = fixture.reviewPath(u"Practice history 2026-12-13.csv"_s);
        // The moment with its offset from UTC, as the history keeps it.
        auto ended = [](int daysAgo, int hour) {
            const QDateTime moment = onDay(daysAgo, hour);
            return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate).toUtf8();
        };
        const QByteArray expected =
            "Ended,Section,Format,Topic,Words,Minutes used,Words per minute,MTLD,Misspelled per 100 words,"
            "Self-rating\r\n" +
            ended(1, 10) + ",Issue,Classic,8,510,25.00,20.4,,,\r\n" + ended(1, 10) +
            ",Argument,Classic,5,0,1.02,0.0,,,\r\n" + ended(40, 20) + ",Issue,Classic,7,420,30.00,14.0,,,\r\n" +
            ended(100, 9) + ",Issue,Classic,12,300,45.00,6.7,,,\r\n" + ended(100, 9) +
            ",Argument,Classic,34,250,30.00,8.3,,,\r\n";
        QCOMPARE(readAll(path), expected);
        QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"File saved to Practice history 2026-12-13.csv"_s);

        QVERIFY(QFile::resize(path, 0));
        msg::QueueAnswerForTesting(msg::Button::No);
        Click(history, "csv");
        shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, u"File already exist, overwrite?"_s);
        QCOMPARE(readAll(path), QByteArray());

        // A write that fails says so and why; the file keeps what it held.
        testing::FailNextFileWrites(1);
        msg::QueueAnswerForTesting(msg::Button::Yes);
        Click(history, "csv");
        shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().text.startsWith(u"The file Practice history 2026-12-13.csv could not be saved: "_s),
                 qPrintable(shown.last().text));
        QVERIFY2(shown.last().text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(shown.last().text));
        QCOMPARE(readAll(path), QByteArray());
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "tst_progress_window.moc"
