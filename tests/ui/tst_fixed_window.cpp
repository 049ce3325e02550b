// Windows of fixed size under what the window system does to them: moved by the candidate to a screen of another
// scale, and asked to be maximized from the title bar. The window system's side is played through Qt's platform
// interface, as the X11 platform reports such changes, on the offscreen platform with four screens side by side
// scaled by Qt as on X11 (QT_SCREEN_SCALE_FACTORS, where a window's size in device pixels is the window system's
// and its size in logical pixels is Qt's), at 1, 1.25, 1.5 and 2.
#include "app/test_state.h"
#include "screens_at_ratios.h"
#include "test_support.h"
#include "ui/screens.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

using namespace ixo;

Q_DECLARE_METATYPE(ixo::Screen)

namespace {

QWidget *openWindow(Screen screen)
{
    if (screen == Screen::Pro6) {
        Settings().ArgumentMinutes = 30;
        State().MinutesLeft = 29;
        State().SecondsLeft = 60;
    }
    return ShowScreen(screen);
}

// The window system moves `window` to `screen` as the candidate drags it there: its size in device pixels
// unchanged, it tells of the new screen and then of the window's geometry there, in device pixels (on X11, the
// ConfigureNotify of the move).
void moveByWindowSystem(QWidget *window, QScreen *screen)
{
    QPlatformWindow *native = window->windowHandle()->handle();
    if (window->screen() == screen)
        return;
    native->setGeometry(QRect(screen->handle()->geometry().topLeft() + QPoint(10, 10), native->geometry().size()));
    QWindowSystemInterface::handleWindowScreenChanged(window->windowHandle(), screen);
    QWindowSystemInterface::handleGeometryChange(window->windowHandle(), native->geometry());
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace

class FixedWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ProgramFolderFixture> m_folder;

public:
    static void initMain()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        QJsonArray screens;
        QStringList factors;
        const QList<QPair<QString, qreal>> scales{{"one", 1.0}, {"onequarter", 1.25}, {"onehalf", 1.5}, {"two", 2.0}};
        for (int i = 0; i < scales.size(); ++i) {
            screens.append(QJsonObject{{QStringLiteral("name"), scales[i].first},
                                       {QStringLiteral("x"), i * 2000},
                                       {QStringLiteral("y"), 0},
                                       {QStringLiteral("width"), 2000},
                                       {QStringLiteral("height"), 2000}});
            factors << QStringLiteral("%1=%2").arg(scales[i].first).arg(scales[i].second);
        }
        static QTemporaryFile file;
        if (!file.open())
            return;
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens}}).toJson());
        file.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
        qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(QLatin1Char(';')).toLatin1());
    }

private slots:
    void init() { m_folder = std::make_unique<testing::ProgramFolderFixture>(); }
    void cleanup()
    {
        testing::CloseAllWindows();
        m_folder.reset();
    }

    // Dragged to a screen of another scale, X11 hands the window over at the size in device pixels it had: at twice
    // the scale that is half its size in logical pixels, and the window, drawn for the new scale, showed only its
    // top left quarter. It takes its own size again.
    void keepsItsSizeOnAScreenOfAnotherScale_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        const QList<QPair<const char *, Screen>> windows{
            {"the main window", Screen::Form1}, {"a test screen", Screen::Pro6}, {"the Test Review", Screen::Over}};
        for (const auto &[name, screen] : windows) {
            QTest::addRow("%s, from scale 1 to 2", name) << screen << 1.0 << 2.0;
            QTest::addRow("%s, from scale 1 to 1.5", name) << screen << 1.0 << 1.5;
            QTest::addRow("%s, from scale 2 to 1", name) << screen << 2.0 << 1.0;
            QTest::addRow("%s, from scale 1.5 to 1.25", name) << screen << 1.5 << 1.25;
        }
    }
    void keepsItsSizeOnAScreenOfAnotherScale()
    {
        QFETCH(Screen, screen);
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        QScreen *first = testing::ScreenAtRatio(from);
        QScreen *target = testing::ScreenAtRatio(to);
        if (!first || !target)
            QSKIP("no screens at these ratios: the screens at several scales are made on the offscreen platform");
        QWidget *window = openWindow(screen);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize size = window->size();
        // Dragged to the first screen (where the window opened, when its scale is 1), then to the other.
        for (QScreen *next : {first, target}) {
            moveByWindowSystem(window, next);
            QTRY_COMPARE(window->devicePixelRatioF(), next->devicePixelRatio());
            QTRY_COMPARE(window->size(), size);
            QTRY_COMPARE(window->windowHandle()->handle()->geometry().size(),
                         (QSizeF(size) * next->devicePixelRatio()).toSize());
        }
    }

    // The maximize button that the Wayland decoration draws on every window: pressed on a window of fixed size, the
    // window stays as it was, neither maximized nor moved.
    void staysAsItWasWhenAskedToMaximize_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("the main window") << Screen::Form1;
        QTest::newRow("a test screen") << Screen::Pro6;
        QTest::newRow("the Test Review") << Screen::Over;
    }
    void staysAsItWasWhenAskedToMaximize()
    {
        QFETCH(Screen, screen);
        QWidget *window = openWindow(screen);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect geometry = window->geometry();
        QSignalSpy states(window->windowHandle(), &QWindow::windowStateChanged);
        window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        QWindowSystemInterface::flushWindowSystemEvents();
        // The request was made (the decoration's button asks the window itself), and the window asks to be as it
        // was.
        QVERIFY(std::any_of(states.cbegin(), states.cend(), [](const QList<QVariant> &emitted) {
            return emitted.first().value<Qt::WindowState>() == Qt::WindowMaximized;
        }));
        QTRY_COMPARE(window->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QVERIFY(!(window->windowState() & Qt::WindowMaximized));
        QTRY_COMPARE(window->geometry(), geometry);
    }
};

QTEST_MAIN(FixedWindowTest)
#include "tst_fixed_window.moc"
