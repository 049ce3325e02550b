// The task instructions of the Issue topics: the file that gives every topic its instruction, read and checked.
#include "data/pool_format.h"
#include "data/task_instructions.h"

#include <QFile>
#include <QTest>

using namespace ixo;

namespace {

const QByteArray Wordings = "# instructions\n"
                            "\n"
                            "== claim\n"
                            "Say how far you agree.\n"
                            "\n"
                            "== views\n"
                            "Weigh both views.\n"
                            "\n";

} // namespace

// Table-driven checks of ParseTaskInstructions. Each test feeds source bytes and a pool size, then
// reads back the per-topic wordings, or the list of problems with their line numbers, from
// ParsedTaskInstructions.
class TaskInstructionsTest : public QObject
{
    Q_OBJECT

private slots:
    // A sound file: each topic gets its wording; CR LF and blank lines are taken as LF and nothing.
    void soundFile_data()
    {
        QTest::addColumn<QByteArray>("source");
        // Assigns topics 1 and 3 to "views" and topic 2 to "claim", so one wording serving two
        // topics is accepted.
        const QByteArray lf = Wordings + "1 views\n2 claim\n3 views\n";
        QTest::newRow("LF") << lf;
        // The copy is needed because replace() works in place and lf is const; every LF, the
        // preamble's blank lines included, becomes CR LF.
        QTest::newRow("CR LF") << QByteArray(lf).replace("\n", "\r\n");
        // Drops only the final LF, so the last assignment line "3 views" ends the data without a
        // line break.
        QTest::newRow("no last line break") << lf.chopped(1);
    }
    void soundFile()
    {
        QFETCH(QByteArray, source);
        // Pool size 3 matches the three assignments; a smaller size would make "3 views" a
        // past-the-pool fault.
        const ParsedTaskInstructions parsed = ParseTaskInstructions(source, 3);
        // value(0) returns a default problem instead of asserting when the list is empty, so the
        // failure text can be built either way.
        QVERIFY2(parsed.problems.isEmpty(), qPrintable(parsed.problems.value(0).message));
        QCOMPARE(parsed.instructions.forTopic(1), QString("Weigh both views."));
        QCOMPARE(parsed.instructions.forTopic(2), QString("Say how far you agree."));
        QCOMPARE(parsed.instructions.forTopic(3), QString("Weigh both views."));
        // Numbers outside 1..3, past the pool or zero, give an empty string rather than a fault.
        QCOMPARE(parsed.instructions.forTopic(4), QString());
        QCOMPARE(parsed.instructions.forTopic(0), QString());
    }

    // Each fault is named with its line (0: the file as a whole).
    void faults_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message"); // a part of the message
        // Both topics of the size-2 pool used by faults(). Appending it after extra lines shifts
        // its lines, for example to 9 and 10 after the "a key twice" header pair.
        const QByteArray ok = "1 views\n2 claim\n";
        QTest::newRow("unknown key") << Wordings + "1 views\n2 clam\n" << 10 << "unknown key 'clam'";
        QTest::newRow("a topic missing") << Wordings + "1 views\n" << 0 << "topics 2 to 2 have no instruction";
        QTest::newRow("out of order") << Wordings + "2 views\n1 claim\n" << 9 << "topic 2 where topic 1";
        QTest::newRow("a gap") << Wordings + "1 views\n3 claim\n" << 10 << "topic 3 where topic 2";
        QTest::newRow("past the pool") << Wordings + ok + "3 claim\n" << 11 << "past the pool's 2 topics";
        QTest::newRow("a wording unused") << Wordings + "1 views\n2 views\n" << 3 << "'claim' is used by no topic";
        QTest::newRow("a key twice") << Wordings + "== claim\nAgain.\n" + ok << 9 << "given again (first on line 3)";
        QTest::newRow("a header after the assignments") << Wordings + "1 views\n== late\nLate.\n2 claim\n"
                                                        << 10 << "after the assignments";
        QTest::newRow("a key in capitals")
            << QByteArray("== Claim\nText.\n1 Claim\n2 Claim\n") << 1 << "malformed header";
        QTest::newRow("a key too long") << "== abcdefghijklmnopq\nText.\n" + ok << 1 << "malformed header";
        QTest::newRow("no space after ==") << "==claim\nText.\n" + ok << 1 << "malformed header";
        QTest::newRow("an empty wording") << "== claim\n\n== views\nText.\n" + ok << 2 << "empty";
        QTest::newRow("a wording with spaces at an end")
            << "== claim\nText. \n== views\nText.\n" + ok << 2 << "spaces at an end";
        QTest::newRow("a wording not ASCII")
            << "== claim\nText\xc3\xa9.\n== views\nText.\n" + ok << 2 << "not printable ASCII";
        QTest::newRow("a wording too long")
            << "== claim\n" + QByteArray(301, 'a') + "\n== views\nText.\n" + ok << 2 << "301 characters, more than 300";
        QTest::newRow("a header without wording") << Wordings + ok + "== last\n" << 11 << "after the assignments";
        QTest::newRow("a stray line") << Wordings + "1 views\nsomething else\n2 claim\n" << 10 << "neither a header";
        QTest::newRow("a comment after the wordings") << Wordings + "# late\n" + ok << 9 << "neither a header";
        QTest::newRow("nothing") << QByteArray() << 0 << "topics 1 to 2 have no instruction";
    }
    void faults()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(QString, message);
        // Every row is checked against a pool of two topics.
        const ParsedTaskInstructions parsed = ParseTaskInstructions(source, 2);
        QVERIFY(!parsed.problems.isEmpty());
        QStringList said;
        for (const TaskInstructionProblem &problem : parsed.problems) {
            said << QStringLiteral("%1: %2").arg(problem.line).arg(problem.message);
            // The row passes once any one problem matches both the line and the message fragment,
            // so extra problems reported alongside it do not fail the test.
            if (problem.line == line && problem.message.contains(message))
                return;
        }
        // Reached only if no problem matched; every problem found is listed as "line: message" for
        // diagnosis.
        QFAIL(qPrintable(said.join(u'\n')));
    }

    // The file the program ships: every topic of the pool has one of its wordings, and each wording is used.
    void shippedFile()
    {
        // IXO_TOPICS_DIR must expand to a string literal, which is joined at compile time with the
        // file name.
        QFile file(QStringLiteral(IXO_TOPICS_DIR "/issue-tasks.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ParsedTaskInstructions parsed = ParseTaskInstructions(file.readAll(), IssuePoolSize);
        QVERIFY2(parsed.problems.isEmpty(), qPrintable(parsed.problems.value(0).message));
        // One key per topic, so the shipped file covers exactly IssuePoolSize topics.
        QCOMPARE(parsed.instructions.topicKeys.size(), IssuePoolSize);
        // Pins the shipped file to exactly eight distinct wordings; adding or removing one means
        // changing this count.
        QCOMPARE(parsed.instructions.wordings.size(), 8);
    }
};

// Builds main() with a QCoreApplication only, since these tests need no widgets.
QTEST_GUILESS_MAIN(TaskInstructionsTest)
#include "tst_task_instructions.moc"
