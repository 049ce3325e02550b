/*
 * Parses the Issue task-instruction file into keyed wordings and per-topic keys, collecting each
 * fault with its line, and looks up a topic's wording. Parsing is one pass with a little state:
 * comments only before the first header or assignment, the line after a header taken as its
 * wording, and headers refused once assignments began.
 */
#include "data/task_instructions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace ixo {

namespace {

constexpr int MostKeyLength = 16;
constexpr int MostWordingLength = 300;

bool isKey(const QString &key)
{
    static const QRegularExpression keyPattern(QStringLiteral("^[a-z]{1,%1}$").arg(MostKeyLength));
    return keyPattern.match(key).hasMatch();
}

// Whether char is signed or not, a byte above 0x7e fails one of the two tests.
bool printableAscii(const QByteArray &line)
{
    for (char c : line)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

} // namespace

QString TaskInstructions::forTopic(int topicNo) const
{
    // Topic 3 is at index 2. Out of range, or a key with no wording, gives an empty string; with a
    // repeated key the first wording wins.
    if (topicNo < 1 || topicNo > topicKeys.size())
        return {};
    const QString &key = topicKeys.at(topicNo - 1);
    for (const Wording &wording : wordings)
        if (wording.key == key)
            return wording.text;
    return {};
}

ParsedTaskInstructions ParseTaskInstructions(const QByteArray &source, int topicCount)
{
    ParsedTaskInstructions parsed;
    TaskInstructions &result = parsed.instructions;
    const auto fault = [&parsed](int line, const QString &message) { parsed.problems.append({line, message}); };

    // A final newline leaves an empty last piece, which is dropped; an empty source then has no
    // lines.
    QList<QByteArray> lines = source.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QHash<QString, int> keyLines; // the line of each wording's header
    QSet<QString> used;
    bool inHeaders = true; // before the first header: comments allowed
    bool inAssignments = false;
    QString pendingKey; // a header waiting for its wording
    int pendingLine = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);

        // Whatever follows a header, even a blank or '#' line, is taken as its wording.
        if (!pendingKey.isNull()) {
            // The line after a header is its wording.
            const QString text = QString::fromLatin1(line);
            if (line.isEmpty())
                fault(number, QStringLiteral("the wording of '%1' is empty").arg(pendingKey));
            else if (!printableAscii(line))
                fault(number, QStringLiteral("the wording of '%1' holds a character that is not printable ASCII")
                                  .arg(pendingKey));
            else if (text.trimmed() != text)
                fault(number, QStringLiteral("the wording of '%1' has spaces at an end").arg(pendingKey));
            else if (text.size() > MostWordingLength)
                fault(number, QStringLiteral("the wording of '%1' has %2 characters, more than %3")
                                  .arg(pendingKey)
                                  .arg(text.size())
                                  .arg(MostWordingLength));
            // Kept even when faulty, so forTopic still finds it and the unused-wording check sees
            // it.
            result.wordings.append({pendingKey, text});
            pendingKey = QString();
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        // After the first header or assignment a '#' line falls through and becomes a fault.
        if (inHeaders && line.startsWith('#'))
            continue;

        if (line.startsWith("==")) {
            inHeaders = false;
            if (inAssignments) {
                fault(number, QStringLiteral("a wording after the assignments began"));
                continue;
            }
            const QString key = QString::fromLatin1(line.mid(2)).trimmed();
            // A space must follow '==': '==abc' fails, while '== abc ' passes because the key is
            // trimmed.
            if (!line.startsWith("== ") || !isKey(key)) {
                fault(number,
                      QStringLiteral("malformed header; write '== KEY', KEY 1-%1 letters a-z").arg(MostKeyLength));
                continue;
            }
            // A repeated key is reported but still takes the next line as a wording; keyLines
            // keeps the first header's line.
            if (keyLines.contains(key))
                fault(
                    number,
                    QStringLiteral("the key '%1' is given again (first on line %2)").arg(key).arg(keyLines.value(key)));
            else
                keyLines.insert(key, number);
            pendingKey = key;
            pendingLine = number;
            continue;
        }

        static const QRegularExpression assignment(QStringLiteral("^([0-9]{1,5}) ([a-z]+)$"));
        const QRegularExpressionMatch match = assignment.match(QString::fromLatin1(line));
        if (!match.hasMatch()) {
            fault(number, QStringLiteral("neither a header '== KEY' nor an assignment 'N KEY'"));
            continue;
        }
        inHeaders = false;
        inAssignments = true;
        const int topic = match.captured(1).toInt();
        const QString key = match.captured(2);
        const int expected = int(result.topicKeys.size()) + 1;
        // A wrong number is skipped without being appended, so the next assignment is checked
        // against the same expected number.
        if (topic != expected) {
            fault(number, QStringLiteral("topic %1 where topic %2 was expected").arg(topic).arg(expected));
            continue;
        }
        if (topic > topicCount) {
            fault(number, QStringLiteral("topic %1 is past the pool's %2 topics").arg(topic).arg(topicCount));
            continue;
        }
        // An unknown key is still appended, so that topic reads as an empty string.
        if (!keyLines.contains(key))
            fault(number, QStringLiteral("topic %1 has the unknown key '%2'").arg(topic).arg(key));
        used.insert(key);
        result.topicKeys.append(key);
    }
    if (!pendingKey.isNull())
        fault(pendingLine, QStringLiteral("the header of '%1' has no wording after it").arg(pendingKey));
    if (result.topicKeys.size() < topicCount)
        fault(0,
              QStringLiteral("topics %1 to %2 have no instruction").arg(result.topicKeys.size() + 1).arg(topicCount));
    // Each copy of a repeated, unused key is reported, both at the first header's line.
    for (const TaskInstructions::Wording &wording : result.wordings)
        if (!used.contains(wording.key))
            fault(keyLines.value(wording.key), QStringLiteral("the wording '%1' is used by no topic").arg(wording.key));
    return parsed;
}

QString FallbackTaskInstruction()
{
    return QStringLiteral("Take a position on the topic above and explain it. Support your view with reasons and "
                          "examples, and consider where it might not hold.");
}

} // namespace ixo
