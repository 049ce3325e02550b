// The built program and its pool tool as processes of their own, in folders and under limits that a candidate's
// machine may give them: a program folder whose path is not UTF-8, a file-size limit (`ulimit -f`) that stops a
// write, and the polite signals of a logout (SIGTERM) or a lost session (SIGHUP) at the main window.
//
// The program runs offscreen, says when its main window is shown (IXO_SAY_WHEN_SHOWN) and is ended by a real
// signal; the pool tool is run as a shell would run it.
#include "data/code_page.h"
#include "data/settings.h"
#include "data/topic_pool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ixo;

namespace {

constexpr int WaitMs = 60000;

// A path of the file system as the bytes it is made of, which need not be UTF-8.
using NativePath = QByteArray;

bool makeFolder(const NativePath &path)
{
    return ::mkdir(path.constData(), 0755) == 0;
}

bool writeFile(const NativePath &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

QByteArray readFile(const NativePath &path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// The names in a folder, sorted, as bytes.
QList<QByteArray> namesIn(const NativePath &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.append(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray pool(SectionKind kind, int topics)
{
    QByteArray bytes;
    for (int n = 1; n <= topics; ++n)
        bytes += EncodeRecord(kind, {std::int16_t(n), QStringLiteral("Topic %1.").arg(n), 1, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

// A program folder at `folder`: the built program (a hard link where the file system allows, else a copy), and
// data/ with two small pools. Its own path is what the program finds as its folder.
bool makeProgramFolder(const NativePath &folder)
{
    if (!makeFolder(folder) || !makeFolder(folder + "/data"))
        return false;
    const NativePath program = folder + "/ixoran";
    if (::link(IXO_PROGRAM, program.constData()) != 0 &&
        !QFile::copy(QStringLiteral(IXO_PROGRAM), QFile::decodeName(program)))
        return false;
    return writeFile(folder + "/data/issue.dat", pool(SectionKind::Issue, 20)) &&
           writeFile(folder + "/data/argue.dat", pool(SectionKind::Argument, 20));
}

// Runs a child process with the file-size limit at `limitBytes` (none when negative) and SIGXFSZ at its default
// action, as a shell with `ulimit -f` starts it.
void limitFileSize(QProcess &process, qint64 limitBytes)
{
    process.setChildProcessModifier([limitBytes] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (limitBytes < 0)
            return;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(limitBytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

// Starts the program in `folder` offscreen and waits until it says that its main window is shown. The
// program's own standard error stays apart from what it says.
bool startProgram(QProcess &program, const NativePath &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("IXO_SAY_WHEN_SHOWN"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QDir::tempPath());
    // QProcess takes the program's path as text, which cannot hold bytes that are not UTF-8: the program is started
    // through the test's own descriptor of its folder. Started so, it still sees its folder's true path.
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    program.start(QStringLiteral("/proc/%1/fd/%2/ixoran").arg(::getpid()).arg(fd));
    const bool started = program.waitForStarted(WaitMs);
    ::close(fd);
    if (!started)
        return false;
    while (!program.canReadLine() && program.state() == QProcess::Running)
        program.waitForReadyRead(WaitMs);
    const QByteArray said = program.readLine();
    if (!said.startsWith("shown window=Form1 ")) {
        qWarning("the program said %s; its errors: %s", said.constData(), program.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Removes a folder and everything in it, whatever bytes the names are made of.
void removeTree(const NativePath &path)
{
    ::nftw(
        path.constData(),
        [](const char *name, const struct stat *, int, FTW *) {
            ::remove(name);
            return 0; // on with the rest
        },
        16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

class ProgramProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A name that is not UTF-8 must be possible on the file system the tests run on.
        QVERIFY(m_dir.isValid());
        const NativePath probe = QFile::encodeName(m_dir.path()) + "/probe-\xff";
        if (!makeFolder(probe))
            QSKIP("this file system takes no folder names that are not UTF-8");
        ::rmdir(probe.constData());
    }
    void cleanupTestCase() { removeTree(QFile::encodeName(m_dir.path())); }

    // The program finds its data beside it wherever its folder is: the folder's path is bytes, and the parts of
    // it that are not UTF-8 (a Latin-1 name from an old archive, a stray byte) are reached all the same. The
    // settings written when the program is ended land in the folder's own data/.
    void programFolderNames_data()
    {
        QTest::addColumn<QByteArray>("parent"); // a folder between the test's folder and the program's; may be empty
        QTest::addColumn<QByteArray>("name");   // the program folder's own name
        QTest::newRow("plain ASCII") << QByteArray() << QByteArray("Ixoran");
        QTest::newRow("UTF-8: Chinese and an accent") << QByteArray() << QByteArray("练习 café");
        QTest::newRow("Latin-1, not UTF-8: café with one byte for é") << QByteArray() << QByteArray("caf\xe9");
        QTest::newRow("a lone byte 0xFF in a parent folder") << QByteArray("old\xff") << QByteArray("Ixoran");
        QTest::newRow("a UTF-8 sequence cut short") << QByteArray() << QByteArray("Ixoran \xe7\xbb");
    }
    void programFolderNames()
    {
        QFETCH(QByteArray, parent);
        QFETCH(QByteArray, name);
        NativePath folder = QFile::encodeName(m_dir.path()) + "/" + QByteArray(QTest::currentDataTag()).toHex();
        QVERIFY(makeFolder(folder));
        if (!parent.isEmpty()) {
            folder += "/" + parent;
            QVERIFY(makeFolder(folder));
        }
        folder += "/" + name;
        QVERIFY(makeProgramFolder(folder));

        QProcess program;
        limitFileSize(program, -1);
        QVERIFY2(startProgram(program, folder), "the program did not show its main window");
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY(program.waitForFinished(WaitMs));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), SIGTERM);
        QCOMPARE(readFile(folder + "/data/conf.dat").size(), 30);
        QCOMPARE(namesIn(folder + "/data"), (QList<QByteArray>{"argue.dat", "conf.dat", "issue.dat"}));
    }

    // A write past the file-size limit fails like any failed write: the program and the tool report it, leave
    // the old files whole and no temporary file behind, and end as they would have without the limit (the
    // program by the signal that ended it, the tool with status 2), not killed by SIGXFSZ in the middle.
    void writePastTheFileSizeLimit_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("the program, the settings at SIGTERM") << "program" << int(SIGTERM);
        QTest::newRow("the program, the settings at SIGHUP") << "program" << int(SIGHUP);
        QTest::newRow("ixo-pool import") << "import" << 0;
        QTest::newRow("ixo-pool export into a file") << "export" << 0;
    }
    void writePastTheFileSizeLimit()
    {
        QFETCH(QString, what);
        QFETCH(int, signalNumber);
        const NativePath folder = QFile::encodeName(m_dir.path()) + "/" + QByteArray(QTest::currentDataTag()).toHex();

        if (what == QLatin1String("program")) {
            // 16 bytes: the settings file takes 30.
            QVERIFY(makeProgramFolder(folder));
            QProcess program;
            limitFileSize(program, 16);
            QVERIFY2(startProgram(program, folder), "the program did not show its main window");
            QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
            QVERIFY(program.waitForFinished(WaitMs));
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
            QCOMPARE(program.exitCode(), signalNumber);
            const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
            QVERIFY2(errors.contains(QStringLiteral("conf.dat")) &&
                         errors.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                     qPrintable(errors));
            // The settings file as the start left it, empty, and nothing beside it.
            QCOMPARE(namesIn(folder + "/data"), (QList<QByteArray>{"argue.dat", "conf.dat", "issue.dat"}));
            QCOMPARE(readFile(folder + "/data/conf.dat"), QByteArray());
            return;
        }

        QVERIFY(makeFolder(folder));
        const QByteArray old = pool(SectionKind::Argument, 41);
        QVERIFY(writeFile(folder + "/argue.dat", old));
        QByteArray source;
        for (int n = 1; n <= 40; ++n)
            source += QStringLiteral("== %1\nA new topic %1.\n\n").arg(n).toUtf8();
        QVERIFY(writeFile(folder + "/argument.txt", source));
        QProcess tool;
        // Room for a few records of the 40 000 bytes the new pool takes, or for a few lines of the source.
        limitFileSize(tool, what == QLatin1String("import") ? 8192 : 256);
        if (what == QLatin1String("export"))
            tool.setStandardOutputFile(QFile::decodeName(folder + "/exported.txt"));
        tool.start(QStringLiteral(IXO_POOL_TOOL),
                   what == QLatin1String("import") ? QStringList{QStringLiteral("import"), QStringLiteral("argument"),
                                                                 QFile::decodeName(folder + "/argument.txt"),
                                                                 QFile::decodeName(folder + "/argue.dat")}
                                                   : QStringList{QStringLiteral("export"), QStringLiteral("argument"),
                                                                 QFile::decodeName(folder + "/argue.dat")});
        QVERIFY(tool.waitForFinished(WaitMs));
        const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit, "ixo-pool was killed");
        QVERIFY2(tool.exitCode() == 2, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("cannot write")), qPrintable(errors));
        QCOMPARE(readFile(folder + "/argue.dat"), old);
        QList<QByteArray> expected{"argue.dat", "argument.txt"};
        if (what == QLatin1String("export"))
            expected.append("exported.txt");
        QCOMPARE(namesIn(folder), expected);
    }

private:
    QTemporaryDir m_dir{QDir::currentPath() + QStringLiteral("/program-process-XXXXXX")};
};

QTEST_GUILESS_MAIN(ProgramProcessTest)
#include "tst_program_process.moc"
