#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ixo {

// The task instructions of the Issue topics (resources/topics/issue-tasks.txt, format in the README beside it):
// a few wordings under keys, and the key of every topic by number. The pools keep their byte layout; the
// instructions live beside them, by topic number.
struct TaskInstructions
{
    struct Wording
    {
        QString key;
        QString text;
    };
    QList<Wording> wordings; // in the order of the file
    QStringList topicKeys;   // the key of topic N at N - 1

    // The instruction of topic `topicNo`: its wording, or an empty string when the file gives it none.
    QString forTopic(int topicNo) const;
};

struct TaskInstructionProblem
{
    int line = 0; // 1-based; 0 when the fault belongs to no one line (a wording never used, topics missing)
    QString message;
};

struct ParsedTaskInstructions
{
    TaskInstructions instructions; // what could be read, also when there are problems
    QList<TaskInstructionProblem> problems;
};

// Reads an instruction file for a pool of `topicCount` topics and names every fault: a malformed line, a key
// given twice or unknown, a wording out of bounds, assignments out of order, a topic without one or a number past
// the pool, a wording that no topic uses.
ParsedTaskInstructions ParseTaskInstructions(const QByteArray &source, int topicCount);

// What a topic without an instruction of its own shows: a plain request that fits any Issue topic.
QString FallbackTaskInstruction();

} // namespace ixo
