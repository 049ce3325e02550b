// Measures the feedback on an essay when its section ends (word count, paragraphs, sentences, MTLD, long and
// repeated words, spelling with the en_US dictionary, pace), against the budgets:
//   - a 1,500-word essay: <= 20 ms
//   - a 200,000-character essay: <= 1 s
// The dictionary is opened once per run, at the first check; that opening is measured apart. Each essay's
// spelling starts with an empty cache of words (the cache lives as long as one essay's check), so every round
// asks Hunspell every distinct word again, as the first feedback of a section does.
// Also prints the parts (the essay's words and measures, MTLD alone, spelling alone) and the pace of a section
// of 999 minutes, and the sampling of the pace on each tick of the clock. Prints the medians and exits with 1 when a
// budget is exceeded; with --markdown, the rows of the README's performance table last.
#include "rules/feedback/essay_measures.h"
#include "rules/feedback/essay_words.h"
#include "rules/feedback/feedback.h"
#include "rules/feedback/mtld.h"
#include "rules/feedback/pace.h"
#include "rules/feedback/spelling.h"
#include "rules/word_count.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

using namespace ixo;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

template <class T> void keep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// Sentences of an argument essay, our own, with their abbreviations, numbers and a few misspellings; the essay
// cycles through them, and every 40th word is a made-up word of its own (unknown to the dictionary, asked once
// each), so that a long essay has many distinct words as a real one does.
const char *const Sentences[] = {
    "The argument assumes that a decline in reported cases proves the new policy worked, yet it offers no "
    "comparison with towns that kept the old rules.",
    "Several other explanations remain plausible, e.g. a mild winter, fewer visitors, or a change in how the "
    "clinics recorded their visits.",
    "Dr. Alvarez, who led the survey in the U.S. and in Canada, counted only 3.5 percent of the households, "
    "which is hardly enough to recieve a clear answer.",
    "Without teh figures for earlier years, a reader cannot tell whether the decline is unusual or merely "
    "the ordinary rise and fall of a seasonal illness.",
    "Moreover, the author's conclusion rests on a single measure, and a careful writer would definately "
    "ask what else changed at the same time.",
    "If the council wants its claim to be persuasive, it should publish the data, explain its methods, and "
    "invite independent reviewers to test them.",
    "Critics might respond that any delay costs lives; however, a policy that is wrongly credited with "
    "success may be kept long after it stops helping anyone.",
    "In short, the evidence is suggestive but incomplete, and the arguement would be stronger if it "
    "considered these alternatives one by one.",
};

QString madeUpWord(int n)
{
    QString word = QStringLiteral("zorv");
    do {
        word += QChar(u'a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

QString essay(qsizetype atLeastCharacters, int atLeastWords)
{
    QString text;
    int words = 0, sentence = 0, madeUp = 0;
    while (text.size() < atLeastCharacters || words < atLeastWords) {
        const QStringList parts = QString::fromUtf8(Sentences[sentence % std::size(Sentences)]).split(QLatin1Char(' '));
        for (const QString &part : parts) {
            ++words;
            text +=
                (words % 40 == 0) ? madeUpWord(madeUp++) + (part.back().isLetter() ? QString() : part.back()) : part;
            text += QLatin1Char(' ');
        }
        ++sentence;
        if (sentence % 6 == 0)
            text += QStringLiteral("\n\n");
    }
    return text.trimmed();
}

bool report(const char *what, double figure, const char *unit, double budget, const char *budgetText)
{
    const bool ok = figure <= budget;
    std::printf("%-58s %10.3f %-3s (budget %s) %s\n", what, figure, unit, budgetText, ok ? "ok" : "OVER");
    return ok;
}

// The rows of the README's performance table, printed last with --markdown.
QStringList markdownRows;

void measure(const char *name, const QString &text, int rounds, double budgetMs, const char *budgetText, bool &ok)
{
    const std::int32_t wordCount = CountWords(text);
    std::vector<double> whole, words, mtld, spelling;
    EssayFeedback feedback;
    for (int round = 0; round < rounds; ++round) {
        Clock::time_point start = Clock::now();
        feedback = ComputeFeedback(text, PaceRecord{30, 1800, QList<int>(180, 100), 500});
        whole.push_back(milliseconds(start, Clock::now()));

        start = Clock::now();
        const QList<EssayWord> essayWords = EssayWords(text);
        const EssayMeasures measures = MeasureEssay(text, essayWords);
        keep(measures);
        words.push_back(milliseconds(start, Clock::now()));

        QStringList keys;
        for (const EssayWord &word : essayWords) {
            if (word.lexical())
                keys.append(WordKey(text, word));
        }
        start = Clock::now();
        keep(Mtld(keys));
        mtld.push_back(milliseconds(start, Clock::now()));

        start = Clock::now();
        keep(CheckSpelling(text, essayWords, wordCount, EnglishSpellChecker()));
        spelling.push_back(milliseconds(start, Clock::now()));
    }
    std::printf("%s: %d words, %lld characters, %d sentences, %d paragraphs, MTLD %.1f, %d unknown words "
                "(%d distinct)\n",
                name, int(feedback.words), static_cast<long long>(text.size()), int(feedback.measures.sentences.count),
                int(feedback.measures.paragraphs), feedback.measures.mtld.value_or(0),
                int(feedback.spelling.unknownCount), int(feedback.spelling.unknown.size()));
    std::printf("  %-56s %10.3f ms\n", "essay words and measures, MTLD included (median)", median(words));
    std::printf("  %-56s %10.3f ms\n", "MTLD alone (median)", median(mtld));
    std::printf("  %-56s %10.3f ms\n", "spelling alone (median)", median(spelling));
    ok &= report("  the whole feedback (median)", median(whole), "ms", budgetMs, budgetText);
    markdownRows.append(
        QStringLiteral("| feedback (counts, sentences, MTLD, repeats, spelling, pace), %1 | offscreen | "
                       "%2 ms | | | | %3 |")
            .arg(QString::fromUtf8(name))
            .arg(median(whole), 0, 'f', 2)
            .arg(QString::fromUtf8(budgetText)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;

    const Clock::time_point start = Clock::now();
    if (!EnglishSpellChecker().available()) {
        std::printf("the en_US dictionary is not available: install hunspell-en-us\n");
        return 2;
    }
    const double openMs = milliseconds(start, Clock::now());
    std::printf("%-58s %10.3f ms\n", "opening the en_US dictionary (once per run)", openMs);
    const bool markdown = argc > 1 && std::strcmp(argv[1], "--markdown") == 0;

    measure("1,500-word essay", essay(0, 1500), 101, 20.0, "20 ms", ok);
    measure("200,000-character essay", essay(200000, 0), 11, 1000.0, "1 s", ok);

    // The worst cases of that length: no word twice, none known (every one asked of Hunspell, which tries its
    // affixes before it gives up); a single line of Chinese characters, each a word of its own.
    {
        QString distinct;
        for (int n = 0; distinct.size() < 200000; ++n)
            distinct += madeUpWord(n * 7919 + 17) + (n % 15 == 14 ? QStringLiteral(". ") : QStringLiteral(" "));
        measure("200,000 characters, no word twice, none known", distinct, 5, 1000.0, "1 s", ok);
        QString chinese;
        for (int n = 0; chinese.size() < 200000; ++n)
            chinese += QChar(0x4e00 + (n * 37) % 20000) + QString(n % 20 == 19 ? QStringLiteral("\u3002") : QString());
        measure("200,000 Chinese characters", chinese, 5, 1000.0, "1 s", ok);
    }

    // The pace of the longest section: 5,994 samples.
    {
        PaceRecord record{999, 999 * 60, {}, 0};
        for (int i = 0; i < MostPaceSamples; ++i)
            record.samples.append(i / 3 - (i % 50 == 0 ? 5 : 0));
        record.endWords = record.samples.back();
        std::vector<double> times;
        for (int round = 0; round < 101; ++round) {
            const Clock::time_point from = Clock::now();
            keep(AnalysePace(record));
            times.push_back(milliseconds(from, Clock::now()));
        }
        std::printf("%-58s %10.3f ms\n", "pace of a 999-minute section (median)", median(times));
    }

    // Sampling on the clock's tick: every tick of a 999-minute section asks whether a sample is due and, every
    // 10 seconds, takes one (the words come from the essay box's running tally, a number it keeps).
    double perTickNs = 0;
    {
        std::vector<double> times;
        for (int round = 0; round < 21; ++round) {
            PaceSampler sampler(999);
            const Clock::time_point from = Clock::now();
            for (std::int32_t second = 1; second <= 999 * 60; ++second) {
                if (sampler.due(second))
                    sampler.take(second, second / 3);
            }
            times.push_back(milliseconds(from, Clock::now()) * 1e6 / (999 * 60));
            keep(sampler);
        }
        perTickNs = median(times);
        std::printf("%-58s %10.1f ns\n", "pace sampling, per tick of the clock (median)", perTickNs);
    }
    if (markdown) {
        std::printf("\n");
        for (const QString &row : std::as_const(markdownRows))
            std::printf("%s\n", qPrintable(row));
        std::printf(
            "| pace sampling on a tick of the clock (every tick of a 999-minute section) | offscreen | %.0f ns | "
            "| | | nothing measurable per tick |\n",
            perTickNs);
        std::printf(
            "| opening the en_US dictionary, once per run (at START, on a worker thread) | offscreen | %.0f ms | "
            "| | | not on the end of a test |\n",
            openMs);
    }
    return ok ? 0 : 1;
}
