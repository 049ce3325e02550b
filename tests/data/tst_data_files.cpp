// The data files as the main window opens them, when they are not what they should be: something other than a
// regular file at the path of the settings or of a pool, and a pool that can be read but not written.
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/settings.h"
#include "data/text_table.h"
#include "pool_bytes.h"
#include "test_support.h"
#include "ui/main/form1.h"
#include "ui/message_box.h"
#include "ui/review/topedit.h"
#include "ui/screens.h"
#include "unprivileged.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ixo;
using ixo::testing::NumberedPoolBytes;
using ixo::testing::ProgramFolderFixture;

namespace {

// Puts something other than a regular file at `path`: "fifo", "folder", "device" or "link" (to nothing).
// Returns false when this machine cannot make it.
bool makeNonFile(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"fifo")
        return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == u"folder")
        return QDir().mkdir(path);
    if (kind == u"device")
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; // like /dev/null; needs root
    return QFile::link(path + QStringLiteral(".missing"), path);
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A hang is the fault these tests look for: it ends the test instead of the suite's time-out.
class HangGuard final
{
public:
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
    Q_DISABLE_COPY_MOVE(HangGuard)
};

void preparePools(const ProgramFolderFixture &folder)
{
    folder.writeDataFile(QStringLiteral("issue.dat"), NumberedPoolBytes(SectionKind::Issue, 3));
    folder.writeDataFile(QStringLiteral("argue.dat"), NumberedPoolBytes(SectionKind::Argument, 3));
}

QPointer<Form1> openForm()
{
    return qobject_cast<Form1 *>(ShowScreen(Screen::Form1));
}

} // namespace

class DataFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { msg::AnswerForTesting(true); }

    // The main window opens at once, says what stands at the settings path and what to do, and goes on with
    // the built-in settings; closing it writes nothing there and says nothing more.
    void settingsPathThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo"
                                    << "it is a named pipe (FIFO), not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a regular file";
        QTest::newRow("device") << "device"
                                << "it is a device, not a regular file";
    }
    void settingsPathThatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const HangGuard guard;
        ProgramFolderFixture folder;
        preparePools(folder);
        const QString path = SettingsFilePath();
        if (!makeNonFile(kind, path))
            QSKIP("this kind of file cannot be made here (a device needs root)");
        const mode_t before = modeOf(path);
        Settings().Language = 1; // left from an earlier load: the built-in settings replace it

        QPointer<Form1> form = openForm();
        QVERIFY(form);
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("IXO"));
        QCOMPARE(shown.first().icon, msg::Icon::Warning);
        QCOMPARE(shown.first().text, TextEntry(120).arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(Settings(), SettingsRecord{});
        QCOMPARE(IssuePool().read(2).Text, QStringLiteral("Topic 2."));

        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        QCOMPARE(modeOf(path), before);
        QCOMPARE(QDir(folder.dataPath({})).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"argue.dat", "conf.dat", "issue.dat"}));
    }

    // When the path is mended while the program runs, the settings are written there again.
    void settingsPathMendedDuringTheRun()
    {
        ProgramFolderFixture folder;
        preparePools(folder);
        QVERIFY(makeNonFile(QStringLiteral("folder"), SettingsFilePath()));
        QPointer<Form1> form = openForm();
        QCOMPARE(msg::TakeShownForTesting().size(), 1);
        QVERIFY(QDir(SettingsFilePath()).removeRecursively());
        Settings().IssueMinutes = 50;
        form->close();
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        QCOMPARE(ReadSettingsFile(SettingsFilePath()).IssueMinutes, std::int16_t(50));
    }

    // A link to nothing at the settings path is not followed to create the file it points at.
    void settingsLinkToNothingIsNotFollowed()
    {
        ProgramFolderFixture folder;
        preparePools(folder);
        QVERIFY(makeNonFile(QStringLiteral("link"), SettingsFilePath()));
        QPointer<Form1> form = openForm();
        msg::TakeShownForTesting();
        form->close();
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1); // the settings could not be saved: it is a symbolic link
        QVERIFY2(shown.first().text.contains(QStringLiteral("symbolic link")), qPrintable(shown.first().text));
        QVERIFY(!QFile::exists(SettingsFilePath() + QStringLiteral(".missing")));
    }

    // A pool path that holds something other than a regular file: the main window says so, the pool is empty,
    // and nothing is written there.
    void poolPathThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo"
                                    << "it is a named pipe (FIFO), not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a regular file";
        QTest::newRow("link to nothing") << "link"
                                         << "it is a symbolic link to a file that does not exist";
    }
    void poolPathThatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const HangGuard guard;
        ProgramFolderFixture folder;
        folder.writeDataFile(QStringLiteral("argue.dat"), NumberedPoolBytes(SectionKind::Argument, 3));
        const QString path = folder.dataPath(QStringLiteral("issue.dat"));
        QVERIFY(makeNonFile(kind, path));
        const mode_t before = modeOf(path);

        QPointer<Form1> form = openForm();
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, TextEntry(121).arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(IssuePool().read(1), TopicRecord{});
        QVERIFY(!WriteIssueTopic(1, {1, QStringLiteral("x"), 1, RecordInUse}).ok());
        QCOMPARE(ArgumentPool().read(3).Text, QStringLiteral("Topic 3."));
        form->close();
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        QCOMPARE(modeOf(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral(".missing")));
    }

    // A pool that can be read but not written: its topics are there for the test screens and the Topic Editor,
    // and Modify says that the pool cannot be written, which file and what to do; once the file may be written,
    // Modify writes it.
    void readOnlyPool()
    {
        ProgramFolderFixture folder;
        preparePools(folder);
        const QString path = folder.dataPath(QStringLiteral("issue.dat"));
        const QByteArray old = folder.readFile(path);
        testing::OpenToEveryone(QFile::encodeName(folder.path()).constData());
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QPointer<topedit> editor;
        {
            const testing::Unprivileged user;
            if (!user.holds())
                QSKIP("file permissions cannot be made to hold here");
            QPointer<Form1> form = openForm();
            QVERIFY(msg::TakeShownForTesting().isEmpty());
            QCOMPARE(ReadIssueTopic(2).Text, QStringLiteral("Topic 2."));

            editor = new topedit;
            editor->show();
            auto *list = editor->findChild<QListWidget *>(QStringLiteral("tlist"));
            QCOMPARE(list->count(), 3);
            list->setCurrentRow(1);
            auto *text = editor->findChild<QPlainTextEdit *>(QStringLiteral("ttm"));
            QCOMPARE(text->toPlainText(), QStringLiteral("Topic 2."));
            text->setPlainText(QStringLiteral("Topic 2, corrected."));
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("modi")), Qt::LeftButton);
            const QList<msg::Shown> shown = msg::TakeShownForTesting();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, TextEntry(122).arg(2).arg(QDir::toNativeSeparators(path)));
            QCOMPARE(shown.first().title, TextEntry(48));
            QCOMPARE(folder.readFile(path), old);
        }
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther));
        const testing::Unprivileged user;
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("modi")), Qt::LeftButton);
        QVERIFY(msg::TakeShownForTesting().isEmpty());
        QCOMPARE(ReadIssueTopic(2).Text, QStringLiteral("Topic 2, corrected."));
    }
};

QTEST_MAIN(DataFilesTest)
#include "tst_data_files.moc"
