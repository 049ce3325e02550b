// Measures the Practice History window with 1,000 kept tests, against the budget:
//   - Tools > Practice History... to the window shown, its list filled, the newest report shown and the whole
//     window painted: <= 150 ms
// Also prints the time to show another test's report, the files read per opening and the memory the open
// window holds. Two histories: essays of typical length (450 and 350 words) and long ones (1,500 words each).
// Prints the medians and exits with 1 when the budget is exceeded.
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

#include <unistd.h>

using namespace ixo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int KeptTests = 1000;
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
qint64 fillHistory(int issueWords, int argumentWords)
{
    QDir(HistoryFolder()).removeRecursively();
    QDir().mkpath(HistoryFolder());
    const QDateTime first(QDate(2024, 1, 1), QTime(9, 0, 0));
    qint64 bytes = 0;
    for (int i = 0; i < KeptTests; ++i) {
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

bool measure(const char *name, int issueWords, int argumentWords)
{
    const qint64 bytes = fillHistory(issueWords, argumentWords);
    if (bytes < 0) {
        std::printf("could not write the history\n");
        return false;
    }
    std::printf("\n%s: %d kept tests, essays of %d and %d words, %.1f MiB on disk\n", name, KeptTests, issueWords,
                argumentWords, bytes / 1048576.0);

    // Memory: the reports the open window holds, and what the process grew by at the first opening.
    const long before = residentKiB();
    PracticeHistory *window = openWindow();
    const long grown = residentKiB() - before;
    if (!window || window->entries().size() != KeptTests) {
        std::printf("the window did not list the %d tests\n", KeptTests);
        return false;
    }
    qint64 reportBytes = 0;
    for (const HistoryEntry &entry : window->entries())
        reportBytes += entry.reportUtf8.size();
    closeWindow(window);

    std::vector<double> listTimes;
    for (int round = 0; round < Rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const QList<HistoryEntry> entries = ListHistory();
        listTimes.push_back(milliseconds(start, Clock::now()));
    }

    std::vector<double> openTimes, selectTimes;
    std::int64_t reads = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::int64_t readsBefore = HistoryFileReadsForTesting();
        const Clock::time_point start = Clock::now();
        window = openWindow();
        window->repaint(); // the whole window painted, list and report included
        QCoreApplication::processEvents();
        openTimes.push_back(milliseconds(start, Clock::now()));
        reads = HistoryFileReadsForTesting() - readsBefore;

        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("hlist"));
        auto *box = window->findChild<QPlainTextEdit *>(QStringLiteral("res"));
        const Clock::time_point selectStart = Clock::now();
        tree->setCurrentItem(tree->topLevelItem(KeptTests / 2 + round));
        window->repaint();
        selectTimes.push_back(milliseconds(selectStart, Clock::now()));
        if (box->toPlainText().isEmpty()) {
            std::printf("no report shown\n");
            return false;
        }
        closeWindow(window);
    }
    std::printf("%-58s %10lld\n", "files read per opening", static_cast<long long>(reads));
    std::printf("%-58s %10.1f MiB\n", "report text held by the open window", reportBytes / 1048576.0);
    std::printf("%-58s %10.1f MiB\n", "resident memory grown at the first opening", grown / 1024.0);
    std::printf("%-58s %10.2f ms\n", "reading the history folder, no window (median)", median(listTimes));
    std::printf("%-58s %10.2f ms\n", "another test selected to its report painted (median)", median(selectTimes));
    return report("menu item to the window usable (median)", median(openTimes), "ms", 150.0, "150 ms");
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
    QTemporaryDir folder;
    SetProgramFolderForTesting(folder.path());
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    bool ok = measure("typical", 450, 350);
    ok &= measure("long", 1500, 1500);
    return ok ? 0 : 1;
}
