// A polite end of the program (SIGTERM at logout or shutdown, SIGHUP when the session goes away, SIGINT from a
// terminal) while an essay is being written: a driver runs the real writing screen with the program's own
// handling of the ways out, the test sends it a real signal, and checks that the essay typed since the last
// minute's autosave is in the section's autosave file, with Safe Mode on or off, and that the program still
// ends by the signal.
#include "app/clock.h"
#include "data/code_page.h"
#include "data/settings.h"
#include "data/topic_pool.h"
#include "polite_end_essay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace ixo;

namespace {

constexpr int WaitMs = 30000;

bool makeProgramFolder(const QString &path)
{
    if (!QDir(path).mkpath(QStringLiteral("data")) || !QDir(path).mkpath(QStringLiteral("review")))
        return false;
    for (const SectionKind kind : {SectionKind::Issue, SectionKind::Argument}) {
        QByteArray bytes;
        for (int n = 1; n <= 3; ++n)
            bytes +=
                EncodeRecord(kind, TopicRecord{std::int16_t(n), QStringLiteral("Topic %1.").arg(n), 0, RecordInUse},
                             CodePage::Windows1252);
        QFile file(QDir(path).filePath(kind == SectionKind::Issue ? QStringLiteral("data/issue.dat")
                                                                  : QStringLiteral("data/argue.dat")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

class PoliteEndTest : public QObject
{
    Q_OBJECT

private slots:
    void essaySavedBeforeTheEnd_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("safeMode");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("autosave"); // the file expected, or empty: none
        QTest::addColumn<QString>("header");
        QTest::newRow("Issue, SIGTERM, Safe Mode off") << "pro4"
                                                       << "off" << int(SIGTERM) << "autosave1.txt"
                                                       << "ISSUE2 - Topic 2.";
        QTest::newRow("Issue, SIGTERM, Safe Mode on") << "pro4"
                                                      << "on" << int(SIGTERM) << "autosave1.txt"
                                                      << "ISSUE2 - Topic 2.";
        QTest::newRow("Argument, SIGHUP, Safe Mode off") << "pro7"
                                                         << "off" << int(SIGHUP) << "autosave2.txt"
                                                         << "ARGUMENT3 - Topic 3.";
        QTest::newRow("Argument, SIGINT, Safe Mode on") << "pro7"
                                                        << "on" << int(SIGINT) << "autosave2.txt"
                                                        << "ARGUMENT3 - Topic 3.";
        QTest::newRow("Quit Test panel open, SIGTERM") << "pro4-quit"
                                                       << "off" << int(SIGTERM) << "autosave1.txt"
                                                       << "ISSUE2 - Topic 2.";
        QTest::newRow("section already over: its own save stays") << "pro4-ended"
                                                                  << "off" << int(SIGTERM) << "autosave1.txt"
                                                                  << "ISSUE2 - Topic 2.";
        QTest::newRow("Full Screen on the backdrop, SIGTERM: the essay saved, the backdrop gone")
            << "pro4-backdrop"
            << "off" << int(SIGTERM) << "autosave1.txt"
            << "ISSUE2 - Topic 2.";
        QTest::newRow("Test Review: nothing to save") << "over"
                                                      << "off" << int(SIGTERM) << ""
                                                      << "";
    }
    void essaySavedBeforeTheEnd()
    {
        QFETCH(QString, screen);
        QFETCH(QString, safeMode);
        QFETCH(int, signalNumber);
        QFETCH(QString, autosave);
        QFETCH(QString, header);
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder.path()));

        QProcess driver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        driver.setProcessEnvironment(env);
        driver.start(QStringLiteral(IXO_POLITE_END_DRIVER), {folder.path(), screen, safeMode});
        QVERIFY2(driver.waitForStarted(WaitMs), qPrintable(driver.errorString()));
        while (!driver.canReadLine() && driver.state() == QProcess::Running)
            driver.waitForReadyRead(WaitMs);
        const bool onBackdrop = screen.endsWith(QLatin1String("-backdrop"));
        QCOMPARE(driver.readLine(),
                 onBackdrop ? QByteArray("ready backdrop=shown\n") : QByteArray("ready backdrop=none\n"));
        const QString review = QDir(folder.path()).filePath(QStringLiteral("review"));
        if (screen != QLatin1String("pro4-ended"))
            QCOMPARE(QDir(review).entryList(QDir::Files), QStringList()); // nothing saved yet

        QCOMPARE(::kill(pid_t(driver.processId()), signalNumber), 0);
        QVERIFY(driver.waitForFinished(WaitMs));
        // The program still ends by the signal, as it would have without the save.
        QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
        QCOMPARE(driver.exitCode(), signalNumber);
        // The last thing the program did: the backdrop was gone before it ended.
        QCOMPARE(driver.readAllStandardOutput(), QByteArray("ended backdrop=none\n"));

        const QStringList files = QDir(review).entryList(QDir::Files);
        QCOMPARE(files, autosave.isEmpty() ? QStringList() : QStringList{autosave});
        if (autosave.isEmpty())
            return;
        QFile file(QDir(review).filePath(autosave));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QString essay = QString(politetest::Essay).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QVERIFY2(text.startsWith(header + QStringLiteral("\r\n\r\n") + essay + QStringLiteral("\r\n\r\n(")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(")\r\n")), qPrintable(text));
    }

    // A test that ended a moment ago is still being kept in the practice history (its synced write runs beside the
    // Test Review) when the program is asked to end: Quit of the review, or a polite signal. The program ends only
    // once the test is on the disk, kept once, and still ends as it was asked to.
    void testKeptBeforeTheEnd_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("signalNumber"); // 0: none, the review's Quit ends the program
        QTest::newRow("Quit of the Test Review at once") << "over-quit" << 0;
        QTest::newRow("SIGTERM (a logout, a shutdown)") << "over-held" << int(SIGTERM);
        QTest::newRow("SIGHUP (the session went away)") << "over-held" << int(SIGHUP);
    }
    void testKeptBeforeTheEnd()
    {
        QFETCH(QString, screen);
        QFETCH(int, signalNumber);
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder.path()));
        const QString history = QDir(folder.path()).filePath(QStringLiteral("review/history"));

        QProcess driver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        driver.setProcessEnvironment(env);
        driver.start(QStringLiteral(IXO_POLITE_END_DRIVER), {folder.path(), screen, QStringLiteral("off")});
        QVERIFY2(driver.waitForStarted(WaitMs), qPrintable(driver.errorString()));
        while (!driver.canReadLine() && driver.state() == QProcess::Running)
            driver.waitForReadyRead(WaitMs);
        QCOMPARE(driver.readLine(), QByteArray("ready backdrop=none\n"));
        if (signalNumber) {
            QCOMPARE(QDir(history).entryList(QDir::Files), QStringList()); // the review shows; not yet kept
            QCOMPARE(::kill(pid_t(driver.processId()), signalNumber), 0);
        }
        QVERIFY(driver.waitForFinished(WaitMs));
        if (signalNumber) {
            QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
            QCOMPARE(driver.exitCode(), signalNumber);
            QCOMPARE(driver.readAllStandardOutput(), QByteArray("ended backdrop=none\n"));
        } else {
            QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
            QCOMPARE(driver.exitCode(), 0);
        }
        const QStringList kept = QDir(history).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(kept.first().endsWith(QLatin1String(".txt")), qPrintable(kept.first()));
        QFile file(QDir(history).filePath(kept.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("IXO practice history "));
    }

    // At the main window a polite end writes the settings as the window's closing does: a setting changed since
    // the start (here the language, chosen from the menu) is in the settings file.
    void settingsWrittenAtTheEnd_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM (a logout, a shutdown)") << int(SIGTERM);
        QTest::newRow("SIGHUP (the session went away)") << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C in a terminal)") << int(SIGINT);
    }
    void settingsWrittenAtTheEnd()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder.path()));
        const QString settings = QDir(folder.path()).filePath(QStringLiteral("data/conf.dat"));

        QProcess driver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        driver.setProcessEnvironment(env);
        driver.start(QStringLiteral(IXO_POLITE_END_DRIVER), {folder.path(), QStringLiteral("form1"), "on"});
        QVERIFY2(driver.waitForStarted(WaitMs), qPrintable(driver.errorString()));
        while (!driver.canReadLine() && driver.state() == QProcess::Running)
            driver.waitForReadyRead(WaitMs);
        QCOMPARE(driver.readLine(), QByteArray("ready backdrop=none\n"));
        QCOMPARE(QFileInfo(settings).size(), 0); // created empty at the start, not written yet

        QCOMPARE(::kill(pid_t(driver.processId()), signalNumber), 0);
        QVERIFY(driver.waitForFinished(WaitMs));
        QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
        QCOMPARE(driver.exitCode(), signalNumber);
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 30);
        QCOMPARE(SettingsRecord::fromBytes(bytes).Language, 1);
    }
};

QTEST_GUILESS_MAIN(PoliteEndTest)
#include "tst_polite_end.moc"
