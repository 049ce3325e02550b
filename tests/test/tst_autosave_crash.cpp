// The Issue autosave when the program is killed at any moment: a driver runs the real writing screen with
// Safe Mode on and its clock driven far faster than real time, so that autosaves of a growing essay come one
// after another; the test kills it with SIGKILL after a random time, again and again, and each time checks
// that review/autosave1.txt is either absent or a whole autosave (never empty, never cut) and that nothing
// but the temporary file of the one save in progress is left beside it.
//
// Environment: IXO_CRASH_KILLS (default 250) and IXO_CRASH_SEED (default: drawn, and printed) repeat a run.
#include "autosave_essay.h"
#include "data/code_page.h"
#include "data/topic_pool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <optional>

using namespace ixo;

namespace {

const QString AutosaveName = QStringLiteral("autosave1.txt");
// The temporary file of a save in progress: autosave1.txt.XXXXXX.saving
const QRegularExpression TemporaryName(QStringLiteral("^autosave1\\.txt\\.[A-Za-z0-9]{6}\\.saving$"));
constexpr int WaitMs = 60000;

// A program folder for one run of the driver: data/ with small pools, review/ empty.
bool makeProgramFolder(const QString &path)
{
    if (!QDir(path).mkpath(QStringLiteral("data")) || !QDir(path).mkpath(QStringLiteral("review")))
        return false;
    for (const SectionKind kind : {SectionKind::Issue, SectionKind::Argument}) {
        QByteArray bytes;
        for (int n = 1; n <= 3; ++n) {
            const QString text = n == crashtest::TopicNo && kind == SectionKind::Issue
                                     ? crashtest::TopicText
                                     : QStringLiteral("Topic %1.").arg(n);
            bytes += EncodeRecord(kind, TopicRecord{std::int16_t(n), text, 0, RecordInUse}, CodePage::Windows1252);
        }
        QFile file(QDir(path).filePath(kind == SectionKind::Issue ? QStringLiteral("data/issue.dat")
                                                                  : QStringLiteral("data/argue.dat")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The known essay as it appears in the file (UTF-8, CR LF), and where each of its pieces ends.
class KnownEssay
{
public:
    // How many whole pieces `essay` holds when it is the known essay cut after a piece; nothing otherwise.
    std::optional<int> wholePieces(const QByteArray &essay)
    {
        while (m_bytes.size() < essay.size()) {
            m_bytes +=
                crashtest::EssayPiece(int(m_ends.size())).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
            m_ends.append(m_bytes.size());
        }
        if (!m_bytes.startsWith(essay))
            return std::nullopt;
        const qsizetype at = m_ends.indexOf(essay.size());
        if (at < 0)
            return std::nullopt;
        return int(at) + 1;
    }

private:
    QByteArray m_bytes;
    QList<qsizetype> m_ends;
};

struct Verdict
{
    QString fault; // empty when the file is a whole autosave
    int pieces = 0;
};

// An autosave is the header line "ISSUE<n> - <topic>", an empty line, the essay (the known essay up to a whole
// piece, at least one), an empty line, and the date line "(<date and time>)", all UTF-8 with CR LF.
Verdict checkAutosave(const QByteArray &bytes, KnownEssay &known)
{
    if (bytes.isEmpty())
        return {QStringLiteral("the file is empty")};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    if (utf8.hasError())
        return {QStringLiteral("the file is not valid UTF-8")};
    const QByteArray header =
        QStringLiteral("ISSUE%1 - %2\r\n\r\n").arg(crashtest::TopicNo).arg(crashtest::TopicText).toUtf8();
    if (!bytes.startsWith(header))
        return {
            QStringLiteral("the header line is not \"ISSUE%1 - <topic>\" and an empty line").arg(crashtest::TopicNo)};
    if (!bytes.endsWith(")\r\n"))
        return {QStringLiteral("the file does not end with the date line: it is cut")};
    const qsizetype dateStart = bytes.lastIndexOf("\r\n\r\n(");
    if (dateStart < header.size() - 4)
        return {QStringLiteral("no empty line and date line after the essay")};
    const QByteArray date = bytes.mid(dateStart + 5, bytes.size() - dateStart - 5 - 3);
    if (date.isEmpty() || date.contains('\r') || date.contains('\n') || date.contains('(') ||
        std::none_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {QStringLiteral("the date line \"(%1)\" is not a date and time").arg(QString::fromUtf8(date))};
    if (dateStart < header.size())
        return {QStringLiteral("the essay is empty")};
    const QByteArray essay = bytes.mid(header.size(), dateStart - header.size());
    const std::optional<int> pieces = known.wholePieces(essay);
    if (!pieces)
        return {QStringLiteral("the essay (%1 bytes) is not the typed essay up to a whole piece").arg(essay.size())};
    return {{}, *pieces};
}

QStringList reviewFiles(const QString &reviewFolder)
{
    return QDir(reviewFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The temporary files of saves in progress.
qsizetype temporaryFiles(const QString &reviewFolder)
{
    return reviewFiles(reviewFolder).filter(TemporaryName).size();
}

// What the driver may leave in review/: the autosave and the temporary file of the one save in progress.
QStringList strayFiles(const QString &reviewFolder)
{
    QStringList stray = reviewFiles(reviewFolder);
    stray.removeAll(AutosaveName);
    if (temporaryFiles(reviewFolder) == 1)
        stray.removeIf([](const QString &name) { return TemporaryName.match(name).hasMatch(); });
    return stray;
}

QString driverPath()
{
    return QStringLiteral(IXO_AUTOSAVE_DRIVER);
}

QProcessEnvironment driverEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString excerpt(const QByteArray &bytes)
{
    const QByteArray tail = bytes.size() > 120 ? bytes.right(120) : bytes;
    return QStringLiteral("%1 bytes, ending \"%2\"")
        .arg(bytes.size())
        .arg(QString::fromLatin1(tail.toPercentEncoding(" ")));
}

// How long the driver takes, on this machine now, from its start to its first autosave; 0 when it wrote none.
qint64 timeToFirstAutosaveMs()
{
    QTemporaryDir folder;
    if (!makeProgramFolder(folder.path()))
        return 0;
    QProcess driver;
    driver.setProcessEnvironment(driverEnvironment());
    QElapsedTimer clock;
    clock.start();
    driver.start(driverPath(), {folder.path(), QStringLiteral("1")});
    if (!driver.waitForStarted(WaitMs))
        return 0;
    while (!driver.canReadLine() && driver.state() == QProcess::Running)
        driver.waitForReadyRead(WaitMs);
    const qint64 elapsed = driver.canReadLine() ? clock.elapsed() : 0;
    driver.waitForFinished(WaitMs);
    return elapsed;
}

} // namespace

class AutosaveCrashTest : public QObject
{
    Q_OBJECT

private slots:
    // A run that is not killed writes every piece: proves the driver and the check agree before any kill.
    void wholeRunSavesEveryPiece()
    {
        QTemporaryDir folder;
        QVERIFY(makeProgramFolder(folder.path()));
        constexpr int Saves = 3 * crashtest::SectionMinutes + 2; // three sections run out on the way
        QProcess driver;
        driver.setProcessEnvironment(driverEnvironment());
        driver.start(driverPath(), {folder.path(), QString::number(Saves)});
        QVERIFY2(driver.waitForStarted(WaitMs), qPrintable(driver.errorString()));
        QVERIFY(driver.waitForFinished(WaitMs));
        QVERIFY2(driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0,
                 driver.readAllStandardError().constData());
        QCOMPARE(driver.readAllStandardOutput(), QByteArray("saving\n"));

        QFile file(QDir(folder.path()).filePath(QStringLiteral("review/") + AutosaveName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        KnownEssay known;
        const Verdict verdict = checkAutosave(file.readAll(), known);
        QVERIFY2(verdict.fault.isEmpty(), qPrintable(verdict.fault));
        QCOMPARE(verdict.pieces, Saves);
        QCOMPARE(strayFiles(QDir(folder.path()).filePath(QStringLiteral("review"))), QStringList());
        QCOMPARE(temporaryFiles(QDir(folder.path()).filePath(QStringLiteral("review"))), 0);
    }

    void killedAtRandomMomentsLeavesNoBrokenAutosave()
    {
        // The kills in the start-up fall within the time this machine takes now to the first autosave.
        const qint64 startupMs = timeToFirstAutosaveMs();
        QVERIFY2(startupMs > 0, "the driver wrote no autosave");
        const int kills =
            qEnvironmentVariableIsSet("IXO_CRASH_KILLS") ? qEnvironmentVariableIntValue("IXO_CRASH_KILLS") : 250;
        const quint32 seed = qEnvironmentVariableIsSet("IXO_CRASH_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("IXO_CRASH_SEED"))
                                 : QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        // One kill in ten at a random moment of the start-up, before any autosave exists; the others at a random
        // moment after the driver has said that its first autosave is written, while the next ones are written.
        // The moment is taken from what the driver says rather than from a clock, so that a busy machine, which
        // makes the start-up slower, cannot move the kills out of the saves.
        constexpr int LongestDelayAfterFirstSaveMs = 400;
        qInfo("seed %u, %d kills (first autosave after about %lld ms)", seed, kills, startupMs);

        int wellFormed = 0, absent = 0, temporaryLeft = 0, fewestPieces = 0, mostPieces = 0, duringSaves = 0;
        QElapsedTimer clock;
        clock.start();
        KnownEssay known;
        for (int kill = 1; kill <= kills; ++kill) {
            QTemporaryDir folder;
            QVERIFY(makeProgramFolder(folder.path()));
            const QString review = QDir(folder.path()).filePath(QStringLiteral("review"));
            const bool inStartUp = random.bounded(10) == 0;
            const int delayMs =
                inStartUp ? random.bounded(2, int(startupMs) + 1) : random.bounded(0, LongestDelayAfterFirstSaveMs + 1);

            QProcess driver;
            driver.setProcessEnvironment(driverEnvironment());
            driver.start(driverPath(), {folder.path()});
            QVERIFY2(driver.waitForStarted(WaitMs), qPrintable(driver.errorString()));
            if (!inStartUp) {
                while (!driver.canReadLine() && driver.state() == QProcess::Running)
                    driver.waitForReadyRead(WaitMs);
            }
            QThread::msleep(delayMs);
            QVERIFY2(driver.state() == QProcess::Running,
                     qPrintable(QStringLiteral("kill %1: the driver ended by itself before the kill: %2")
                                    .arg(kill)
                                    .arg(QString::fromLocal8Bit(driver.readAllStandardError()))));
            driver.kill(); // SIGKILL
            QVERIFY(driver.waitForFinished(WaitMs));
            QCOMPARE(driver.exitStatus(), QProcess::CrashExit);

            const QString where =
                QStringLiteral("kill %1, %2 ms %3 (seed %4): ")
                    .arg(kill)
                    .arg(delayMs)
                    .arg(inStartUp ? QStringLiteral("after the start") : QStringLiteral("after the first autosave"))
                    .arg(seed);
            const QStringList stray = strayFiles(review);
            QVERIFY2(stray.isEmpty(), qPrintable(where + QStringLiteral("stray files left: ") + stray.join(u", ")));
            if (temporaryFiles(review) > 0)
                ++temporaryLeft;
            QFile file(QDir(review).filePath(AutosaveName));
            if (!file.exists()) {
                // Once an autosave has been written, a later save in progress never takes it away.
                QVERIFY2(inStartUp, qPrintable(where + QStringLiteral("the autosave is gone")));
                ++absent;
                continue;
            }
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(where + file.errorString()));
            const QByteArray bytes = file.readAll();
            const Verdict verdict = checkAutosave(bytes, known);
            QVERIFY2(verdict.fault.isEmpty(),
                     qPrintable(where + verdict.fault + QStringLiteral(" (") + excerpt(bytes) + QLatin1Char(')')));
            ++wellFormed;
            if (!inStartUp)
                ++duringSaves;
            fewestPieces = fewestPieces == 0 ? verdict.pieces : std::min(fewestPieces, verdict.pieces);
            mostPieces = std::max(mostPieces, verdict.pieces);
        }
        qInfo("%d kills in %.1f s: %d autosaves found whole (essays of %d to %d pieces), %d absent; "
              "%d kills left the temporary file of a save in progress",
              kills, clock.elapsed() / 1000.0, wellFormed, fewestPieces, mostPieces, absent, temporaryLeft);
        // The check means something only when most kills land while the autosaves are being written.
        QVERIFY2(duringSaves >= kills / 2, "too few kills landed after the first autosave");
    }
};

QTEST_GUILESS_MAIN(AutosaveCrashTest)
#include "tst_autosave_crash.moc"
