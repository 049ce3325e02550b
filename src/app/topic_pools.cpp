#include "app/topic_pools.h"

#include <QDir>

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

FileResult<void> WriteIssueTopic(int n, const IssueTopicRecord &record)
{
    return IssuePool().write(n, record);
}

FileResult<void> WriteArgumentTopic(int n, const ArgumentTopicRecord &record)
{
    return ArgumentPool().write(n, record);
}

} // namespace ixo
