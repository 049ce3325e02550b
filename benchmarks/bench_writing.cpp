// Measures what the writing screen does on every keystroke and once a minute, against the budgets:
//   - a typed character with Auto word count, from the key press to the updated word count and the painted essay
//     box, offscreen: <= 1 ms, in an essay of 1,500 words and in one of 200,000 characters (beside a bare
//     QPlainTextEdit holding the same essay)
//   - CountWords over the 1,500-word essay: <= 4 x one plain pass over the same text (counting its spaces)
//   - the atomic autosave: <= 1.3 x a bare write + flush + rename of the same bytes, at every size from 500 to
//     200,000 characters
//   - the tick of the clock that saves the essay (Safe Mode, 200,000 characters): its new time painted no later
//     than on an ordinary tick (within 0.1 ms)
// Prints the medians and exits with 1 when a budget is exceeded; with --markdown, the rows of the README's
// performance table last.
#include "app/autosave.h"
#include "app/clock.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/autosave_file.h"
#include "data/file_calls.h"
#include "frames/essay_text.h"
#include "rules/word_count.h"
#include "ui/test/writing_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using namespace ixo;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double microseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

template <class T> void keep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

bool report(const char *what, double figure, const char *unit, double budget, const char *budgetText)
{
    const bool ok = figure <= budget;
    std::printf("%-66s %10.3f %-3s (budget %s) %s\n", what, figure, unit, budgetText, ok ? "ok" : "OVER");
    return ok;
}

std::vector<std::string> rows; // the README's rows, printed last with --markdown

void row(const char *what, const char *figure, const char *reference, double ratio, const char *budget)
{
    char line[400];
    std::snprintf(line, sizeof line, "| %s | offscreen | %s | | %s | %.2f | %s |", what, figure, reference, ratio,
                  budget);
    rows.emplace_back(line);
}

// Types `rounds` letters at the end of the box (each begins a new word and is taken back with Backspace, so the
// essay keeps its size) and returns the median time from the press to the end of the painting it caused.
// `updated` tells whether the letter's effect (the word count) is shown.
template <class Updated> double typeLetters(QPlainTextEdit *box, int rounds, Updated updated)
{
    box->moveCursor(QTextCursor::End);
    box->setFocus();
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const int key = Qt::Key_A + i % 26;
        const QString typed(QChar(u'a' + i % 26));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        const Clock::time_point start = Clock::now();
        QApplication::sendEvent(box, &press);
        QCoreApplication::processEvents(); // the layout and the painting of the box and the count
        times.push_back(microseconds(start, Clock::now()));
        QApplication::sendEvent(box, &release);
        if (!updated())
            return -1;
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(box, &back);
        QCoreApplication::processEvents();
    }
    return median(times);
}

// A typed letter in the writing screen with Auto word count, and in a bare QPlainTextEdit of the same size and
// font holding the same essay.
bool measureTyping(const char *name, const QString &text)
{
    Settings().WordCount = -1;
    Settings().ShowWordsAuto = -1;
    Settings().IssueMinutes = 45;
    State().MinutesLeft = 44;
    State().SecondsLeft = 60;
    auto *screen = new WritingScreen(SectionKind::Issue);
    screen->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    screen->show();
    auto *box = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
    auto *wordshow = screen->findChild<QAbstractButton *>(QStringLiteral("wordshow"));
    box->setPlainText(text);
    const QString counted = WordCountText(CountWords(text) + 1);
    const double ours = typeLetters(box, 1000, [&] { return wordshow->text() == counted; });
    const QRect place = box->geometry();
    const QFont font = box->font();
    screen->close();
    delete screen;
    if (ours < 0) {
        std::printf("word count not updated: %s\n", qPrintable(wordshow->text()));
        return false;
    }

    QWidget window;
    window.setFixedSize(640, 480);
    auto *bare = new QPlainTextEdit(&window);
    bare->setFrameShape(QFrame::NoFrame);
    bare->setFont(font);
    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare->setGeometry(place);
    bare->setPlainText(text);
    window.show();
    const qsizetype before = bare->document()->characterCount();
    const double theirs = typeLetters(bare, 1000, [&] { return bare->document()->characterCount() == before + 1; });
    if (theirs < 0) {
        std::printf("the bare box did not take the letter\n");
        return false;
    }

    char what[160];
    std::snprintf(what, sizeof what, "bare QPlainTextEdit, %s (median)", name);
    std::printf("%-66s %10.3f ms\n", what, theirs / 1000.0);
    std::snprintf(what, sizeof what, "typed character to count and box painted, %s (median)", name);
    const bool ok = report(what, ours / 1000.0, "ms", 1.0, "1 ms");
    std::snprintf(what, sizeof what, "a key typed: handling and painting, %s", name);
    char figure[40], reference[80];
    std::snprintf(figure, sizeof figure, "%.3f ms", ours / 1000.0);
    std::snprintf(reference, sizeof reference, "bare QPlainTextEdit %.3f ms", theirs / 1000.0);
    row(what, figure, reference, ours / theirs, "1 ms");
    return ok;
}

// The atomic autosave of an essay of `text`'s size against a bare write, flush and rename of the same bytes.
bool measureAutosave(const QString &folder, const QString &text)
{
    const QString topic = QStringLiteral("A topic of moderate length for the header line of the autosave.");
    const QByteArray bytes = DraftContent(SectionKind::Issue, 12, topic, text, QStringLiteral("date"));
    const QString barePath = QDir(folder).filePath(QStringLiteral("bare.txt"));
    const QString bareTemp = barePath + QStringLiteral(".tmp");
    // The writes take turns in each round, so that the disk's changing load falls on them alike.
    auto bareWrite = [&](bool durable) {
        const Clock::time_point start = Clock::now();
        QFile file(bareTemp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush() || (durable && ::fsync(file.handle()) != 0))
            return -1.0;
        file.close();
        std::rename(QFile::encodeName(bareTemp).constData(), QFile::encodeName(barePath).constData());
        return microseconds(start, Clock::now());
    };
    const bool large = text.size() >= 50000;
    std::vector<double> saveTimes, bareTimes, syncedTimes;
    for (int round = 0; round < (large ? 201 : 301); ++round) {
        const Clock::time_point start = Clock::now();
        if (!SaveDraft(SectionKind::Issue, 12, topic, text).ok()) {
            std::printf("autosave failed\n");
            return false;
        }
        saveTimes.push_back(microseconds(start, Clock::now()));
        bareTimes.push_back(bareWrite(false));
        // For comparison: the bare write made durable (the data reaches the disk before the rename), which the
        // autosave does not wait for.
        if (round % 10 == 0)
            syncedTimes.push_back(bareWrite(true));
        if (bareTimes.back() < 0 || (!syncedTimes.empty() && syncedTimes.back() < 0)) {
            std::printf("bare write failed\n");
            return false;
        }
    }
    const double save = median(saveTimes), bare = median(bareTimes);
    char what[160];
    std::snprintf(what, sizeof what, "atomic autosave, %lld characters (median)", static_cast<long long>(text.size()));
    std::printf("%-66s %10.1f us (%lld bytes)\n", what, save, static_cast<long long>(bytes.size()));
    std::printf("%-66s %10.1f us\n", "bare write + flush + rename (median)", bare);
    std::printf("%-66s %10.1f us\n", "bare write + flush + fsync + rename (median)", median(syncedTimes));
    std::snprintf(what, sizeof what, "atomic autosave / bare write, %lld characters",
                  static_cast<long long>(text.size()));
    const bool ok = report(what, save / bare, "x", 1.3, "1.3x");
    std::snprintf(what, sizeof what, "autosave of %lld characters", static_cast<long long>(text.size()));
    char figure[40], reference[80];
    std::snprintf(figure, sizeof figure, "%.0f us", save);
    std::snprintf(reference, sizeof reference, "bare write and rename %.0f us", bare);
    row(what, figure, reference, save / bare, "1.3x");
    return ok;
}

// Counts the saves: each begins by making its temporary file.
class CountedFileCalls final : public FileCalls
{
public:
    int createNew(const char *path, mode_t mode) override
    {
        ++saves;
        return FileCalls::createNew(path, mode);
    }
    int saves = 0;
};

// Records when the clock was last painted.
class PaintClock final : public QObject
{
public:
    Clock::time_point painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = Clock::now();
        return false;
    }
};

// The clock's ticks in the last five minutes of a section with Safe Mode, where each tick shows new seconds and
// the first of each minute saves the essay: from the tick to its new time painted, on the saving ticks and on
// the others.
bool measureTicks(const QString &text)
{
    std::vector<double> saving, ordinary;
    CountedFileCalls calls;
    SetFileCallsForTesting(&calls);
    for (int section = 0; section < 5; ++section) {
        Settings().SafeMode = -1;
        Settings().IssueMinutes = 45;
        State().MinutesLeft = 4;
        State().SecondsLeft = 60;
        auto *screen = new WritingScreen(SectionKind::Issue);
        screen->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        screen->show();
        screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"))->setPlainText(text);
        PaintClock watch;
        screen->findChild<QWidget *>(QStringLiteral("timing"))->installEventFilter(&watch);
        QCoreApplication::processEvents();
        for (int tick = 0; tick < 230; ++tick) {
            const int savesBefore = calls.saves;
            watch.painted = {};
            const Clock::time_point start = Clock::now();
            screen->Timer1_Timer();
            QCoreApplication::processEvents();
            if (watch.painted == Clock::time_point{})
                continue; // the blink hid the clock
            (calls.saves > savesBefore ? saving : ordinary).push_back(microseconds(start, watch.painted));
        }
        screen->close();
        delete screen;
    }
    SetFileCallsForTesting(nullptr);
    if (saving.empty() || ordinary.empty()) {
        std::printf("no saving tick painted\n");
        return false;
    }
    const double save = median(saving), plain = median(ordinary);
    std::printf("%-66s %10.3f ms (%zu ticks)\n", "ordinary tick to the clock painted (median)", plain / 1000.0,
                ordinary.size());
    // No later than an ordinary tick: within a tenth of a millisecond of it, far less than any save takes.
    const bool ok = report("saving tick to the clock painted (median)", save / 1000.0, "ms", plain / 1000.0 + 0.1,
                           "an ordinary tick + 0.1 ms");
    char figure[40], reference[80];
    std::snprintf(figure, sizeof figure, "%.3f ms", save / 1000.0);
    std::snprintf(reference, sizeof reference, "an ordinary tick %.3f ms", plain / 1000.0);
    row("the tick that saves 200,000 characters, to the clock painted", figure, reference, save / plain,
        "an ordinary tick + 0.1 ms");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadLocalTimeZoneOnce(); // as the program does at its start
    QApplication app(argc, argv);
    const bool markdown = argc > 1 && std::strcmp(argv[1], "--markdown") == 0;
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("review"));
    SetProgramFolderForTesting(folder.path());

    const QString text = bench::EssayOfWords(1500).trimmed();
    bool ok = true;
    std::printf("essay: %d words, %lld characters\n", int(CountWords(text)), static_cast<long long>(text.size()));

    // 1. Typing with Auto word count.
    ok &= measureTyping("1,500-word essay", bench::EssayOfWords(1500));
    ok &= measureTyping("200,000 characters", bench::EssayOfLength(200000));

    // 2. CountWords against one plain pass over the same text.
    {
        std::vector<double> countTimes, passTimes;
        for (int round = 0; round < 201; ++round) {
            constexpr int repeat = 200;
            Clock::time_point start = Clock::now();
            for (int i = 0; i < repeat; ++i)
                keep(CountWords(text));
            countTimes.push_back(microseconds(start, Clock::now()) / repeat);
            start = Clock::now();
            for (int i = 0; i < repeat; ++i) {
                const char16_t *data = QStringView(text).utf16();
                keep(std::count(data, data + text.size(), u' '));
            }
            passTimes.push_back(microseconds(start, Clock::now()) / repeat);
        }
        const double count = median(countTimes), pass = median(passTimes);
        std::printf("%-66s %10.3f us\n", "CountWords over the essay (median)", count);
        std::printf("%-66s %10.3f us\n", "one plain pass, counting spaces (median)", pass);
        ok &= report("CountWords / plain pass", count / pass, "x", 4.0, "4x");
        char figure[40], reference[80];
        std::snprintf(figure, sizeof figure, "%.1f us", count);
        std::snprintf(reference, sizeof reference, "a pass counting spaces %.1f us", pass);
        row("CountWords over the 1,500-word essay", figure, reference, count / pass, "4x");
    }

    // 3. The atomic autosave against a bare write, flush and rename of the same bytes.
    for (int size : {500, 2000, 10000, 50000, 200000})
        ok &= measureAutosave(folder.path(), bench::EssayOfLength(size));

    // 4. The clock on the tick that saves.
    ok &= measureTicks(bench::EssayOfLength(200000));

    if (markdown) {
        std::printf("\n");
        for (const std::string &line : rows)
            std::printf("%s\n", line.c_str());
    }
    return ok ? 0 : 1;
}
