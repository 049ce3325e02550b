// Where the program keeps its files: beside itself in a folder that is the user's own, in the user's own folders
// anywhere else (an install for all users, a folder shared by everyone), and once, before any test, the word that
// nothing can be kept when neither can be written.
#include "app/autosave.h"
#include "app/data_files.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/settings.h"
#include "data/text_table.h"
#include "pool_bytes.h"
#include "test_support.h"
#include "ui/main/form1.h"
#include "ui/main/settings_saving.h"
#include "ui/message_box.h"
#include "ui/screens.h"
#include "unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(ixo::FileHome)

using namespace ixo;
using ixo::testing::NumberedPoolBytes;
using ixo::testing::ProgramFolderFixture;

namespace {

mode_t permissionsOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// Every path under `folder` with its bytes (empty for a folder), to see that nothing changed there.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found.insert(QDir(folder).relativeFilePath(path),
                     it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return found;
}

// A program folder with its pools, and homes of the user's own folders in a temporary folder of their own.
struct UserFolders
{
    ProgramFolderFixture program;
    QTemporaryDir homes;
    QString config() const { return QDir(homes.path()).filePath(QStringLiteral("config")); }
    QString data() const { return QDir(homes.path()).filePath(QStringLiteral("share")); }

    UserFolders()
    {
        program.writeDataFile(QStringLiteral("issue.dat"), NumberedPoolBytes(SectionKind::Issue, 3));
        program.writeDataFile(QStringLiteral("argue.dat"), NumberedPoolBytes(SectionKind::Argument, 3));
        SetUserFoldersForTesting(program.path(), config(), data());
    }
};

} // namespace

class FileHomeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { msg::AnswerForTesting(true); }

    // The rule that tells the two homes apart, for program folders as they are found.
    void fileHomeOf_data()
    {
        QTest::addColumn<QStringList>("folders"); // made in the program folder
        QTest::addColumn<bool>("openToEveryone"); // the folder opened to every user, and run as another one
        QTest::addColumn<FileHome>("home");
        QTest::newRow("a copied program folder") << QStringList{"data", "review"} << false << FileHome::BesideProgram;
        QTest::newRow("no review folder yet") << QStringList{"data"} << false << FileHome::BesideProgram;
        QTest::newRow("installed in bin/, no data beside it") << QStringList{} << false << FileHome::UserFolders;
        QTest::newRow("another user's folder, open to everyone")
            << QStringList{"data", "review"} << true << FileHome::UserFolders;
    }
    void fileHomeOf()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, openToEveryone);
        QFETCH(FileHome, home);
        QTemporaryDir program;
        for (const QString &folder : folders)
            QVERIFY(QDir(program.path()).mkdir(folder));
        if (!openToEveryone) {
            QCOMPARE(FileHomeOf(program.path()), home);
            return;
        }
        testing::OpenToEveryone(QFile::encodeName(program.path()).constData());
        const testing::Unprivileged user;
        if (!user.holds())
            QSKIP("another user cannot be taken on here");
        QCOMPARE(FileHomeOf(program.path()), home);
    }

    // In the user's folders: the settings, the autosave, the practice history and a topic changed in the Topic
    // Editor are all kept there, each folder for the user alone and each essay readable by the user alone; the
    // program folder is left exactly as it was, and the changed topic is read from the user's own copy afterwards.
    void userFoldersKeepEverything()
    {
        UserFolders folders;
        const QMap<QString, QByteArray> programBefore = contents(folders.program.path());
        QVERIFY(!PrepareFileHome());
        QVERIFY(!NothingCanBeKept());
        const QString config = QDir(folders.config()).filePath(QStringLiteral("ixoran"));
        const QString share = QDir(folders.data()).filePath(QStringLiteral("ixoran"));
        QCOMPARE(SettingsFilePath(), QDir(config).filePath(QStringLiteral("conf.dat")));
        QCOMPARE(ReviewFolder(), QDir(share).filePath(QStringLiteral("review")));
        for (const QString &folder : {folders.config(), config, folders.data(), share, ReviewFolder()})
            QCOMPARE(permissionsOf(folder), mode_t(0700));

        QVERIFY(OpenDataFiles().isEmpty());
        QCOMPARE(ReadIssueTopic(2).Text, QStringLiteral("Topic 2."));
        Settings().Language = 1;
        QVERIFY(!SaveSettings()); // no failure
        QCOMPARE(ReadSettingsFile(SettingsFilePath()).Language, 1);
        QVERIFY(SaveDraft(SectionKind::Issue, 2, QStringLiteral("Topic 2."), QStringLiteral("An essay.")).ok());
        QCOMPARE(permissionsOf(DraftFilePath(SectionKind::Issue)), mode_t(0600));
        QVERIFY(KeepPractice({{QDateTime::currentDateTime(), {2, 2, 60}, {}}, QStringLiteral("An essay.")}).ok());
        QCOMPARE(permissionsOf(HistoryFolder()), mode_t(0700));
        QCOMPARE(ListHistory().size(), 1);

        QVERIFY(WriteIssueTopic(2, {2, QStringLiteral("Topic 2, corrected."), 2, RecordInUse}).ok());
        const QString own = QDir(share).filePath(QStringLiteral("data/issue.dat"));
        QCOMPARE(IssuePool().path(), own);
        CloseDataFiles();
        QVERIFY(OpenDataFiles().isEmpty());
        QCOMPARE(IssuePool().path(), own);
        QCOMPARE(ReadIssueTopic(2).Text, QStringLiteral("Topic 2, corrected."));
        QCOMPARE(ReadIssueTopic(3).Text, QStringLiteral("Topic 3."));
        QCOMPARE(ArgumentPool().path(), folders.program.dataPath(QStringLiteral("argue.dat")));

        QCOMPARE(contents(folders.program.path()), programBefore);
    }

    // Neither the program's folder nor the user's own can be written (here the user's config home is a file): the
    // main window says so once, naming the folder and the reason, before any test; a second load of the main
    // window, the settings saved at START and at Quit say nothing more.
    void nothingCanBeKeptIsSaidOnce()
    {
        UserFolders folders;
        QFile blocker(folders.config());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::optional<FileError> problem = PrepareFileHome();
        QVERIFY(problem);
        QVERIFY(NothingCanBeKept());
        QVERIFY2(problem->reason.contains(QDir::toNativeSeparators(folders.config())), qPrintable(problem->reason));

        QPointer<QWidget> form = ShowScreen(Screen::Form1);
        QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 TextEntry(170).arg(QDir::toNativeSeparators(folders.program.path()), problem->reason));
        SaveSettingsReporting(form);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = ShowScreen(Screen::Form1);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
    }
};

QTEST_MAIN(FileHomeTest)
#include "tst_file_home.moc"
