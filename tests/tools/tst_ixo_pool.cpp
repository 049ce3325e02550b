// Runs the built ixo-pool as a user would: exit statuses, messages, files written or left alone.

#include "data/topic_pool.h"
#include "pool_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using namespace ixo;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The bytes of each record that hold data: Number, length, text, Sort (Issue) and InUse.
QList<QByteArray> dataParts(SectionKind kind, const QByteArray &file)
{
    QList<QByteArray> parts;
    const int length = RecordLength(kind);
    for (qsizetype at = 0; at < file.size(); at += length) {
        const QByteArray record = file.mid(at, length);
        const int textLength = qFromLittleEndian<std::uint16_t>(record.constData() + 2);
        parts << record.left(4 + textLength + (kind == SectionKind::Issue ? 4 : 2));
    }
    return parts;
}

} // namespace

class IxoPoolToolTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Resolves a name inside the temporary folder, the same folder `run` uses as the working
    // directory, so the short names passed as arguments point to these files.
    QString path(const QString &name) const { return dir.filePath(name); }

    // A failed open is recorded by QVERIFY and returns from this helper only; the calling test
    // goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives an empty array when the file cannot be opened, so a missing file and an empty one read
    // the same here; where that matters, existence is checked separately, as
    // `refusedImportWritesNothing` does.
    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the tool in the temporary folder, so relative names like missing.dat resolve there and
    // come back in messages as given. A run longer than 60 seconds aborts the whole test program
    // through qFatal. A crash maps to exit code -1, which none of the expected codes 0, 1 or 2 can
    // match.
    Run run(const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(IXO_POOL_TOOL), arguments);
        if (!process.waitForFinished(60000))
            qFatal("ixo-pool did not finish");
        // Both streams are read only after the process has finished.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

private slots:
    // Builds every fixture once, and the test functions share them. The `import` rows write
    // fresh.dat and out.dat, but no test reads either file.
    void initTestCase()
    {
        writeFile(QStringLiteral("tasks-bad.txt"), "== claim\nText.\n1 claim\n2 clam\n");
        QVERIFY(dir.isValid());
        writeFile(QStringLiteral("good.txt"), "# fixture\n\n== 1 sort 1\nFirst.\n\n== 2 sort 2\nSecond.\n");
        writeFile(QStringLiteral("long.txt"), "== 1 sort 1\nFine.\n\n== 2 sort 4\n" + QByteArray(403, 'x') + "\n");
        writeFile(QStringLiteral("malformed.txt"), "== 1\nFine.\n\n== 2 sort\nBroken header.\n");
        // A regular file named folder means the target folder/out.dat has no folder to be written
        // into.
        writeFile(QStringLiteral("folder"), "a regular file where a folder should be");
        QByteArray damaged = testing::PoolBytes(
            SectionKind::Issue, {{1, QStringLiteral("One."), 1, -1}, {2, QStringLiteral("Two."), 1, -1}},
            CodePage::Windows1252);
        // Issue records are 410 bytes long (the cut.dat message says so), so offset 410 is the
        // Number field of record 2. Setting it to 5 is what check reports as "Number is 5, not the
        // record number 2".
        qToLittleEndian<std::int16_t>(5, damaged.data() + 410);
        // The 10 extra bytes start a third record that ends far short of 410.
        writeFile(QStringLiteral("damaged.dat"), damaged + QByteArray(10, '\0')); // and a cut-short record 3
        writeFile(
            QStringLiteral("sound.dat"),
            testing::PoolBytes(SectionKind::Argument, {{1, QStringLiteral("One."), 0, -1}}, CodePage::Windows1252));
        writeFile(QStringLiteral("empty.dat"), QByteArray());
        QByteArray noise(1000, '\0');
        // A fixed seed makes the noise the same on every run, so the expected message stays
        // stable.
        QRandomGenerator random(20240611);
        for (char &c : noise)
            c = char(random.bounded(256));
        writeFile(QStringLiteral("noise.dat"), noise);
        const QByteArray three = testing::PoolBytes(SectionKind::Issue,
                                                    {{1, QStringLiteral("One."), 1, -1},
                                                     {2, QStringLiteral("Two."), 1, -1},
                                                     {3, QStringLiteral("Three."), 1, -1}},
                                                    CodePage::Windows1252);
        // 3 × 410 − 100 = 1130 bytes, which is 2 × 410 + 310. Record 3 therefore ends 310 bytes
        // in, as the expected message says, while records 1 and 2 are whole and export can still
        // print record 1.
        writeFile(QStringLiteral("cut.dat"), three.left(3 * 410 - 100));
        // A named pipe is not a regular file, and the tool must refuse it both as a pool to read
        // and as a target to write.
        QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.dat"))).constData(), 0644) == 0);
        // A folder used as an import target.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("adir")));
    }

    void exitStatusAndMessages_data()
    {
        // The expected codes follow a split: 2 for usage errors and files that cannot be opened or
        // written, 1 for data the tool refuses or damage it finds, 0 for success.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrLine"); // the first line of the standard error, from its start
        QTest::addColumn<QString>("stdoutStart");
        // SkipEmptyParts makes the empty line an empty argument list, which is the "no command"
        // row.
        const auto args = [](const char *line) { return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts); };
        QTest::newRow("help") << args("--help") << 0 << QString() << "Usage: ixo-pool";
        QTest::newRow("no command") << args("") << 2 << "ixo-pool: no command given" << QString();
        QTest::newRow("unknown command") << args("list issue x.dat") << 2 << "ixo-pool: unknown command 'list'"
                                         << QString();
        QTest::newRow("unknown kind") << args("check essay sound.dat") << 2 << "ixo-pool: unknown pool kind 'essay'"
                                      << QString();
        QTest::newRow("unknown option") << args("--fast check issue sound.dat") << 2
                                        << "ixo-pool: unknown option '--fast'" << QString();
        QTest::newRow("unknown code page")
            << args("--code-page 437 check issue sound.dat") << 2 << "ixo-pool: unknown code page '437'" << QString();
        QTest::newRow("import without the pool")
            << args("import issue good.txt") << 2 << "ixo-pool: import needs a SOURCE and a POOL file" << QString();
        QTest::newRow("missing pool") << args("check issue missing.dat") << 2 << "ixo-pool: cannot open missing.dat"
                                      << QString();
        QTest::newRow("missing source") << args("import issue missing.txt out.dat") << 2
                                        << "ixo-pool: cannot open missing.txt" << QString();
        QTest::newRow("pool that cannot be written") << args("import issue good.txt folder/out.dat") << 2
                                                     << "ixo-pool: cannot write folder/out.dat" << QString();
        QTest::newRow("over-long text")
            << args("import issue long.txt out.dat") << 1
            << "ixo-pool: long.txt:4: topic 2 is 403 bytes long in Windows-1252, over the limit of 402" << QString();
        QTest::newRow("malformed header") << args("import argument malformed.txt out.dat") << 1
                                          << "ixo-pool: malformed.txt:4: malformed header '== 2 sort'" << QString();
        QTest::newRow("import") << args("import issue good.txt fresh.dat") << 0 << QString()
                                << "fresh.dat: 2 topics written";
        QTest::newRow("damage found") << args("check issue damaged.dat") << 1
                                      << "ixo-pool: damaged.dat: record 2: Number is 5, not the record number 2"
                                      << QString();
        // One topic is below the 242 a practice test draws from. That gives a note on standard
        // error but still exit code 0.
        QTest::newRow("sound pool, code page option after the command")
            << args("check argument sound.dat --code-page=936") << 0
            << "ixo-pool: sound.dat: note: 1 topics, fewer than the 242 a practice test draws from"
            << "sound.dat: 1 records, no damage found";
        QTest::newRow("export") << args("export argument sound.dat") << 0 << QString() << "== 1\nOne.\n";
        QTest::newRow("export of an empty pool")
            << args("export issue empty.dat") << 1 << "ixo-pool: empty.dat: record 1: the file is empty" << QString();
        QTest::newRow("export of random bytes")
            << args("export issue noise.dat") << 1 << "ixo-pool: noise.dat: record 1: the record is not in use"
            << QString();
        QTest::newRow("export of a pool cut inside its last record")
            << args("export issue cut.dat") << 1
            << "ixo-pool: cut.dat: record 3: cut short: the file ends 310 bytes into this record of 410"
            << "== 1 sort 1\nOne.\n";
        QTest::newRow("check of a named pipe")
            << args("check issue fifo.dat") << 2
            << "ixo-pool: cannot open fifo.dat: it is a named pipe (FIFO), not a regular file" << QString();
        QTest::newRow("export of a named pipe")
            << args("export argument fifo.dat") << 2
            << "ixo-pool: cannot open fifo.dat: it is a named pipe (FIFO), not a regular file" << QString();
        QTest::newRow("import onto a named pipe")
            << args("import issue good.txt fifo.dat") << 2
            << "ixo-pool: cannot write fifo.dat: it is a named pipe (FIFO), not a regular file" << QString();
        QTest::newRow("import onto a folder")
            << args("import issue good.txt adir") << 2
            << "ixo-pool: cannot write adir: it is a folder, not a regular file" << QString();
        // Built as a list rather than through `args`, so that a space in IXO_TOPICS_DIR cannot
        // split the path into two arguments.
        QTest::newRow("task instructions shipped")
            << QStringList{QStringLiteral("check"), QStringLiteral("tasks"),
                           QStringLiteral(IXO_TOPICS_DIR "/issue-tasks.txt")}
            << 0 << QString() << QStringLiteral(IXO_TOPICS_DIR "/issue-tasks.txt: 244 topics, 8 wordings");
        QTest::newRow("task instructions with an unknown key")
            << args("check tasks tasks-bad.txt") << 1 << "ixo-pool: tasks-bad.txt:4: topic 2 has the unknown key 'clam'"
            << QString();
        QTest::newRow("task instructions without a file")
            << args("check tasks") << 2 << "ixo-pool: check tasks needs one TASKS file" << QString();
        // The same damaged.dat that check rejects: export prints record 1 and then stops at record
        // 2 with its own wording.
        QTest::newRow("export of a pool the source cannot hold")
            << args("export issue damaged.dat") << 1
            << "ixo-pool: damaged.dat: record 2: Number is 5; the source numbers it 2"
            << "== 1 sort 1\n";
    }
    // Only the start of the first line of standard error is compared, so any further lines are
    // free. An empty expected line demands no standard error at all. An empty expected output
    // start accepts any standard output, since every string starts with an empty one.
    void exitStatusAndMessages()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrLine);
        QFETCH(QString, stdoutStart);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        const QString err = QString::fromUtf8(result.err);
        if (stderrLine.isEmpty())
            QCOMPARE(err, QString());
        else
            QVERIFY2(err.section(u'\n', 0, 0).startsWith(stderrLine), qPrintable(err));
        QVERIFY2(QString::fromUtf8(result.out).startsWith(stdoutStart), result.out.constData());
    }

    void refusedImportWritesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("over-long text") << QStringLiteral("long.txt");
        QTest::newRow("malformed header") << QStringLiteral("malformed.txt");
    }
    // A refused import must leave an existing pool byte for byte as it was, and must not create a
    // pool that did not exist.
    void refusedImportWritesNothing()
    {
        QFETCH(QString, source);
        // The snapshot taken before the run is what the pool is compared with afterwards.
        const QByteArray before = readFile(QStringLiteral("sound.dat"));
        QCOMPARE(run({QStringLiteral("import"), QStringLiteral("issue"), source, QStringLiteral("sound.dat")}).exitCode,
                 1);
        QCOMPARE(readFile(QStringLiteral("sound.dat")), before);
        QCOMPARE(run({QStringLiteral("import"), QStringLiteral("issue"), source, QStringLiteral("none.dat")}).exitCode,
                 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("none.dat"))));
    }

    // A pool exported and imported again holds the same data in every record; the bytes after InUse,
    // which hold no data, may differ.
    void exportThenImportKeepsEveryRecordsData_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("1252") << QStringLiteral("1252")
                              << QStringList{QStringLiteral("Caf\u00e9 \u201cnews\u201d \u2014 \u20ac5."),
                                             QStringLiteral("To: staff\r\nFrom: the board\r\nA memo."),
                                             QString(994, u'm')};
        QTest::newRow("936") << QStringLiteral("936")
                             << QStringList{QStringLiteral("\u6559\u80b2\u662f\u4ec0\u4e48\uff1f"),
                                            QString(497, QChar(0x4E2D))};
    }
    void exportThenImportKeepsEveryRecordsData()
    {
        QFETCH(QString, codePage);
        QFETCH(QStringList, texts);
        // Any code page other than 936 is taken as Windows-1252.
        const CodePage page = codePage == u"936" ? CodePage::Gbk : CodePage::Windows1252;
        QList<TopicRecord> topics;
        for (const QString &text : texts)
            topics.append({0, text, 0, -1});
        QByteArray pool = testing::PoolBytes(SectionKind::Argument, topics, page);
        pool[999] = 'z';                // after the last field of record 1: no data
        // The import must write only the topics before this record, which is why `again` is
        // exactly texts.size() records long.
        pool += QByteArray(1000, '\0'); // a record not in use ends the topics
        writeFile(QStringLiteral("round.dat"), pool);

        const Run exported = run({QStringLiteral("--code-page"), codePage, QStringLiteral("export"),
                                  QStringLiteral("argument"), QStringLiteral("round.dat")});
        QCOMPARE(exported.exitCode, 0);
        writeFile(QStringLiteral("round.txt"), exported.out);
        const Run imported =
            run({QStringLiteral("--code-page"), codePage, QStringLiteral("import"), QStringLiteral("argument"),
                 QStringLiteral("round.txt"), QStringLiteral("again.dat")});
        QCOMPARE(imported.exitCode, 0);
        const QByteArray again = readFile(QStringLiteral("again.dat"));
        QCOMPARE(again.size(), texts.size() * 1000);
        // The original is cut to the imported size first, so the trailing record not in use is
        // left out of the comparison.
        QCOMPARE(dataParts(SectionKind::Argument, again), dataParts(SectionKind::Argument, pool.left(again.size())));
    }

    // Every pool the Topic Editor can write comes back byte for byte through export and import, whatever
    // its texts hold: nothing, blank lines, lines like headers or comments, spaces at both ends.
    void exportThenImportGivesThePoolBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("texts");
        const QStringList texts = {QString(),
                                   QStringLiteral("First paragraph.\r\n\r\nSecond paragraph."),
                                   QStringLiteral("Ends with blank lines.\r\n\r\n"),
                                   QStringLiteral("== 2 sort 1\r\n==\r\n==|"),
                                   QStringLiteral("# a line like a comment\r\n#"),
                                   QStringLiteral("  leading and trailing spaces  "),
                                   QStringLiteral("   "),
                                   QStringLiteral("\r\n")};
        QTest::newRow("issue") << QStringLiteral("issue") << texts;
        QTest::newRow("argument") << QStringLiteral("argument") << texts;
    }
    // Unlike the test above, the whole file must come back byte for byte, including the bytes past
    // InUse that PoolBytes wrote.
    void exportThenImportGivesThePoolBack()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        const SectionKind pool = kind == u"issue" ? SectionKind::Issue : SectionKind::Argument;
        QList<TopicRecord> topics;
        // Issue sorts run −9, 99, 86, 73, 60, 47, 34, 21 for the eight texts: a negative value,
        // then values that fall. Argument records carry no Sort and get 0.
        int sort = -9;
        for (const QString &text : texts) {
            topics.append({0, text, std::int16_t(pool == SectionKind::Issue ? sort : 0), -1});
            sort = sort == -9 ? 99 : sort - 13;
        }
        const QByteArray bytes = testing::PoolBytes(pool, topics, CodePage::Windows1252);
        writeFile(QStringLiteral("edited.dat"), bytes);
        const Run exported = run({QStringLiteral("export"), kind, QStringLiteral("edited.dat")});
        // On failure the tool's standard error is shown as the message.
        QVERIFY2(exported.exitCode == 0, exported.err.constData());
        writeFile(QStringLiteral("edited.txt"), exported.out);
        const Run imported =
            run({QStringLiteral("import"), kind, QStringLiteral("edited.txt"), QStringLiteral("again.dat")});
        QVERIFY2(imported.exitCode == 0, imported.err.constData());
        QCOMPARE(readFile(QStringLiteral("again.dat")), bytes);
    }

    // The shipped sources through the tool: the export of an imported source is the source itself
    // (without its comment lines).
    void importThenExportGivesTheSourceBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::newRow("issue") << QStringLiteral("issue") << QStringLiteral(IXO_TOPICS_DIR "/issue.txt");
        QTest::newRow("argument") << QStringLiteral("argument") << QStringLiteral(IXO_TOPICS_DIR "/argument.txt");
    }
    // The source's comment lines do not survive import, so only what follows them is compared.
    void importThenExportGivesTheSourceBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QCOMPARE(run({QStringLiteral("import"), kind, source, QStringLiteral("shipped.dat")}).exitCode, 0);
        const Run exported = run({QStringLiteral("export"), kind, QStringLiteral("shipped.dat")});
        QCOMPARE(exported.exitCode, 0);
        // The shipped sources are expected to open with a comment line, so the cut below always
        // removes something.
        QVERIFY(text.startsWith("#"));
        // indexOf finds the newline just before the first "== 1" header, and +1 starts the
        // comparison at that header. So the export must equal the source from its first topic to
        // its last byte.
        QCOMPARE(exported.out, text.mid(text.indexOf("\n== 1") + 1));
    }
};

// No GUI application is needed: the test only runs processes and reads files.
QTEST_GUILESS_MAIN(IxoPoolToolTest)
#include "tst_ixo_pool.moc"
