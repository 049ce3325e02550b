/*
 * Keeps one Issue and one Argument TopicPool as function-local statics, shared by every caller;
 * opening, closing, reading and writing all go through them. Each write first calls EnsureOwnPool.
 * Outside the program's folder, it copies the installed pool byte for byte into the candidate's
 * own file, synced, and reopens the pool there with the same code page. Once the pool's path is
 * that copy, later writes skip the copy. Issue task instructions are parsed once from a resource
 * compiled into the program, with a fallback for any topic they leave empty.
 */
#include "app/topic_pools.h"

#include "app/program_folder.h"
#include "data/atomic_file.h"
#include "data/pool_format.h"
#include "data/task_instructions.h"

#include <QDir>
#include <QFile>

namespace ixo {

TopicPool &IssuePool()
{
    static TopicPool pool(SectionKind::Issue);
    return pool;
}

TopicPool &ArgumentPool()
{
    static TopicPool pool(SectionKind::Argument);
    return pool;
}

TopicPool &PoolOf(SectionKind section)
{
    // Any section other than Issue gives the Argument pool.
    return section == SectionKind::Issue ? IssuePool() : ArgumentPool();
}

void OpenTopicPools(const QString &dataFolder, CodePage page)
{
    // A pool that cannot be opened keeps why (openError), which the main window reports.
    const QDir dir(dataFolder);
    (void)IssuePool().open(dir.filePath(PoolFileName(SectionKind::Issue)), page);
    (void)ArgumentPool().open(dir.filePath(PoolFileName(SectionKind::Argument)), page);
}

void CloseTopicPools()
{
    IssuePool().close();
    ArgumentPool().close();
}

IssueTopicRecord ReadIssueTopic(int n)
{
    return IssuePool().read(n);
}

ArgumentTopicRecord ReadArgumentTopic(int n)
{
    return ArgumentPool().read(n);
}

FileResult<void> EnsureOwnPool(SectionKind section)
{
    TopicPool &pool = PoolOf(section);
    const QString own = OwnPoolFilePath(section);
    // Beside the program the installed pool is written in place. Once the own copy is open its
    // path equals own, so a second write copies nothing.
    if (CurrentFileHome() == FileHome::BesideProgram || pool.path() == own)
        return {};
    // The data folder must exist before the copy can be written into it.
    if (!EnsureFolder(DataFolder()))
        return Fail(
            FileError{FileError::Kind::Refused,
                      QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(DataFolder()))});
    QFile installed(pool.path());
    if (!installed.open(QIODevice::ReadOnly))
        return Fail(FileError{FileError::Kind::Missing, installed.errorString()});
    const QByteArray bytes = installed.readAll();
    // A read that fails part way is reported as an error, not copied as a shorter pool.
    if (installed.error() != QFileDevice::NoError)
        return Fail(FileError{FileError::Kind::Other, installed.errorString()});
    if (FileResult<void> copied = WriteFileAtomically(own, bytes, Durability::Synced); !copied.ok())
        return copied;
    // The installed pool's code page is kept, so records read the same from the copy. If this open
    // fails, its error is returned and the record is not written.
    return pool.open(own, pool.codePage());
}

FileResult<void> WriteIssueTopic(int n, const IssueTopicRecord &record)
{
    if (FileResult<void> own = EnsureOwnPool(SectionKind::Issue); !own.ok())
        return own;
    return IssuePool().write(n, record);
}

FileResult<void> WriteArgumentTopic(int n, const ArgumentTopicRecord &record)
{
    if (FileResult<void> own = EnsureOwnPool(SectionKind::Argument); !own.ok())
        return own;
    return ArgumentPool().write(n, record);
}

QString IssueTaskInstruction(int n)
{
    // Read once: the instructions are compiled into the program, and checked by the build (ixo-pool check tasks).
    static const TaskInstructions instructions = [] {
        QFile file(QStringLiteral(":/topics/issue-tasks.txt"));
        // An unreadable resource gives no instructions, so every topic gets the fallback.
        if (!file.open(QIODevice::ReadOnly))
            return TaskInstructions{};
        return ParseTaskInstructions(file.readAll(), IssuePoolSize).instructions;
    }();
    const QString instruction = instructions.forTopic(n);
    return instruction.isEmpty() ? FallbackTaskInstruction() : instruction;
}

} // namespace ixo
