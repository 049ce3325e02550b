// Measures the Practice History window after years of practice, against the budgets:
//   - 10,000 kept tests of 1,500 words per essay: Tools > Practice History... to the window shown, its list
//     filled, the newest report shown and the whole window painted <= 150 ms, and the open window's memory
//     <= 40 MiB above the open window of an empty history
//   - 1,000 kept tests of typical length (450 and 350 words): the same opening <= 29 ms, as before the list read
//     the headers alone
// Also prints the time to show another test's report, the files read per opening and the time to read the
// folder without a window. Prints the medians and exits with 1 when a budget is exceeded.
#include "app/history.h"
#include "app/program_folder.h"
#include "ui/review/practice_history.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace ixo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 21;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time of the process, both threads of the listing included, in milliseconds: beside the wall clock,
// a figure that other programs on a shared machine change less.
double processorMilliseconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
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
qint64 fillHistory(int keptTests, int issueWords, int argumentWords)
{
    QDir(HistoryFolder()).removeRecursively();
    QDir().mkpath(HistoryFolder());
    const QDateTime first(QDate(2024, 1, 1), QTime(9, 0, 0));
    qint64 bytes = 0;
    for (int i = 0; i < keptTests; ++i) {
        const QDateTime ended = first.addSecs(i * 5400);
        const PracticeSection issue{std::int16_t(1 + i % 244), issueWords, 2400 + i % 300};
        const PracticeSection argument{std::int16_t(1 + i % 242), argumentWords, 1700 + i % 100};
        const QString report = QStringLiteral("TOPIC: ISSUE%1 - A topic of the pool.\r\nWORDS: %2\r\n\r\n")
                                   .arg(issue.topicNo)
                                   .arg(issueWords) +
                               essay(issueWords, i) +
                               QStringLiteral("\r\n\r\n\r\nTOPIC: ARGUMENT%1 - An argument.\r\nWORDS: %2\r\n\r\n")
                                   .arg(argument.topicNo)
                                   .arg(argumentWords) +
                               essay(argumentWords, i + 7);
        const QByteArray content = HistoryFileBytes({{ended, issue, argument}, report});
        QFile file(QDir(HistoryFolder()).filePath(HistoryFileName(ended)));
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

// Resident memory with the Practice History open, after what earlier steps freed went back to the system.
long residentWithWindowOpen()
{
    malloc_trim(0);
    PracticeHistory *window = openWindow();
    window->repaint();
    QCoreApplication::processEvents();
    malloc_trim(0);
    const long resident = residentKiB();
    closeWindow(window);
    return resident;
}

bool measure(const char *name, int keptTests, int issueWords, int argumentWords, double budgetMs,
             const char *budgetText, double budgetMiB)
{
    // The history of this round in a program folder of its own; an empty one beside it for the memory's reference.
    QTemporaryDir filled;
    QTemporaryDir empty;
    SetProgramFolderForTesting(filled.path());
    const qint64 bytes = fillHistory(keptTests, issueWords, argumentWords);
    if (bytes < 0) {
        std::printf("could not write the history\n");
        return false;
    }
    std::printf("\n%s: %d kept tests, essays of %d and %d words, %.1f MiB on disk\n", name, keptTests, issueWords,
                argumentWords, bytes / 1048576.0);

    PracticeHistory *window = openWindow();
    if (!window || window->entries().size() != keptTests) {
        std::printf("the window did not list the %d tests\n", keptTests);
        return false;
    }
    closeWindow(window);
    SetProgramFolderForTesting(empty.path());
    const long emptyKiB = residentWithWindowOpen();
    SetProgramFolderForTesting(filled.path());
    const long filledKiB = residentWithWindowOpen();

    std::vector<double> listTimes;
    for (int round = 0; round < Rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const QList<HistoryEntry> entries = ListHistory();
        listTimes.push_back(milliseconds(start, Clock::now()));
    }

    std::vector<double> openTimes, openProcessorTimes, selectTimes;
    std::int64_t reads = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::int64_t readsBefore = HistoryFileReadsForTesting();
        const double processorStart = processorMilliseconds();
        const Clock::time_point start = Clock::now();
        window = openWindow();
        window->repaint(); // the whole window painted, list and report included
        QCoreApplication::processEvents();
        openTimes.push_back(milliseconds(start, Clock::now()));
        openProcessorTimes.push_back(processorMilliseconds() - processorStart);
        reads = HistoryFileReadsForTesting() - readsBefore;

        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("hlist"));
        auto *box = window->findChild<QPlainTextEdit *>(QStringLiteral("res"));
        const Clock::time_point selectStart = Clock::now();
        tree->setCurrentItem(tree->topLevelItem(keptTests / 2 + round));
        window->repaint();
        selectTimes.push_back(milliseconds(selectStart, Clock::now()));
        if (box->toPlainText().isEmpty()) {
            std::printf("no report shown\n");
            return false;
        }
        closeWindow(window);
    }
    std::printf("%-58s %10lld\n", "files read per opening", static_cast<long long>(reads));
    std::printf("%-58s %10.2f ms\n", "reading the history folder, no window (median)", median(listTimes));
    std::printf("%-58s %10.2f ms\n", "another test selected to its report painted (median)", median(selectTimes));
    std::printf("%-58s %10.2f ms\n", "processor time of the opening, both threads (median)",
                median(openProcessorTimes));
    bool ok = report("menu item to the window usable (median)", median(openTimes), "ms", budgetMs, budgetText);
    if (budgetMiB > 0)
        ok &= report("memory of the open window above an empty history", (filledKiB - emptyKiB) / 1024.0, "MiB",
                     budgetMiB, "40 MiB");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform says at every opening that it cannot raise a window; nothing else is expected.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && !text.contains(QLatin1String("does not support raise")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    bool ok = measure("1,000 typical", 1000, 450, 350, 29.0, "29 ms", 0);
    ok &= measure("10,000 long", 10000, 1500, 1500, 150.0, "150 ms", 40.0);
    return ok ? 0 : 1;
}
