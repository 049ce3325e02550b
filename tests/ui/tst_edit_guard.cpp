// The essay box's guard: right-click menu, drops and the clipboard keys follow the advanced settings; the
// Cut, Paste and Undo buttons work either way. And the essay box's clipboard: whatever the settings, nothing
// from outside the test comes in; only what was cut or copied in the test's essay boxes is pasted.
#include "app/test_state.h"
#include "test_support.h"
#include "ui/review/report_actions.h"
#include "ui/screens.h"
#include "ui/test/edit_guard.h"
#include "ui/test/writing_screen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace ixo;

namespace {

// Drops `text` on the box as another program's drag would (a drag with no source in this program); returns
// whether the box took it.
bool dropFromOutside(QPlainTextEdit *box, const QString &text)
{
    QWidget *viewport = box->viewport();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// Opens the box's context menu and chooses the item named `name` ("edit-paste", "edit-cut"...).
void triggerMenuItem(QPlainTextEdit *box, const QString &name)
{
    QWidget *viewport = box->viewport();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &menuEvent);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    auto *item = popup->findChild<QAction *>(name);
    QVERIFY(item);
    if (item->isEnabled())
        item->trigger();
    popup->close();
}

} // namespace

class EditGuardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

    // A writing screen whose box holds "abc def" with "abc" selected.
    QPlainTextEdit *openBox(int rightClickMenu, int hotKeys)
    {
        Settings().RightClickMenu = std::int16_t(rightClickMenu);
        Settings().HotKeys = std::int16_t(hotKeys);
        Settings().IssueMinutes = 45;
        State().MinutesLeft = 44;
        State().SecondsLeft = 60;
        QWidget *screen = ShowScreen(Screen::Pro4);
        auto *box = screen->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
        QTest::keyClicks(box, QStringLiteral("abc def"));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        return box;
    }

private slots:
    void init() { m_folder = std::make_unique<testing::ProgramFolderFixture>(); }
    void cleanup() { m_folder.reset(); }

    void keys_data()
    {
        QTest::addColumn<int>("hotKeys");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");      // the box afterwards
        QTest::addColumn<QString>("clipboard"); // the clipboard afterwards ("XYZ" before each key)
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        const QString untouched = QStringLiteral("abc def");
        QTest::newRow("0: Ctrl+C") << 0 << int(Qt::Key_C) << ctrl << untouched << "XYZ";
        QTest::newRow("0: Ctrl+V") << 0 << int(Qt::Key_V) << ctrl << untouched << "XYZ";
        QTest::newRow("0: Ctrl+X") << 0 << int(Qt::Key_X) << ctrl << untouched << "XYZ";
        QTest::newRow("0: Ctrl+Insert") << 0 << int(Qt::Key_Insert) << ctrl << untouched << "XYZ";
        QTest::newRow("0: Shift+Insert") << 0 << int(Qt::Key_Insert) << shift << untouched << "XYZ";
        QTest::newRow("0: Shift+Delete") << 0 << int(Qt::Key_Delete) << shift << untouched << "XYZ";
        QTest::newRow("0: Ctrl+Z undoes") << 0 << int(Qt::Key_Z) << ctrl << ""
                                          << "XYZ";
        QTest::newRow("0: typing replaces the selection") << 0 << int(Qt::Key_Q) << 0 << "q def"
                                                          << "XYZ";
        QTest::newRow("1 counts as off: Ctrl+V") << 1 << int(Qt::Key_V) << ctrl << untouched << "XYZ";
        QTest::newRow("-1: Ctrl+C") << -1 << int(Qt::Key_C) << ctrl << untouched << "abc";
        QTest::newRow("-1: Ctrl+V, another program's text on the clipboard: nothing")
            << -1 << int(Qt::Key_V) << ctrl << untouched << "XYZ";
        QTest::newRow("-1: Ctrl+X") << -1 << int(Qt::Key_X) << ctrl << " def"
                                    << "abc";
        QTest::newRow("-1: Shift+Insert, another program's text on the clipboard: nothing")
            << -1 << int(Qt::Key_Insert) << shift << untouched << "XYZ";
        QTest::newRow("-1: Ctrl+Z undoes") << -1 << int(Qt::Key_Z) << ctrl << ""
                                           << "XYZ";
    }
    void keys()
    {
        QFETCH(int, hotKeys);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QPlainTextEdit *box = openBox(0, hotKeys);
        QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->toPlainText(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void selectAllWorksWithTheGuard()
    {
        QPlainTextEdit *box = openBox(0, 0);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("abc def"));
    }

    void buttonsWorkWithTheGuard()
    {
        QPlainTextEdit *box = openBox(0, 0);
        auto *screen = qobject_cast<WritingScreen *>(box->window());
        screen->cut_Click();
        QCOMPARE(box->toPlainText(), QStringLiteral(" def"));
        screen->paste_Click();
        QCOMPARE(box->toPlainText(), QStringLiteral("abc def"));
        screen->undo_Click();
        QCOMPARE(box->toPlainText(), QStringLiteral(" def"));
    }

    void mouse_data()
    {
        QTest::addColumn<int>("rightClickMenu");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("0: guarded") << 0 << true;
        QTest::newRow("-1: the usual menu") << -1 << false;
        QTest::newRow("any other value: not guarded") << 5 << false;
    }
    void mouse()
    {
        QFETCH(int, rightClickMenu);
        QFETCH(bool, guarded);
        QPlainTextEdit *box = openBox(rightClickMenu, -1);
        QWidget *viewport = box->viewport();

        // A right press neither moves the caret nor changes the selection.
        QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(viewport->width() - 5, viewport->height() - 5));
        QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(viewport->width() - 5, viewport->height() - 5));
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("abc"));

        // The context menu: shown (and closed here) only without the guard.
        bool menuShown = false;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &menuEvent);
        QCoreApplication::processEvents();
        QCOMPARE(menuShown, !guarded);

        // Without the guard the box takes drops (of text dragged inside it); outside text dropped on it never
        // comes in.
        QCOMPARE(viewport->acceptDrops(), !guarded);
        QCOMPARE(box->acceptDrops(), !guarded);
        QVERIFY(!dropFromOutside(box, QStringLiteral("dropped ")));
        QCOMPARE(box->toPlainText(), QStringLiteral("abc def"));
    }

    // Every way of putting text into the essay box inserts only what was cut or copied in the test's essay boxes,
    // whatever another program (or another window of this one: the Practice History's Copy to Clipboard, the
    // Topic Editor) put on the system's clipboard before or during the section. Hot Keys and the right-click menu
    // are on, so that every path is open.
    void pastesOnlyWhatTheTestCutOrCopied_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("before"); // what happened before the paste
        QTest::addColumn<QString>("essay");  // the essay afterwards: "abc def" with "abc" selected before
        const QStringList paths{"Paste button", "Ctrl+V", "Shift+Insert", "menu Paste"};
        for (const QString &path : paths) {
            QTest::addRow("%s, another program's text before the screen opened", qPrintable(path))
                << path << "outside before"
                << "abc def";
            QTest::addRow("%s, another program's text copied during the section", qPrintable(path))
                << path << "outside during"
                << "abc def";
            QTest::addRow("%s, the practice history's report copied during the section", qPrintable(path))
                << path << "history during"
                << "abc def";
            QTest::addRow("%s, cut in the box, then another program's text", qPrintable(path)) << path << "cut, outside"
                                                                                               << " defabc";
            QTest::addRow("%s, copied in the box, then another program's text", qPrintable(path))
                << path << "copy, outside"
                << "abc defabc";
        }
        QTest::newRow("drop of another program's text") << "drop"
                                                        << "outside during"
                                                        << "abc def";
        QTest::newRow("drop after a cut in the box") << "drop"
                                                     << "cut, outside"
                                                     << " def";
    }
    void pastesOnlyWhatTheTestCutOrCopied()
    {
        QFETCH(QString, path);
        QFETCH(QString, before);
        QFETCH(QString, essay);
        const QString outside = QStringLiteral("OUTSIDE TEXT ");
        if (before == QLatin1String("outside before"))
            QGuiApplication::clipboard()->setText(outside);
        QPlainTextEdit *box = openBox(-1, -1);
        auto *screen = qobject_cast<WritingScreen *>(box->window());
        if (before.startsWith(QLatin1String("cut")))
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        if (before.startsWith(QLatin1String("copy")))
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        if (before.contains(QLatin1String("outside")) && before != QLatin1String("outside before"))
            QGuiApplication::clipboard()->setText(outside);
        if (before == QLatin1String("history during")) {
            // Copy to Clipboard of the Practice History, open beside the test, puts a whole old report there.
            QPlainTextEdit report;
            report.setPlainText(QStringLiteral("TOPIC: ISSUE12 - an older test\nAn old essay."));
            CopyReportText(&report);
            QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("TOPIC: ")));
        }
        box->moveCursor(QTextCursor::End);

        if (path == QLatin1String("Paste button")) {
            screen->paste_Click();
        } else if (path == QLatin1String("Ctrl+V")) {
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (path == QLatin1String("Shift+Insert")) {
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (path == QLatin1String("menu Paste")) {
            triggerMenuItem(box, QStringLiteral("edit-paste"));
        } else {
            QVERIFY(!dropFromOutside(box, outside));
        }
        QCOMPARE(box->toPlainText(), essay);
    }

    // The test's clipboard starts empty in each writing screen, as the system's does: what was cut in Section 1
    // is not pasted in Section 2.
    void eachScreenStartsWithAnEmptyClipboard()
    {
        QPlainTextEdit *box = openBox(-1, -1);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        box->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        State().ArgumentTopicNo = 1;
        QWidget *pro7 = ShowScreen(Screen::Pro7);
        auto *next = pro7->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
        QTest::keyClick(next, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(next->toPlainText(), QString());
        QTest::keyClicks(next, QStringLiteral("xy"));
        next->selectAll();
        QTest::keyClick(next, Qt::Key_C, Qt::ControlModifier);
        next->moveCursor(QTextCursor::End);
        triggerMenuItem(next, QStringLiteral("edit-paste"));
        QCOMPARE(next->toPlainText(), QStringLiteral("xyxy"));
    }

    void eachBoxHasItsOwnGuard()
    {
        Settings().QuickStart = -1;
        Settings().ArgumentMinutes = 30;
        QPlainTextEdit *first = openBox(0, 0);
        auto *issue = qobject_cast<WritingScreen *>(first->window());
        issue->squit_Click();
        issue->Image2_Click();
        issue->Image4_Click(); // straight on to Section 2; Section 1 closes after it
        const QList<EditBoxGuard *> firstGuards = first->findChildren<EditBoxGuard *>();
        QWidget *argument = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("pro7"))
                argument = w;
        QVERIFY(argument);
        auto *second = argument->findChild<QPlainTextEdit *>(QStringLiteral("tin"));
        const QList<EditBoxGuard *> secondGuards = second->findChildren<EditBoxGuard *>();
        QCOMPARE(firstGuards.size(), 1);
        QCOMPARE(secondGuards.size(), 1);
        QVERIFY(firstGuards.first() != secondGuards.first());
        QTest::keyClicks(second, QStringLiteral("x"));
        QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(second, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(second->toPlainText(), QStringLiteral("x"));
    }
};

QTEST_MAIN(EditGuardTest)
#include "tst_edit_guard.moc"
