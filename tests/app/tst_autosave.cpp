// The autosave of a writing section as the program writes it: into the review folder, stamped with the clock.
#include "app/autosave.h"
#include "app/clock.h"
#include "app/program_folder.h"
#include "failing_file_calls.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ixo;

class AutosaveTest : public QObject
{
    Q_OBJECT

private slots:
    void saveDraftWritesTheFileStampedWithTheClock()
    {
        testing::ProgramFolderFixture folder;
        const QDateTime moment(QDate(2024, 3, 9), QTime(14, 5, 7));
        // The clock is fixed so the stamp is known; both saves below use this same moment, so one
        // date string checks both files.
        SetCurrentDateTimeForTesting(moment);
        QVERIFY(SaveDraft(SectionKind::Issue, 12, QStringLiteral("A topic."), QString()).ok());
        const QByteArray date = GeneralDateTimeText(moment).toUtf8();
        // The layout is title, CRLF, blank line, body, CRLF, blank line, then the stamp in
        // brackets, so an empty body leaves four CRLFs in a row.
        QCOMPARE(folder.readFile(folder.reviewPath(QStringLiteral("autosave1.txt"))),
                 "ISSUE12 - A topic.\r\n\r\n\r\n\r\n(" + date + ")\r\n");
        QVERIFY(SaveDraft(SectionKind::Argument, 3, QStringLiteral("B."), QStringLiteral("Two words.\nMore")).ok());
        // The body's lone \n comes out as \r\n.
        QCOMPARE(folder.readFile(folder.reviewPath(QStringLiteral("autosave2.txt"))),
                 "ARGUMENT3 - B.\r\n\r\nTwo words.\r\nMore\r\n\r\n(" + date + ")\r\n");
    }

    void failedSaveKeepsThePreviousFile()
    {
        testing::ProgramFolderFixture folder;
        QVERIFY(SaveDraft(SectionKind::Issue, 1, QStringLiteral("T"), QStringLiteral("first version")).ok());
        const QByteArray before = folder.readFile(folder.reviewPath(QStringLiteral("autosave1.txt")));
        // With the next file write made to fail, the second save must report failure while
        // autosave1.txt keeps the first version's bytes.
        testing::FailNextFileWrites(1);
        QVERIFY(!SaveDraft(SectionKind::Issue, 1, QStringLiteral("T"), QStringLiteral("second version")).ok());
        QCOMPARE(folder.readFile(folder.reviewPath(QStringLiteral("autosave1.txt"))), before);
        // Only autosave1.txt is in the review folder, so the failed save left no other file beside
        // it.
        QCOMPARE(QDir(ReviewFolder()).entryList(QDir::Files), QStringList{QStringLiteral("autosave1.txt")});
    }

    void missingReviewFolderIsCreated()
    {
        testing::ProgramFolderFixture folder;
        // The review folder is removed first, so this save passes only if SaveDraft creates the
        // folder itself.
        QVERIFY(QDir(ReviewFolder()).removeRecursively());
        QVERIFY(SaveDraft(SectionKind::Argument, 2, QStringLiteral("T"), QStringLiteral("essay")).ok());
        QVERIFY(QFile::exists(folder.reviewPath(QStringLiteral("autosave2.txt"))));
    }

    void reviewFolderThatIsAFileFails()
    {
        testing::ProgramFolderFixture folder;
        QVERIFY(QDir(ReviewFolder()).removeRecursively());
        // A plain file takes the review folder's path, so the folder cannot be made and SaveDraft
        // must report failure.
        QFile blocker(ReviewFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!SaveDraft(SectionKind::Issue, 2, QStringLiteral("T"), QStringLiteral("essay")).ok());
    }
};

QTEST_GUILESS_MAIN(AutosaveTest)
#include "tst_autosave.moc"
