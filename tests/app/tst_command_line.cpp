// Runs the built program with command lines as a candidate or a script would type them: --help and --version answer
// without a display and open no window, a bad command line ends with status 2 before any window opens, and the
// program still needs no option, with the toolkit's own options still taken.

#include "app/version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ixo;
using namespace Qt::StringLiterals;

class CommandLineTest : public QObject
{
    Q_OBJECT

    // A program folder of its own, so that no run leaves a file in the build's, and a runtime folder of its own,
    // so that the toolkit does not warn of a missing one.
    QTemporaryDir dir;
    QTemporaryDir runtime;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && runtime.isValid());
        const QDir built = QFileInfo(QStringLiteral(IXO_PROGRAM)).dir();
        QVERIFY(QDir(dir.path()).mkpath(u"data"_s) && QDir(dir.path()).mkpath(u"review"_s));
        for (const QString &file : {u"ixoran"_s, u"data/issue.dat"_s, u"data/argue.dat"_s})
            QVERIFY2(QFile::copy(built.filePath(file), dir.filePath(file)), qPrintable(file));
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display"); // the offscreen platform given, or no display at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern for the whole of standard output
        QTest::addColumn<QString>("err"); // the same for standard error

        const QString version = u"Ixoran "_s + QRegularExpression::escape(QLatin1String(ProgramVersion)) + u"\n"_s;
        // The help ends with the folders in use: the copied program folder is this user's own, so beside it.
        const QString folder = QRegularExpression::escape(dir.path());
        const QString help = u"Usage: ixoran \\[options\\]\n.*\n  -h, --help +Shows this help\\.\n"
                             u"  -v, --version +Shows the version of Ixoran\\.\n.*\n"
                             u"Where it keeps its files for you:\n  settings: "_s +
                             folder + u"/data/conf.dat\n  autosaves, saved reports, practice history: "_s + folder +
                             u"/review\n  topic pools: "_s + folder + u"/data\n"_s;
        const QString shown = u"shown window=Form1 platform=offscreen .*\n"_s;
        const auto bad = [](const QString &what) {
            return u"ixoran: "_s + QRegularExpression::escape(what) +
                   u"\nTry 'ixoran --help' for the options it takes\\.\n"_s;
        };

        QTest::newRow("no option") << QStringList{} << true << 0 << shown << "";
        QTest::newRow("--version") << QStringList{u"--version"_s} << true << 0 << version << "";
        QTest::newRow("-v") << QStringList{u"-v"_s} << true << 0 << version << "";
        QTest::newRow("--version without a display") << QStringList{u"--version"_s} << false << 0 << version << "";
        QTest::newRow("--help") << QStringList{u"--help"_s} << true << 0 << help << "";
        QTest::newRow("-h without a display") << QStringList{u"-h"_s} << false << 0 << help << "";
        QTest::newRow("unknown option") << QStringList{u"--essay"_s} << true << 2 << ""
                                        << bad(u"Unknown option 'essay'."_s);
        QTest::newRow("unknown single-dash word")
            << QStringList{u"-fullscreen"_s} << true << 2 << "" << bad(u"Unknown option 'fullscreen'."_s);
        QTest::newRow("a value for --version")
            << QStringList{u"--version=2"_s} << true << 2 << "" << bad(u"Unexpected value after '--version'."_s);
        QTest::newRow("a file")
            << QStringList{u"essay.txt"_s} << true << 2 << ""
            << bad(u"Unexpected argument 'essay.txt': Ixoran opens no file and takes no argument."_s);
        QTest::newRow("the toolkit's own option")
            << QStringList{u"-platform"_s, u"offscreen"_s} << true << 0 << shown << "";
        QTest::newRow("the toolkit's own option and --version")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s} << true << 0 << version << "";
        QTest::newRow("the toolkit's own option and an unknown one")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--essay"_s} << true << 2 << ""
            << bad(u"Unknown option 'essay'."_s);
        // Without a display nothing can tell the toolkit's options from unknown ones, and nothing can run either.
        QTest::newRow("unknown option without a display")
            << QStringList{u"--essay"_s} << false << 1 << "" << u"ixoran: no graphical display .*\n"_s;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        if (display)
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        // A window that opens says so on standard output, and the program ends once it is idle.
        environment.insert(u"IXO_SAY_WHEN_SHOWN"_s, u"1"_s);
        environment.insert(u"IXO_QUIT_WHEN_IDLE"_s, u"1"_s);

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QDir::rootPath());
        process.start(dir.filePath(u"ixoran"_s), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString gotOut = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString gotErr = QString::fromLocal8Bit(process.readAllStandardError());
        const auto whole = [](const QString &pattern) {
            return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::DotMatchesEverythingOption);
        };
        QVERIFY2(whole(out).match(gotOut).hasMatch(), qPrintable(u"standard output: "_s + gotOut));
        QVERIFY2(whole(err).match(gotErr).hasMatch(), qPrintable(u"standard error: "_s + gotErr));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
