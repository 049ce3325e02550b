// Measures the text boxes on text with a long run of characters without a break opportunity (no space, no
// hyphen: one "word" of hundreds of thousands of letters, as a file or a paste may hold):
//   - a report of one such run shown in the Test Review's or the Practice History's report box: set, laid out
//     and painted; and the same for a report of the same size in ordinary words, for reference
//   - a character typed at the end of an essay holding such a run, key press to the box laid out and painted;
//     and in an ordinary essay of the same size
// Usage: ixo_bench_long_runs [SIZE...]   (characters; default 50000 250000 1000000 4194304)
//        ixo_bench_long_runs --markdown  (250,000 and 4 MiB, and the rows of the README's performance table last)
// Prints milliseconds per case, the median of a few rounds.
#include "ui/look.h"
#include "ui/plain_text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace ixo;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `length` characters: one run of letters, or words of 6 letters and a space.
QString text(qsizetype length, bool run)
{
    QString text(length, QLatin1Char('x'));
    if (!run)
        for (qsizetype i = 6; i < length; i += 7)
            text[i] = QLatin1Char(' ');
    return text;
}

// A box as the report boxes and the essay box are: 528 by 256 pixels, the screen font, wrapped at its width.
PlainTextBox *makeBox()
{
    auto *box = new PlainTextBox;
    box->setFont(look::SystemFont());
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->resize(528, 256);
    box->show();
    (void)QTest::qWaitForWindowExposed(box);
    return box;
}

double reportShown(qsizetype length, bool run)
{
    PlainTextBox *box = makeBox();
    const QString report = text(length, run);
    QElapsedTimer timer;
    timer.start();
    box->setPlainText(report);
    box->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    delete box;
    return ms;
}

double keystroke(qsizetype length, bool run)
{
    PlainTextBox *box = makeBox();
    box->setPlainText(text(length, run));
    box->moveCursor(QTextCursor::End);
    box->repaint();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(box, Qt::Key_A);
        box->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    delete box;
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool markdown = argc > 1 && std::strcmp(argv[1], "--markdown") == 0;
    QList<qsizetype> sizes;
    for (const QString &arg : QApplication::arguments().mid(markdown ? 2 : 1))
        sizes.append(arg.toLongLong());
    if (sizes.isEmpty())
        sizes = markdown ? QList<qsizetype>{250000, 4194304} : QList<qsizetype>{50000, 250000, 1000000, 4194304};

    std::vector<std::string> rows;
    const auto row = [&rows](const char *what, double figure, double reference) {
        char line[400];
        std::snprintf(line, sizeof line,
                      "| %s | offscreen | %.1f ms | | %.1f ms in words of the same size | %.2f | responsive |", what,
                      figure, reference, figure / reference);
        rows.emplace_back(line);
    };
    std::printf("%-12s %14s %14s %14s %14s\n", "characters", "report: run", "report: words", "key: run", "key: words");
    for (const qsizetype length : sizes) {
        const double reportRun = reportShown(length, true), reportWords = reportShown(length, false);
        // The table has no key in a run of megabytes: each takes seconds, in a run as in words.
        const bool keys = !markdown || length <= 250000;
        const double keyRun = keys ? keystroke(length, true) : 0, keyWords = keys ? keystroke(length, false) : 0;
        std::printf("%-12lld %11.1f ms %11.1f ms %11.1f ms %11.1f ms\n", static_cast<long long>(length), reportRun,
                    reportWords, keyRun, keyWords);
        std::fflush(stdout);
        const QByteArray size = length % 1048576 == 0
                                    ? QByteArray::number(length / 1048576) + " MiB"
                                    : QLocale(QLocale::English).toString(length).toLatin1() + "-character";
        row(("a report of one " + size + " run without a space in a report box, set, laid out and painted").constData(),
            reportRun, reportWords);
        if (keys)
            row(("a key typed at the end of a " + size + " run in the essay box, to the box painted").constData(),
                keyRun, keyWords);
    }
    if (markdown) {
        std::printf("\n");
        for (const std::string &line : rows)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
