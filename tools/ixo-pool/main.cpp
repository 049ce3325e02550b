// ixo-pool: exports, imports and checks the topic pool files (issue.dat, argue.dat).

#include "data/atomic_file.h"
#include "data/code_page.h"
#include "data/file_size_limit.h"
#include "data/pool_format.h"
#include "data/regular_file.h"
#include "data/task_instructions.h"
#include "data/topic_source.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

using namespace ixo;

namespace {

// Reads the command line in main, picks a code page and a command, and hands the work to one
// function that returns a status of this enum. Export prints the topic source of a pool, then
// checks in a second pass whether that source would import back to the same pool. Import parses
// the whole source before it builds the pool in memory and only then replaces the file. Check
// reports damaged records and counts them, and check tasks validates the task instructions against
// the Issue pool size. Pool files are opened through openPool, which refuses anything but a
// regular file; errors go to standard error and results to standard output.
enum ExitStatus { Success = 0, InvalidData = 1, UsageOrFileError = 2 };

// Printed to standard output by -h or --help, which returns success at once, so no argument after
// it is looked at.
const char *const UsageText =
    "Usage: ixo-pool [--code-page CP] COMMAND issue|argument FILE...\n"
    "\n"
    "Commands:\n"
    "  export issue|argument POOL.dat          print the topic source of every topic in the pool\n"
    "  import issue|argument SOURCE POOL.dat   build the pool file from a topic source; nothing is\n"
    "                                          written unless the whole source is valid\n"
    "  check issue|argument POOL.dat           check every record of the pool file and name the\n"
    "                                          damaged ones\n"
    "  check tasks TASKS.txt                   check the task instructions of the Issue topics:\n"
    "                                          every topic of the pool has one known key, every\n"
    "                                          wording is used\n"
    "\n"
    "Options:\n"
    "  --code-page 1252|936|950|932|949        code page of the texts in the pool (default 1252)\n"
    "  -h, --help                              show this help\n"
    "\n"
    "Topic sources are UTF-8 text: comment lines starting with '#', then one block per topic,\n"
    "'== N sort S' (issue) or '== N' (argument) followed by the text, blocks numbered 1, 2, 3 ...\n"
    "A text line written '==|' and the line is taken as it is (an empty or blank line, a line\n"
    "starting with '==').\n"
    "\n"
    "Exit status: 0 success; 1 invalid data (damage found, source refused, a pool that would not\n"
    "come back the same through export and import); 2 usage error or a file that cannot be read\n"
    "or written.\n";

void printError(const QString &message)
{
    // Encoded for the local terminal and written with its explicit size, so the whole line goes
    // out even if it holds a null byte.
    const QByteArray line = QStringLiteral("ixo-pool: %1\n").arg(message).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// Flushes at once so that a failed write shows in the return value; only exportPool turns false
// into status 2.
bool printOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// Every usage error ends the run with status 2, the same status as a file that cannot be read or
// written.
int usageError(const QString &message)
{
    printError(message + QStringLiteral(" (see ixo-pool --help)"));
    return UsageOrFileError;
}

// Matches the whole string exactly, so "01252" or "1252 " gives no code page and main refuses it
// as unknown.
std::optional<CodePage> codePageFromNumber(const QString &number)
{
    if (number == u"1252")
        return CodePage::Windows1252;
    if (number == u"936")
        return CodePage::Gbk;
    if (number == u"950")
        return CodePage::Big5;
    if (number == u"932")
        return CodePage::ShiftJis;
    if (number == u"949")
        return CodePage::Korean949;
    return std::nullopt;
}

// Reads the whole file into memory; used for topic sources and task files, which unlike pools are
// not limited to regular files.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

// Opens a pool file for reading. Anything but a regular file is refused: a named pipe would keep the tool
// waiting, and a folder or a device is no pool.
struct OpenedPool
{
    // Declared before file: members are destroyed in reverse order, so the QFile is closed first
    // and only then is the descriptor released.
    FileDescriptor fd;
    QFile file; // over fd, which closes it
};

// QFile is a QObject and can be neither copied nor moved, so the pair is returned behind a
// unique_ptr; nullptr means the error has already been printed.
std::unique_ptr<OpenedPool> openPool(const QString &path)
{
    FileResult<FileDescriptor> fd = OpenRegularFile(path, O_RDONLY);
    if (!fd.ok()) {
        printError(QStringLiteral("cannot open %1: %2").arg(path, fd.error().reason));
        return nullptr;
    }
    auto pool = std::make_unique<OpenedPool>();
    pool->fd = std::move(*fd);
    // DontCloseHandle leaves the descriptor owned by fd, so it is closed exactly once.
    if (!pool->file.open(pool->fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        printError(QStringLiteral("cannot open %1: %2").arg(path, pool->file.errorString()));
        return nullptr;
    }
    return pool;
}

// One line per problem, such as "issue.dat: record 7: message", with the record number as the pool
// format reports it.
void reportPoolProblems(const QString &path, const QList<PoolProblem> &problems)
{
    for (const PoolProblem &problem : problems)
        printError(QStringLiteral("%1: record %2: %3").arg(path).arg(problem.record).arg(problem.message));
}

// The number of topics a practice test draws from, used only for the note that checkPool prints.
int poolSize(SectionKind kind)
{
    return kind == SectionKind::Issue ? IssuePoolSize : ArgumentPoolSize;
}

// The source is printed even when the pool is damaged; only afterwards does SourceExportProblems
// read the pool again, and any problem it finds turns the status into 1 while the printed source
// stays on standard output.
int exportPool(SectionKind kind, const QString &poolPath, CodePage page)
{
    const std::unique_ptr<OpenedPool> opened = openPool(poolPath);
    if (!opened)
        return UsageOrFileError;
    const QList<TopicRecord> topics = ReadPoolTopics(opened->file, kind, page);
    if (!printOut(WriteTopicSource(kind, topics))) {
        printError(QStringLiteral("cannot write the source to the standard output"));
        return UsageOrFileError;
    }
    const QList<PoolProblem> problems = SourceExportProblems(opened->file, kind, page);
    reportPoolProblems(poolPath, problems);
    if (!problems.isEmpty()) {
        printError(QStringLiteral("%1: %2 problems; the source will not import back to the same pool")
                       .arg(poolPath)
                       .arg(problems.size()));
        return InvalidData;
    }
    return Success;
}

int importPool(SectionKind kind, const QString &sourcePath, const QString &poolPath, CodePage page)
{
    const std::optional<QByteArray> source = readFile(sourcePath);
    if (!source)
        return UsageOrFileError;
    const ParsedTopicSource parsed = ParseTopicSource(kind, *source, page);
    if (!parsed.problems.isEmpty()) {
        for (const SourceProblem &problem : parsed.problems) {
            if (problem.line > 0)
                printError(QStringLiteral("%1:%2: %3").arg(sourcePath).arg(problem.line).arg(problem.message));
            else
                printError(QStringLiteral("%1: %2").arg(sourcePath, problem.message));
        }
        printError(QStringLiteral("%1: refused; %2 was not written").arg(sourcePath, poolPath));
        return InvalidData;
    }
    // The pool is built in memory first, so a failure in WritePoolTopics returns status 2 with the
    // existing pool file untouched.
    QBuffer pool;
    pool.open(QIODevice::WriteOnly);
    if (const FileResult<void> built = WritePoolTopics(pool, kind, parsed.topics, page); !built.ok()) {
        printError(QStringLiteral("cannot build the pool: %1").arg(built.error().reason));
        return UsageOrFileError;
    }
    // Reached only with a valid source and a fully built pool; its failure is a file error, status
    // 2, not invalid data.
    if (const FileResult<void> written = WriteFileAtomically(poolPath, pool.data()); !written.ok()) {
        printError(QStringLiteral("cannot write %1: %2").arg(poolPath, written.error().reason));
        return UsageOrFileError;
    }
    printOut(QStringLiteral("%1: %2 topics written\n").arg(poolPath).arg(parsed.topics.size()).toLocal8Bit());
    return Success;
}

int checkPool(SectionKind kind, const QString &poolPath, CodePage page)
{
    const std::unique_ptr<OpenedPool> opened = openPool(poolPath);
    if (!opened)
        return UsageOrFileError;
    // Damaged records are reported one by one before the summary, and any of them gives status 1.
    const QList<PoolProblem> problems = CheckPool(opened->file, kind, page);
    reportPoolProblems(poolPath, problems);
    // Rounds up, so a trailing partial record counts: with a record length of L, a file of 2L+1
    // bytes counts as 3 records, and an empty file counts as 0.
    const qint64 records = (opened->file.size() + RecordLength(kind) - 1) / RecordLength(kind);
    if (!problems.isEmpty()) {
        printError(QStringLiteral("%1: %2 problems in %3 records").arg(poolPath).arg(problems.size()).arg(records));
        return InvalidData;
    }
    // Only a note on standard error: a complete pool with fewer topics than a test draws from
    // still ends with success.
    if (records < poolSize(kind))
        printError(QStringLiteral("%1: note: %2 topics, fewer than the %3 a practice test draws from")
                       .arg(poolPath)
                       .arg(records)
                       .arg(poolSize(kind)));
    printOut(QStringLiteral("%1: %2 records, no damage found\n").arg(poolPath).arg(records).toLocal8Bit());
    return Success;
}

int checkTasks(const QString &path)
{
    const std::optional<QByteArray> source = readFile(path);
    if (!source)
        return UsageOrFileError;
    // The task file is checked against the fixed Issue pool size, not against any pool file, so no
    // POOL argument is needed.
    const ParsedTaskInstructions parsed = ParseTaskInstructions(*source, IssuePoolSize);
    for (const TaskInstructionProblem &problem : parsed.problems) {
        if (problem.line > 0)
            printError(QStringLiteral("%1:%2: %3").arg(path).arg(problem.line).arg(problem.message));
        else
            printError(QStringLiteral("%1: %2").arg(path, problem.message));
    }
    if (!parsed.problems.isEmpty())
        return InvalidData;
    printOut(QStringLiteral("%1: %2 topics, %3 wordings, every topic with one known key, every wording used\n")
                 .arg(path)
                 .arg(parsed.instructions.topicKeys.size())
                 .arg(parsed.instructions.wordings.size())
                 .toLocal8Bit());
    return Success;
}

} // namespace

int main(int argc, char **argv)
{
    // A pool or a source written past the file-size limit fails with its reason, and the temporary file goes.
    IgnoreFileSizeLimitSignal();
    QCoreApplication app(argc, argv);
    CodePage page = CodePage::Windows1252;
    QStringList positional;
    const QStringList args = app.arguments().mid(1);
    bool optionsEnded = false;
    // Options may stand anywhere among the positional arguments until "--", after which everything
    // is positional; a lone "-" is taken as a positional argument, not an option.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            positional << arg;
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"-h" || arg == u"--help") {
            printOut(UsageText);
            return Success;
        } else if (arg == u"--code-page" || arg.startsWith(QLatin1String("--code-page="))) {
            QString value;
            // Takes everything after the first '=', so "--code-page=936" gives "936" while
            // "--code-page=9=36" gives "9=36" and is refused; a later --code-page overrides an
            // earlier one.
            if (arg.contains(u'='))
                value = arg.section(u'=', 1);
            else if (i + 1 < args.size())
                value = args.at(++i);
            else
                return usageError(QStringLiteral("--code-page needs a value: 1252, 936, 950, 932 or 949"));
            const std::optional<CodePage> chosen = codePageFromNumber(value);
            if (!chosen)
                return usageError(QStringLiteral("unknown code page '%1'; use 1252, 936, 950, 932 or 949").arg(value));
            page = *chosen;
        } else {
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }

    if (positional.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = positional.takeFirst();
    // Import needs a source and a pool, export and check one pool; the count is compared only
    // after the command and kind have been validated.
    const int files = command == u"import" ? 2 : 1;
    if (command != u"export" && command != u"import" && command != u"check")
        return usageError(QStringLiteral("unknown command '%1'; use export, import or check").arg(command));
    if (positional.isEmpty())
        return usageError(QStringLiteral("%1 needs the pool kind, issue or argument").arg(command));
    const QString kindName = positional.takeFirst();
    // "tasks" is a kind only for check, so "export tasks" is refused below as an unknown pool
    // kind.
    if (command == u"check" && kindName == u"tasks") {
        if (positional.size() != 1)
            return usageError(QStringLiteral("check tasks needs one TASKS file"));
        return checkTasks(positional.at(0));
    }
    if (kindName != u"issue" && kindName != u"argument")
        return usageError(QStringLiteral("unknown pool kind '%1'; use issue or argument").arg(kindName));
    const SectionKind kind = kindName == u"issue" ? SectionKind::Issue : SectionKind::Argument;
    // The count must match exactly, so extra file names are a usage error rather than ignored.
    if (positional.size() != files)
        return usageError(command == u"import" ? QStringLiteral("import needs a SOURCE and a POOL file")
                                               : QStringLiteral("%1 needs one POOL file").arg(command));

    if (command == u"export")
        return exportPool(kind, positional.at(0), page);
    if (command == u"import")
        return importPool(kind, positional.at(0), positional.at(1), page);
    // Every other command was refused above, so only check is left here.
    return checkPool(kind, positional.at(0), page);
}
