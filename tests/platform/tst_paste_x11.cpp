// Pasting into every text box of the program on a real X server, whatever the clipboard holds: nobody owns
// it, another client owns it with text, another client owns it with an image only, and its owner exits
// between two pastes. The test starts its own Xvfb before the application object exists, so that the
// clipboard is X11's own (the offscreen platform has a clipboard of its own that behaves differently).
// Another client is xclip. Every path is driven: the Paste button, Ctrl+V, Shift+Insert, the context menu's
// Paste, the middle button (the X PRIMARY selection) and drops.
#include "app/data_files.h"
#include "app/test_review.h"
#include "app/test_state.h"
#include "data/topic_pool.h"
#include "platform/clipboard.h"
#include "test_support.h"
#include "ui/message_box.h"
#include "ui/review/over.h"
#include "ui/screens.h"
#include "ui/test/image_button.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ixo;
using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 10000;
const QString OutsideText = QStringLiteral("ab"); // short enough for every box, the 2-character Sort box too

// --- the X server ----------------------------------------------------------------------------------------

pid_t g_xvfb = -1;

// Starts Xvfb on a display it picks itself (-displayfd) and points DISPLAY at it. Returns false when Xvfb
// is missing or does not come up.
bool startXvfb()
{
    const QByteArray xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
    if (xvfb.isEmpty())
        return false;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test, also when a fault ends the test.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const QByteArray fd = QByteArray::number(fds[1]);
        execl(xvfb.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
              "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    g_xvfb = pid;
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    while (!number.contains('\n') && waited.elapsed() < WaitMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            char chunk[32];
            const ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0)
                break;
            number.append(chunk, n);
        }
    }
    close(fds[0]);
    if (!number.contains('\n'))
        return false;
    qputenv("DISPLAY", ":" + number.trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    return true;
}

void stopXvfb()
{
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = -1;
    }
}

bool g_onX11 = false;

// --- another client that owns the clipboard --------------------------------------------------------------

// What the outside owner holds.
enum class Held { Nothing, Text, Image };

// xclip serving CLIPBOARD and PRIMARY (one xclip for each) until it is stopped.
class OutsideOwner
{
public:
    OutsideOwner() = default;
    OutsideOwner(const OutsideOwner &) = delete;
    OutsideOwner &operator=(const OutsideOwner &) = delete;
    ~OutsideOwner() { stop(); }

    bool start(Held held, const QString &folder)
    {
        if (held == Held::Nothing)
            return true;
        QByteArray data = OutsideText.toUtf8();
        QStringList type;
        if (held == Held::Image) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            const QString path = QDir(folder).filePath(QStringLiteral("red.png"));
            image.save(path);
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            data = file.readAll();
            type = {QStringLiteral("-t"), QStringLiteral("image/png")};
        }
        for (const auto &[selection, mode] :
             {std::pair{"clipboard", QClipboard::Clipboard}, std::pair{"primary", QClipboard::Selection}}) {
            auto *xclip = new QProcess;
            m_xclips.append(xclip);
            xclip->start(QStringLiteral("xclip"),
                         QStringList{QStringLiteral("-quiet"), QStringLiteral("-selection"), QLatin1String(selection)} +
                             type + QStringList{QStringLiteral("-i")});
            if (!xclip->waitForStarted(WaitMs))
                return false;
            xclip->write(data);
            xclip->waitForBytesWritten(WaitMs);
            xclip->closeWriteChannel();
            if (!waitForOwner(mode, true))
                return false;
        }
        return true;
    }

    // Ends the owners; returns once the X server says nobody owns the selections. Qt's own event queue is not
    // run meanwhile, so its idea of the clipboard may still be the old one.
    bool stop()
    {
        bool gone = true;
        for (QProcess *xclip : std::as_const(m_xclips)) {
            xclip->terminate();
            xclip->waitForFinished(WaitMs);
            delete xclip;
        }
        if (!m_xclips.isEmpty())
            gone = waitForOwner(QClipboard::Clipboard, false) && waitForOwner(QClipboard::Selection, false);
        m_xclips.clear();
        return gone;
    }

private:
    static bool waitForOwner(QClipboard::Mode mode, bool owned)
    {
        QElapsedTimer waited;
        waited.start();
        while (SelectionHasOwner(mode) != owned) {
            if (waited.elapsed() > WaitMs)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QList<QProcess *> m_xclips;
};

// --- the boxes and the ways of pasting -------------------------------------------------------------------

enum class Way { PasteButton, CtrlV, ShiftInsert, ContextMenu, MiddleButton, Drop };

QString wayName(Way way)
{
    switch (way) {
    case Way::PasteButton:
        return QStringLiteral("Paste button");
    case Way::CtrlV:
        return QStringLiteral("Ctrl+V");
    case Way::ShiftInsert:
        return QStringLiteral("Shift+Insert");
    case Way::ContextMenu:
        return QStringLiteral("context menu");
    case Way::MiddleButton:
        return QStringLiteral("middle button");
    case Way::Drop:
        return QStringLiteral("drop");
    }
    return {};
}

QWidget *mouseTarget(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->viewport();
    return box;
}

// Runs the Paste item of the box's context menu, as a right click opens it (the menu pops up without
// blocking). A Paste item that is greyed out is left alone.
void pasteFromContextMenu(QWidget *box)
{
    QWidget *target = mouseTarget(box);
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    menu->close();
    QVERIFY2(paste, "the context menu has a Paste item");
    if (paste->isEnabled())
        paste->trigger();
}

void drop(QWidget *box, Held held)
{
    QMimeData data;
    if (held == Held::Text)
        data.setText(OutsideText);
    else if (held == Held::Image)
        data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QWidget *target = mouseTarget(box);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
}

void pasteInto(QWidget *window, QWidget *box, Way way, Held held)
{
    switch (way) {
    case Way::PasteButton:
        QTest::mouseClick(window->findChild<ImageButton *>(QStringLiteral("paste")), Qt::LeftButton, {}, QPoint(5, 5));
        break;
    case Way::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::ContextMenu:
        pasteFromContextMenu(box);
        break;
    case Way::MiddleButton:
        QTest::mouseClick(mouseTarget(box), Qt::MiddleButton, {}, QPoint(5, 5));
        break;
    case Way::Drop:
        drop(box, held);
        break;
    }
}

QString boxText(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return QStringLiteral("(not a text box)");
}

void clearBox(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->clear();
    else if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
}

// Pool files of a few topics, so that the windows that read topics have something to show.
QByteArray poolBytes(SectionKind kind)
{
    QByteArray bytes;
    for (int n = 1; n <= 3; ++n)
        bytes += EncodeRecord(kind, TopicRecord{std::int16_t(n), QStringLiteral("Topic %1.").arg(n), 1, RecordInUse},
                              CodePage::Windows1252);
    return bytes;
}

} // namespace

class PasteX11Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

    // Opens the window that holds `boxName` and returns the window.
    QWidget *openWindowWith(const QString &boxName)
    {
        if (boxName.startsWith(QLatin1String("tin"))) {
            const bool issue = boxName == QLatin1String("tin (pro4)");
            return ShowScreen(issue ? Screen::Pro4 : Screen::Pro7);
        }
        if (boxName == QLatin1String("res"))
            return ShowTestReview(FinishTest());
        if (boxName == QLatin1String("ttm") || boxName == QLatin1String("tnum") || boxName == QLatin1String("ifl")) {
            QWidget *main = ShowScreen(Screen::Form1);
            auto *tools = main->findChild<QAction *>(QStringLiteral("m_e_pool"));
            tools->trigger();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("topedit") && w->isVisible())
                    return w;
            return nullptr;
        }
        return ShowScreen(Screen::Form1);
    }

private slots:
    void initTestCase()
    {
        if (!g_onX11)
            QSKIP("needs Xvfb (scripts/deps.sh test installs it)");
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            QSKIP("needs xclip (scripts/deps.sh test installs it)");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        m_folder = std::make_unique<testing::ProgramFolderFixture>();
        m_folder->writeDataFile(QStringLiteral("issue.dat"), poolBytes(SectionKind::Issue));
        m_folder->writeDataFile(QStringLiteral("argue.dat"), poolBytes(SectionKind::Argument));
        OpenDataFiles();
        State().IssueTopicNo = 1;
        State().ArgumentTopicNo = 2;
        Settings().IssueMinutes = 45;
        Settings().ArgumentMinutes = 30;
        State().MinutesLeft = 44;
        State().SecondsLeft = 60;
        // The essay box with every way of pasting open to the candidate.
        Settings().RightClickMenu = -1;
        Settings().HotKeys = -1;
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    void cleanup() { m_folder.reset(); }

    void everyBoxEveryWay_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("ownerLeaves"); // the owner exits after the first paste; a second one follows
        QTest::addColumn<QString>("expected"); // the box's text after the pastes

        const QStringList boxes = {QStringLiteral("tin (pro4)"), QStringLiteral("tin (pro7)"), QStringLiteral("res"),
                                   QStringLiteral("ttm"),        QStringLiteral("tnum"),       QStringLiteral("ifl"),
                                   QStringLiteral("iss"),        QStringLiteral("its"),        QStringLiteral("arg"),
                                   QStringLiteral("ats")};
        for (const QString &box : boxes) {
            const bool essay = box.startsWith(QLatin1String("tin"));
            const bool readOnly = box == QLatin1String("tnum");
            QList<Way> ways = {Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::MiddleButton, Way::Drop};
            if (essay)
                ways.prepend(Way::PasteButton);
            for (const Way way : ways) {
                // A read-only box takes nothing; its context menu has no Paste item. The essay box takes nothing from
                // outside the test, by any way.
                if (readOnly && (way == Way::ContextMenu || way == Way::Drop))
                    continue;
                const QString takes = readOnly || essay ? QString() : OutsideText;
                const QString name = box + QStringLiteral(", ") + wayName(way);
                QTest::newRow(qPrintable(name + QStringLiteral(", nobody owns it")))
                    << box << int(way) << int(Held::Nothing) << false << QString();
                QTest::newRow(qPrintable(name + QStringLiteral(", text")))
                    << box << int(way) << int(Held::Text) << false << takes;
                QTest::newRow(qPrintable(name + QStringLiteral(", an image only")))
                    << box << int(way) << int(Held::Image) << false << QString();
                if (way != Way::Drop)
                    QTest::newRow(qPrintable(name + QStringLiteral(", owner leaves between two pastes")))
                        << box << int(way) << int(Held::Text) << true << takes;
            }
        }
    }
    void everyBoxEveryWay()
    {
        QFETCH(QString, box);
        QFETCH(int, way);
        QFETCH(int, held);
        QFETCH(bool, ownerLeaves);
        QFETCH(QString, expected);

        QPointer<QWidget> window = openWindowWith(box);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString boxName = box.section(QLatin1Char(' '), 0, 0);
        QWidget *target = window->findChild<QWidget *>(boxName);
        QVERIFY2(target, qPrintable(boxName));
        clearBox(target);

        // The writing screen empties the clipboard when it loads: the outside owner comes after it.
        OutsideOwner owner;
        QVERIFY(owner.start(Held(held), m_folder->path()));
        pasteInto(window, target, Way(way), Held(held));
        if (ownerLeaves) {
            QVERIFY(owner.stop());
            pasteInto(window, target, Way(way), Held(held));
            QCoreApplication::processEvents();
            pasteInto(window, target, Way(way), Held(held));
        }
        QVERIFY(window);
        QCOMPARE(boxText(target), expected);
    }

    // The search keyword box of the Topic Editor: a line edit of the input dialog.
    void searchInputBox_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody owns it") << int(Held::Nothing) << QString();
        QTest::newRow("text") << int(Held::Text) << OutsideText;
        QTest::newRow("an image only") << int(Held::Image) << QString();
    }
    void searchInputBox()
    {
        QFETCH(int, held);
        QFETCH(QString, expected);
        OutsideOwner owner;
        QVERIFY(owner.start(Held(held), m_folder->path()));
        // The input box pastes through Qt's own clipboard, which learns of the new owner from its event queue: the
        // owner of the row before must be gone from Qt's mind too, or Qt asks this one for the text the last one
        // offered. (Nobody owning it is not asked: Qt 6.4's data for an empty clipboard crashes when asked.)
        if (Held(held) != Held::Nothing)
            QTRY_COMPARE(QGuiApplication::clipboard()->mimeData()->hasText(), Held(held) == Held::Text);
        msg::AnswerForTesting(false); // a real input box; the fixture answers again after the test
        QStringList seen;
        std::optional<QString> answer;
        {
            // The box is closed whatever happens in it, so a failure here fails instead of waiting for ever.
            testing::ModalAnswer modal([&seen](QWidget *dialog) {
                QLineEdit *line = dialog->findChild<QLineEdit *>();
                if (!line)
                    return;
                for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::MiddleButton, Way::ContextMenu}) {
                    line->clear();
                    pasteInto(dialog, line, way, Held::Nothing);
                    seen << line->text();
                }
            });
            answer = msg::InputBox(nullptr, QStringLiteral("Please Input Keyword:"), QStringLiteral("Topic Search"));
            QCOMPARE(modal.answeredClass(), u"QInputDialog"_s);
        }
        QVERIFY(!answer);
        QCOMPARE(seen, QStringList(4, expected));
    }

    // Paste right after load inserts nothing, although another program held text when the screen opened.
    void pasteRightAfterLoadInsertsNothing()
    {
        OutsideOwner owner;
        QVERIFY(owner.start(Held::Text, m_folder->path()));
        QWidget *screen = ShowScreen(Screen::Pro4);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        auto *tin = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
        for (const Way way : {Way::PasteButton, Way::CtrlV, Way::ShiftInsert, Way::ContextMenu})
            pasteInto(screen, tin, way, Held::Nothing);
        QCOMPARE(tin->toPlainText(), QString());
        QVERIFY(!SelectionHasOwner(QClipboard::Clipboard));
    }

    // What is cut inside the box can be pasted back, also after the screen emptied the clipboard, and also after
    // another program took the clipboard.
    void cutAndPasteInsideTheBox()
    {
        QWidget *screen = ShowScreen(Screen::Pro4);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        auto *tin = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
        QTest::keyClicks(tin, QStringLiteral("alpha beta"));
        QTextCursor cursor = tin->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        tin->setTextCursor(cursor);
        QTest::mouseClick(screen->findChild<ImageButton *>(QStringLiteral("cut")), Qt::LeftButton, {}, QPoint(5, 5));
        OutsideOwner owner;
        QVERIFY(owner.start(Held::Text, m_folder->path()));
        tin->moveCursor(QTextCursor::End);
        QTest::mouseClick(screen->findChild<ImageButton *>(QStringLiteral("paste")), Qt::LeftButton, {}, QPoint(5, 5));
        for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::ContextMenu})
            pasteInto(screen, tin, way, Held::Text);
        QCOMPARE(tin->toPlainText(), QStringLiteral("beta") + QStringLiteral("alpha ").repeated(4));
        // The middle button puts it where it is pressed, at the start.
        pasteInto(screen, tin, Way::MiddleButton, Held::Text);
        QCOMPARE(tin->toPlainText(), QStringLiteral("alpha beta") + QStringLiteral("alpha ").repeated(4));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    g_onX11 = startXvfb();
    if (!g_onX11) {
        std::fputs("tst_paste_x11: Xvfb is missing or did not start; the tests are skipped\n", stderr);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        PasteX11Test test;
        status = QTest::qExec(&test, argc, argv);
    }
    stopXvfb();
    return status;
}

#include "tst_paste_x11.moc"
