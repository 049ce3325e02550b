/*
 * Gives the offscreen platform one screen per device pixel ratio and helps tests put a window on
 * one of them and check what it paints. UseScreensAtRatios only changes the QT_QPA_PLATFORM
 * variable, so it takes effect only if it runs before the application is made. ScreenAtRatio then
 * looks those screens up by ratio, ShowAtRatio moves a window onto one, and ShowsPicture and
 * SharpStepsInsideCells compare a grab with what was drawn.
 */
#include "screens_at_ratios.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <memory>

namespace ixo::testing {

namespace {

constexpr int kScreenSide = 800;

} // namespace

void UseScreensAtRatios()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // The offscreen platform reads its screens from a file named when it starts (its "configfile" option).
    QJsonArray screens;
    const QList<qreal> ratios = ScreenRatios + QuarterScreenRatios;
    // Screens stand side by side in list order, so ratios 1, 1.5, 2, 3, 1.25 get x at 0, 800,
    // 1600, 2400, 3200; index 0 is left unnamed.
    for (int i = 0; i < ratios.size(); ++i)
        screens.append(QJsonObject{{QStringLiteral("name"), i == 0 ? QString() : QStringLiteral("ratio %1").arg(i)},
                                   {QStringLiteral("x"), i * kScreenSide},
                                   {QStringLiteral("y"), 0},
                                   {QStringLiteral("width"), kScreenSide},
                                   {QStringLiteral("height"), kScreenSide},
                                   {QStringLiteral("dpr"), ratios[i]}});
    // Static so the file outlives this call, since the platform reads it only when the application
    // starts; a second call replaces and deletes the earlier file.
    static std::unique_ptr<QTemporaryFile> file;
    file = std::make_unique<QTemporaryFile>();
    // When the file cannot be opened the platform keeps its own single screen, and ScreenAtRatio
    // finds no screen for the other ratios.
    if (!file->open())
        return;
    file->write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens}}).toJson());
    file->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file->fileName().toLocal8Bit());
}

QScreen *ScreenAtRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    return nullptr;
}

bool ShowAtRatio(QWidget *window, qreal ratio)
{
    QScreen *screen = ScreenAtRatio(ratio);
    if (!screen)
        return false;
    window->setScreen(screen);
    window->move(screen->geometry().topLeft());
    window->show();
    // The screen is compared as well, because showing the window can still leave it on another
    // screen.
    return QTest::qWaitForWindowExposed(window) && window->screen() == screen;
}

bool ShowsPicture(QWidget *widget, const QPixmap &picture)
{
    const QImage shown = widget->grab().toImage();
    const QImage drawn = picture.toImage().convertToFormat(QImage::Format_RGB888);
    return qFuzzyCompare(shown.devicePixelRatio(), picture.devicePixelRatio()) &&
           shown.copy(QRect(QPoint(0, 0), drawn.size())).convertToFormat(QImage::Format_RGB888) == drawn;
}

int SharpStepsInsideCells(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    auto step = [](QRgb a, QRgb b) {
        return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
    };
    int cells = 0;
    // Cells are read in steps of two, so an odd last row or column is skipped; for example, black
    // beside (200,200,200) gives a step of 200 and counts, while black beside (128,128,128) does
    // not.
    for (int y = 0; y + 1 < rgb.height(); y += 2) {
        for (int x = 0; x + 1 < rgb.width(); x += 2) {
            const QRgb cell[4] = {rgb.pixel(x, y), rgb.pixel(x + 1, y), rgb.pixel(x, y + 1), rgb.pixel(x + 1, y + 1)};
            int largest = 0;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    largest = qMax(largest, step(cell[i], cell[j]));
            if (largest > 128)
                ++cells;
        }
    }
    return cells;
}

} // namespace ixo::testing
