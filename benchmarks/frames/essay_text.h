#pragma once

#include <QString>
#include <QStringList>

namespace ixo::bench {

// An essay of `characters` characters for the typing measurements, in paragraphs of 150 words (the first may be
// shorter), with a space at its end: a letter typed there begins a new word, and Backspace takes it back. Its last
// paragraph is as long as those of the 1,500-word essay, so that the text box lays out as much around the typing.
inline QString EssayOfLength(int characters)
{
    const QStringList words =
        QStringLiteral("the argument assumes that a decline in reported cases proves the policy worked, "
                       "yet several other explanations remain plausible and well-documented")
            .split(QLatin1Char(' '));
    QString text;
    text.reserve(characters + 2048);
    for (int i = 0; text.size() < characters + 1024 || i % 150 != 0; ++i) {
        text += words.at(i % words.size());
        text += (i % 150 == 149) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    // The text ends with a paragraph break: the last paragraph ends with a space instead, and the text is cut at
    // its start to its length.
    text.chop(2);
    text += QLatin1Char(' ');
    return text.right(characters);
}

// The essay of 1,500 words.
inline QString EssayOfWords(int count)
{
    const QStringList words =
        QStringLiteral("the argument assumes that a decline in reported cases proves the policy worked, "
                       "yet several other explanations remain plausible and well-documented")
            .split(QLatin1Char(' '));
    QString text;
    for (int i = 0; i < count; ++i) {
        text += words.at(i % words.size());
        text += (i % 150 == 149) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    return text.trimmed() + QLatin1Char(' ');
}

// The essay a typing measurement names: "words:1500" or "chars:200000".
inline QString EssayNamed(const QString &name)
{
    const int number = name.section(QLatin1Char(':'), 1).toInt();
    return name.startsWith(QLatin1String("words:")) ? EssayOfWords(number) : EssayOfLength(number);
}

} // namespace ixo::bench
