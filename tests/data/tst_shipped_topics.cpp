// The pools shipped in the program folder, as the build makes them from resources/topics.

#include "data/topic_pool.h"
#include "pool_bytes.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace ixo;

Q_DECLARE_METATYPE(ixo::SectionKind)

class ShippedTopicsTest : public QObject
{
    Q_OBJECT

    static QByteArray shipped(SectionKind kind)
    {
        QFile file(QStringLiteral(IXO_PROGRAM_DATA_DIR "/") + PoolFileName(kind));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void poolsHoldEveryTopicATestDraws_data()
    {
        QTest::addColumn<SectionKind>("kind");
        QTest::addColumn<int>("topics");
        QTest::newRow("issue") << SectionKind::Issue << IssuePoolSize;
        QTest::newRow("argument") << SectionKind::Argument << ArgumentPoolSize;
    }
    void poolsHoldEveryTopicATestDraws()
    {
        QFETCH(SectionKind, kind);
        QFETCH(int, topics);
        const QByteArray file = shipped(kind);
        QCOMPARE(file.size(), qsizetype(topics) * RecordLength(kind));
        // Every record in use, numbered as its record, its length within the record, its text Windows-1252.
        QCOMPARE(testing::CheckPoolBytes(kind, file, CodePage::Windows1252), QList<PoolProblem>{});
        const QList<TopicRecord> records = testing::ReadPoolBytes(kind, file, CodePage::Windows1252);
        QCOMPARE(records.size(), topics);
        for (const TopicRecord &record : records) {
            QVERIFY2(!record.Text.trimmed().isEmpty(), qPrintable(QString::number(record.Number)));
            if (kind == SectionKind::Issue)
                QVERIFY2(record.Sort >= 1 && record.Sort <= 10, qPrintable(QString::number(record.Number)));
        }
    }

    // Argument topics 149 and 180 always get the long layout of the writing screen; they are among the
    // longest of the pool.
    void argumentTopics149And180AreAmongTheLongest()
    {
        const QList<TopicRecord> records =
            testing::ReadPoolBytes(SectionKind::Argument, shipped(SectionKind::Argument), CodePage::Windows1252);
        QCOMPARE(records.size(), ArgumentPoolSize);
        QList<qsizetype> lengths;
        for (const TopicRecord &record : records)
            lengths << record.Text.size();
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        const qsizetype tenthLongest = lengths.at(9);
        QVERIFY2(records.at(148).Text.size() >= tenthLongest, qPrintable(QString::number(records.at(148).Text.size())));
        QVERIFY2(records.at(179).Text.size() >= tenthLongest, qPrintable(QString::number(records.at(179).Text.size())));
    }
};

QTEST_GUILESS_MAIN(ShippedTopicsTest)
#include "tst_shipped_topics.moc"
