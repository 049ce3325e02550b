// Measures the Practice History window, against the budgets:
//   - Tools > Practice History... to the window shown, its list filled, the newest report shown and the whole
//     window painted: <= 150 ms, with 1,000 and with 10,000 kept tests
//   - the resident memory the first opening adds: <= 40 MiB above what the opening of an empty history adds
//   - the same opening followed by Progress, to its chart of the Issue words over every kept test drawn:
//     <= 150 ms with 1,000 kept tests
// Also prints the time to show another test's report and the files read per opening. Four histories, each
// measured in a process of its own (so that one's memory does not hide another's): empty; 1,000 tests with essays of
// typical length (450 and 350 words); 1,000 and 10,000 tests with two essays of 1,500 words each. Prints the medians
// and exits with 1 when a budget is exceeded.
//
//   ixo_bench_history                          all four, as above
//   ixo_bench_history --markdown               the same, with the rows of the README's performance table last
//   ixo_bench_history --fill FOLDER N WORDS    writes N kept tests of two WORDS-word essays into FOLDER (the
//                                              history folder of a program folder), for the frame benchmarks
#include "app/history.h"
#include "app/program_folder.h"
#include "ui/review/practice_history.h"
#include "ui/review/progress_chart.h"
#include "ui/review/progress_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

using namespace ixo;
using Clock = std::chrono::steady_clock;

namespace {

// The histories measured: name, kept tests, words of the Issue and of the Argument essay.
struct HistoryCase
{
    const char *name;
    int tests;
    int issueWords;
    int argumentWords;
};
constexpr HistoryCase Cases[] = {
    {"empty", 0, 0, 0},
    {"typical", 1000, 450, 350},
    {"long", 1000, 1500, 1500},
    {"10,000 long", 10000, 1500, 1500},
};
constexpr double OpenBudgetMs = 150;
constexpr double MemoryBudgetMiB = 40;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Resident memory of the process in KiB.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

QString essay(int words, int seed)
{
    const QStringList vocabulary =
        QStringLiteral("the argument assumes that a decline in reported cases proves the policy worked, "
                       "yet several other explanations remain plausible and well-documented")
            .split(QLatin1Char(' '));
    QString text;
    for (int i = 0; i < words; ++i) {
        text += vocabulary.at((i + seed) % vocabulary.size());
        text += (i % 120 == 119) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    return text.trimmed();
}

// Writes the history files directly (the program's own writer syncs each one, which only makes the set-up slow).
qint64 fillHistory(const QString &folder, int tests, int issueWords, int argumentWords)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDateTime first(QDate(2024, 1, 1), QTime(9, 0, 0));
    qint64 bytes = 0;
    for (int i = 0; i < tests; ++i) {
        const QDateTime ended = first.addSecs(i * 5400);
        // Each section as a test of today keeps it: its pace sampled every 10 seconds, its figures and a rating.
        const auto kept = [i](std::int16_t topicNo, int words, int seconds, int limit) {
            PracticeSection section{topicNo, words, seconds};
            PracticePace pace;
            pace.limitMinutes = std::int16_t(limit);
            pace.secondsUsed = seconds;
            pace.endWords = words;
            for (int s = 10; s <= seconds; s += 10)
                pace.samples.append(words * s / seconds);
            pace.sampleCount = std::int32_t(pace.samples.size());
            section.pace = pace;
            section.figures =
                PracticeFigures{1, words / 18, 7000 + i % 900, i % 9, (i % 9) * 10000 / std::max(words, 1)};
            section.ratingHalfPoints = std::int8_t(i % 13);
            return section;
        };
        const PracticeSection issue = kept(std::int16_t(1 + i % 244), issueWords, 2400 + i % 300, 45);
        const PracticeSection argument = kept(std::int16_t(1 + i % 242), argumentWords, 1700 + i % 100, 30);
        const QString report = QStringLiteral("TOPIC: ISSUE%1 - A topic of the pool.\r\nWORDS: %2\r\n\r\n")
                                   .arg(issue.topicNo)
                                   .arg(issueWords) +
                               essay(issueWords, i) +
                               QStringLiteral("\r\n\r\n\r\nTOPIC: ARGUMENT%1 - An argument.\r\nWORDS: %2\r\n\r\n")
                                   .arg(argument.topicNo)
                                   .arg(argumentWords) +
                               essay(argumentWords, i + 7);
        const QByteArray content = HistoryFileBytes({{ended, issue, argument}, report});
        QFile file(QDir(folder).filePath(HistoryFileName(ended)));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return -1;
        bytes += content.size();
    }
    return bytes;
}

PracticeHistory *openWindow()
{
    OpenPracticeHistory();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<PracticeHistory *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

void closeWindow(PracticeHistory *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool report(const char *what, double figure, const char *unit, double budget, const char *budgetText)
{
    const bool ok = figure <= budget;
    std::printf("%-58s %10.2f %-3s (budget %s) %s\n", what, figure, unit, budgetText, ok ? "ok" : "OVER");
    return ok;
}

// Tools > Practice History..., then Progress: the two windows shown and painted, the chart over every kept test.
// Gives the median, or a negative figure when the chart did not draw every test.
double chartOpening(int tests, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        PracticeHistory *window = openWindow();
        window->progress_Click();
        auto *progress = window->findChild<ProgressWindow *>(QStringLiteral("progress"));
        window->repaint();
        progress->repaint();
        QCoreApplication::processEvents();
        times.push_back(milliseconds(start, Clock::now()));
        const bool drawn = progress->chart()->series().points.size() == tests;
        delete progress;
        closeWindow(window);
        if (!drawn)
            return -1;
    }
    return median(times);
}

// One history, measured in this process. Prints its figures, and gives the opening's median, the memory the first
// opening added, and the opening with the Progress chart (0 when not measured).
bool measure(const HistoryCase &c, double *openMs, double *grownMiB, double *chartMs)
{
    const qint64 bytes = fillHistory(HistoryFolder(), c.tests, c.issueWords, c.argumentWords);
    if (bytes < 0) {
        std::printf("could not write the history\n");
        return false;
    }
    std::printf("\n%s: %d kept tests, essays of %d and %d words, %.1f MiB on disk\n", c.name, c.tests, c.issueWords,
                c.argumentWords, bytes / 1048576.0);

    // Memory: the reports the open window holds, and what the process grew by at the first opening.
    const long before = residentKiB();
    PracticeHistory *window = openWindow();
    const long grown = residentKiB() - before;
    if (!window || window->entries().size() != c.tests) {
        std::printf("the window did not list the %d tests\n", c.tests);
        return false;
    }
    closeWindow(window);

    const int rounds = c.tests > 1000 ? 7 : 21;
    std::vector<double> listTimes;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const QList<HistoryEntry> entries = ListHistory();
        listTimes.push_back(milliseconds(start, Clock::now()));
    }

    std::vector<double> openTimes, selectTimes;
    std::int64_t reads = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::int64_t readsBefore = HistoryFileReadsForTesting();
        const Clock::time_point start = Clock::now();
        window = openWindow();
        window->repaint(); // the whole window painted, list and report included
        QCoreApplication::processEvents();
        openTimes.push_back(milliseconds(start, Clock::now()));
        reads = HistoryFileReadsForTesting() - readsBefore;

        if (c.tests > 0) {
            auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("hlist"));
            auto *box = window->findChild<QPlainTextEdit *>(QStringLiteral("res"));
            const Clock::time_point selectStart = Clock::now();
            tree->setCurrentItem(tree->topLevelItem(c.tests / 2 + round));
            window->repaint();
            selectTimes.push_back(milliseconds(selectStart, Clock::now()));
            if (box->toPlainText().isEmpty()) {
                std::printf("no report shown\n");
                return false;
            }
        }
        closeWindow(window);
    }
    std::printf("%-58s %10lld\n", "files read per opening", static_cast<long long>(reads));
    std::printf("%-58s %10.1f MiB\n", "resident memory grown at the first opening", grown / 1024.0);
    std::printf("%-58s %10.2f ms\n", "reading the history folder, no window (median)", median(listTimes));
    if (!selectTimes.empty())
        std::printf("%-58s %10.2f ms\n", "another test selected to its report painted (median)", median(selectTimes));
    *openMs = median(openTimes);
    *grownMiB = grown / 1024.0;
    bool ok = report("menu item to the window usable (median)", *openMs, "ms", OpenBudgetMs, "150 ms");
    if (c.tests > 0 && c.tests <= 1000) {
        *chartMs = chartOpening(c.tests, rounds);
        if (*chartMs < 0) {
            std::printf("the Progress chart did not draw the %d tests\n", c.tests);
            return false;
        }
        ok &= report("the same, then Progress to its chart drawn (median)", *chartMs, "ms", OpenBudgetMs, "150 ms");
    }
    return ok;
}

// Runs each history in a process of its own and prints what they measured, then the figures beside the budgets.
int measureAll(const QString &program, bool markdown)
{
    bool ok = true;
    struct Figures
    {
        double openMs = 0;
        double grownMiB = 0;
        double chartMs = 0;
    };
    std::vector<Figures> figures;
    for (const HistoryCase &c : Cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("--case"), QString::fromLatin1(c.name)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
            std::printf("the measurement of %s did not finish\n", c.name);
            return 2;
        }
        ok &= child.exitCode() == 0;
        Figures f;
        for (const QByteArray &line : child.readAllStandardOutput().trimmed().split('\n')) {
            if (line.startsWith("figures "))
                std::sscanf(line.constData(), "figures %lf %lf %lf", &f.openMs, &f.grownMiB, &f.chartMs);
            else
                std::printf("%s\n", line.constData());
        }
        figures.push_back(f);
    }
    std::printf("\n");
    for (size_t i = 1; i < figures.size(); ++i) {
        const double above = figures[i].grownMiB - figures[0].grownMiB;
        char what[120];
        std::snprintf(what, sizeof what, "%s: memory above the empty history", Cases[i].name);
        ok &= report(what, above, "MiB", MemoryBudgetMiB, "40 MiB");
    }
    if (markdown) {
        std::printf("\n");
        for (size_t i = 1; i < figures.size(); ++i)
            std::printf("| Practice History opened offscreen, %s kept tests, essays of %s and %s words | offscreen | "
                        "%.1f ms | | "
                        "the empty history %.1f ms | %.2f | %s |\n"
                        "| the same: resident memory added above the empty history's | offscreen | %.1f MiB | | "
                        "the empty history %.1f MiB | | %s |\n",
                        Cases[i].tests == 10000 ? "10,000" : "1,000",
                        qPrintable(QLocale(QLocale::English).toString(Cases[i].issueWords)),
                        qPrintable(QLocale(QLocale::English).toString(Cases[i].argumentWords)), figures[i].openMs,
                        figures[0].openMs, figures[i].openMs / figures[0].openMs,
                        Cases[i].tests == 10000 ? "150 ms" : "as before", figures[i].grownMiB - figures[0].grownMiB,
                        figures[0].grownMiB, Cases[i].tests == 10000 ? "40 MiB" : "");
        for (size_t i = 1; i < figures.size(); ++i) {
            if (figures[i].chartMs > 0)
                std::printf("| Practice History and its Progress chart opened offscreen, 1,000 kept tests, essays of "
                            "%s and %s words | offscreen | %.1f ms | | the list alone %.1f ms | %.2f | 150 ms |\n",
                            qPrintable(QLocale(QLocale::English).toString(Cases[i].issueWords)),
                            qPrintable(QLocale(QLocale::English).toString(Cases[i].argumentWords)), figures[i].chartMs,
                            figures[i].openMs, figures[i].chartMs / figures[i].openMs);
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--fill") == 0) {
        QCoreApplication app(argc, argv);
        return fillHistory(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                           std::atoi(argv[4])) < 0
                   ? 2
                   : 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        // The offscreen platform says at every opening that it cannot raise a window or pass on its size hints;
        // nothing else is expected.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && !text.contains(QLatin1String("does not support raise")) &&
                !text.contains(QLatin1String("does not support propagateSizeHints")))
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        for (const HistoryCase &c : Cases) {
            if (std::strcmp(argv[2], c.name) != 0)
                continue;
            QTemporaryDir folder;
            SetProgramFolderForTesting(folder.path());
            std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
            double openMs = 0, grownMiB = 0, chartMs = 0;
            const bool ok = measure(c, &openMs, &grownMiB, &chartMs);
            std::printf("figures %.3f %.3f %.3f\n", openMs, grownMiB, chartMs);
            return ok ? 0 : 1;
        }
        return 2;
    }
    return measureAll(QCoreApplication::applicationFilePath(), argc > 1 && std::strcmp(argv[1], "--markdown") == 0);
}
