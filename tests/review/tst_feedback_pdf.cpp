// Save as PDF of the Feedback window: the report with its feedback and its pace chart as a PDF file that a
// reader renders (pdftoppm), in English and in Chinese; saved in the review folder as Save to File saves.
#include "app/program_folder.h"
#include "app/test_feedback.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "test_support.h"
#include "ui/message_box.h"
#include "ui/review/feedback_window.h"
#include "widgets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::Child;
using ixo::testing::Click;

namespace {

// Builds a feedback result for an Issue essay, shows it in a FeedbackWindow, gives the window a
// report and clicks its PDF button, then checks the message shown, the file's header and the first
// page that pdftoppm renders from it. `Report` is the same essay with CRLF line ends and a topic
// line in front; it is what `setReport` receives.
const QString Essay = u"Teh cat sat. Dr. Smith saw it.\n\nWe recieve mail."_s;
const QString Report =
    u"TOPIC: ISSUE12 - Topic twelve.\r\n\r\nTeh cat sat. Dr. Smith saw it.\r\n\r\nWe recieve mail."_s;

TestFeedback feedbackOnIssue()
{
    // Eleven samples here, then 18 tens are appended to make 29: six zeros, a rise of 2 to 10,
    // then level at 10.
    QList<std::int32_t> samples{0, 0, 0, 0, 0, 0, 2, 4, 6, 8, 10};
    while (samples.size() < 29)
        samples.append(10);
    TestState state;
    state.IssueTopicNo = 12;
    state.IssueEssay = Essay;
    state.IssueWords = 10;
    state.IssuePace = PaceRecord{30, 300, samples, 10};
    SettingsRecord settings;
    // Only the Issue essay is judged; the Argument part is skipped.
    settings.setSkip(Skip::Argument);
    // The spell checker is given dictionary paths that do not exist.
    SpellChecker missing(u"/nonexistent/en_US.aff"_s, u"/nonexistent/en_US.dic"_s);
    return FeedbackOnTest(state, settings, missing);
}

// The pages of `pdf` rendered at 72 dots per inch, or why not.
QList<QImage> render(const QString &pdf, QString &why)
{
    QTemporaryDir out;
    QProcess tool;
    tool.start(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, pdf, out.filePath(u"page"_s)});
    // A run that takes over 60 seconds or exits non-zero yields no pages, and its standard error
    // becomes the reason.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        why = QString::fromLocal8Bit(tool.readAllStandardError());
        return {};
    }
    QList<QImage> pages;
    // Files are sorted by name; the caller looks only at the first page.
    for (const QString &name : QDir(out.path()).entryList({u"page*.png"_s}, QDir::Files, QDir::Name))
        pages.append(QImage(out.filePath(name)));
    return pages;
}

// How many pixels of `image` are near `colour`.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 only when all three channels are within `tolerance`. With 40
            // around (0, 70, 160), for example, (30, 100, 120) counts.
            count += std::abs(c.red() - colour.red()) <= tolerance &&
                     std::abs(c.green() - colour.green()) <= tolerance &&
                     std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return count;
}

} // namespace

class FeedbackPdfTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("pdftoppm (poppler-utils, scripts/deps.sh test) is not installed");
    }
    void init() { m_folder = std::make_unique<testing::ProgramFolderFixture>(); }
    void cleanup()
    {
        testing::CloseAllWindows();
        m_folder.reset();
    }

    void savedAndRendered_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("button");
        QTest::newRow("English") << 0 << u"Save as PDF"_s;
        QTest::newRow("Chinese") << ChineseOffset << u"另存为PDF"_s;
    }

    void savedAndRendered()
    {
        QFETCH(int, language);
        QFETCH(QString, button);
        FeedbackWindow window(feedbackOnIssue(), language);
        window.show();
        // The PDF button stays hidden until a report has been set.
        QVERIFY(!Child<QPushButton>(&window, u"pdf"_s)->isVisibleTo(&window));
        window.setReport(u"2026-12-13 Issue12"_s, Report);
        QCOMPARE(Child<QPushButton>(&window, u"pdf"_s)->text(), button);
        QVERIFY(Child<QPushButton>(&window, u"pdf"_s)->isVisibleTo(&window));
        Click(&window, "pdf");
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        // Exactly one message is shown, and it names the saved file.
        QVERIFY2(shown.first().text.endsWith(u"2026-12-13 Issue12.pdf"_s), qPrintable(shown.first().text));

        const QString path = QDir(ReviewFolder()).filePath(u"2026-12-13 Issue12.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes.
        QVERIFY(file.read(5) == "%PDF-");
        file.close();

        QString why;
        const QList<QImage> pages = render(path, why);
        QVERIFY2(!pages.isEmpty(), qPrintable(why));
        // The first page holds text (dark pixels) and the pace chart: its line in blue, its time limit in red.
        const QImage &page = pages.first();
        // The page can be kept for a look: its path is the variable's value followed by the
        // language and ".png", so English ends in "0.png".
        if (qEnvironmentVariableIsSet("IXO_KEEP_PDF_PAGE"))
            page.save(qEnvironmentVariable("IXO_KEEP_PDF_PAGE") + QString::number(language) + u".png"_s);
        // At 72 dots per inch an A4 page is 595 by 842 pixels: 595 is more than 421, and 842 is
        // more than 595.
        QVERIFY2(page.width() > page.height() / 2 && page.height() > page.width(), "an upright page");
        // With a tolerance of 140 around black, any pixel whose channels are all 140 or less
        // counts as dark text.
        QVERIFY(pixelsNear(page, Qt::black, 140) > 1000);
        QVERIFY(pixelsNear(page, QColor(0, 70, 160), 40) > 20);
        QVERIFY(pixelsNear(page, QColor(190, 30, 30), 60) > 5);
    }
};

QTEST_MAIN(FeedbackPdfTest)
#include "tst_feedback_pdf.moc"
