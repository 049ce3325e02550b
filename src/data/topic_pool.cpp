#include "data/topic_pool.h"

#include <QDir>

namespace ixo {

bool TopicPool::open(const QString &path, CodePage page)
{
    close();
    m_page = page;
    m_path = path;
    m_file.setFileName(path);
    // Unbuffered: each record goes to the system in the write that writes it, and a failed write leaves no
    // bytes behind in the program to be written later.
    const bool opened = m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    m_error = opened ? QString() : m_file.errorString();
    return opened;
}

void TopicPool::close()
{
    if (m_file.isOpen())
        m_file.close();
}

TopicRecord TopicPool::read(int n)
{
    if (n < 1 || !m_file.isOpen())
        return {};
    return ReadRecord(m_file, m_kind, n, m_page);
}

std::optional<QString> TopicPool::write(int n, const TopicRecord &record)
{
    if (n < 1)
        return QStringLiteral("there is no record %1").arg(n);
    if (!m_file.isOpen())
        return QStringLiteral("the topic file is not open");
    return WriteRecord(m_file, m_kind, n, record, m_page);
}

void TopicPool::enumerate(const std::function<void(int, const TopicRecord &)> &visit)
{
    if (m_file.isOpen())
        EnumerateRecords(m_file, m_kind, m_page, visit);
}

TopicPool &IssuePool()
{
    static TopicPool pool(PoolKind::Issue);
    return pool;
}

TopicPool &ArgumentPool()
{
    static TopicPool pool(PoolKind::Argument);
    return pool;
}

void OpenTopicPools(const QString &dataFolder, CodePage page)
{
    const QDir dir(dataFolder);
    IssuePool().open(dir.filePath(PoolFileName(PoolKind::Issue)), page);
    ArgumentPool().open(dir.filePath(PoolFileName(PoolKind::Argument)), page);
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

std::optional<QString> WriteIssueTopic(int n, const IssueTopicRecord &record)
{
    return IssuePool().write(n, record);
}

std::optional<QString> WriteArgumentTopic(int n, const ArgumentTopicRecord &record)
{
    return ArgumentPool().write(n, record);
}

} // namespace ixo
