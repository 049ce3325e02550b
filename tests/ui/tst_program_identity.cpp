// How the desktop knows the program: the icon compiled into it is the one installed for the desktop, picture for
// picture, and every window carries it; the names the windows give the window system are those of the desktop
// entry.

#include "app/road.h"
#include "app/test_review.h"
#include "app/version.h"
#include "test_support.h"
#include "ui/main/about.h"
#include "ui/main/adv.h"
#include "ui/program_identity.h"
#include "ui/review/over.h"
#include "ui/review/practice_history.h"
#include "ui/review/topedit.h"
#include "ui/screens.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace ixo;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

Q_DECLARE_METATYPE(std::function<QWidget *()>)

namespace {

// The sizes of the desktop's hicolor icon theme that the program's icon is drawn at.
const QList<int> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QString shared(const QString &path)
{
    return QDir(QStringLiteral(IXO_SHARE_DIR)).filePath(path);
}

// The icon's picture of `size` pixels as the desktop gets it, in the build's share/ folder.
QImage installedPicture(int size)
{
    return QImage(shared(u"icons/hicolor/%1x%1/apps/%2.png"_s.arg(size).arg(QLatin1String(DesktopId))))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool isBlue(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 160;
}

bool isGrey(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qAbs(qRed(pixel) - qBlue(pixel)) < 8 && qRed(pixel) > 60 && qRed(pixel) < 200;
}

} // namespace

class ProgramIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgramIdentity(); }

    void cleanup() { ixo::testing::CloseAllWindows(); }

    // Each picture of the window icon is the desktop's picture of that size, and each is a drawing, not an empty
    // or a blank square: a round clock in grey and blue, its corners clear.
    void theWindowIconIsTheDesktopsIcon()
    {
        const QIcon icon = QGuiApplication::windowIcon();
        QList<int> sizes;
        for (const QSize &size : icon.availableSizes()) {
            QCOMPARE(size.width(), size.height());
            sizes << size.width();
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, IconSizes);
        for (int size : IconSizes) {
            const QImage picture =
                icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(picture.size(), QSize(size, size));
            QVERIFY2(picture == installedPicture(size), qPrintable(u"the %1 pixel picture differs"_s.arg(size)));
            int blue = 0;
            int grey = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    blue += isBlue(picture.pixel(x, y));
                    grey += isGrey(picture.pixel(x, y));
                }
            QVERIFY2(blue * 100 > size * size * 2, qPrintable(u"%1 blue pixels at %2"_s.arg(blue).arg(size)));
            QVERIFY2(grey * 100 > size * size * 10, qPrintable(u"%1 grey pixels at %2"_s.arg(grey).arg(size)));
            for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1)})
                QCOMPARE(qAlpha(picture.pixel(corner)), 0);
        }
    }

    // The window system's names for the program are those of its desktop entry: the Wayland application id is the
    // entry's name, the X11 window class is its StartupWMClass, and the entry's icon is the program's.
    void theNamesAreTheDesktopEntrys()
    {
        const QString entry = shared(u"applications/%1.desktop"_s.arg(QGuiApplication::desktopFileName()));
        QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(u"Desktop Entry"_s);
        QCOMPARE(desktop.value(u"StartupWMClass"_s).toString(), QCoreApplication::applicationName());
        QCOMPARE(desktop.value(u"Icon"_s).toString(), QGuiApplication::desktopFileName());
        QCOMPARE(desktop.value(u"Exec"_s).toString(), u"ixoran"_s);
        QCOMPARE(QCoreApplication::applicationVersion(), QLatin1String(ProgramVersion));
    }

    void everyWindowShowsTheIcon_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("open");
        const auto screen = [](Screen which) { return [which] { return ShowScreen(which); }; };
        const auto window = [](auto make) {
            return std::function<QWidget *()>([make] {
                QWidget *w = make();
                w->show();
                return w;
            });
        };
        QTest::newRow("main window") << std::function<QWidget *()>(screen(Screen::Form1));
        QTest::newRow("general directions") << std::function<QWidget *()>(screen(Screen::Pro1));
        QTest::newRow("Issue directions") << std::function<QWidget *()>(screen(Screen::Pro2));
        QTest::newRow("Issue topics") << std::function<QWidget *()>(screen(Screen::Pro3));
        QTest::newRow("Issue writing screen") << std::function<QWidget *()>(screen(Screen::Pro4));
        QTest::newRow("Argument directions") << std::function<QWidget *()>(screen(Screen::Pro6));
        QTest::newRow("Argument writing screen") << std::function<QWidget *()>(screen(Screen::Pro7));
        QTest::newRow("Test Review") << std::function<QWidget *()>(
            [] { return static_cast<QWidget *>(ShowTestReview(FinishTest())); });
        QTest::newRow("About") << window([] { return new about; });
        QTest::newRow("Advanced Options") << window([] { return new adv; });
        QTest::newRow("Topic Editor") << window([] { return new topedit; });
        QTest::newRow("Practice History") << window([] { return new PracticeHistory; });
    }
    void everyWindowShowsTheIcon()
    {
        QFETCH(std::function<QWidget *()>, open);
        ProgramFolderFixture fixture;
        QWidget *window = open();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // What the window hands the window system.
        QVERIFY(window->windowHandle());
        QCOMPARE(window->windowHandle()->icon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    }
};

QTEST_MAIN(ProgramIdentityTest)
#include "tst_program_identity.moc"
