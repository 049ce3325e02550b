#include "ui/fixed_window.h"

#include "ui/look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ixo {

void SetUpFixedWindow(QWidget *window, const QString &name, int widthTwips, int heightTwips, TitleButtons buttons)
{
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = window->windowFlags() & Qt::WindowType_Mask;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::MSWindowsFixedSizeDialogHint;
    if (buttons == TitleButtons::Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    SetClientSize(window, widthTwips, heightTwips);
    window->setFont(DialogFont());
}

void SetClientSize(QWidget *window, int widthTwips, int heightTwips)
{
    window->setFixedSize(look::Px(widthTwips), look::Px(heightTwips));
}

QFont DialogFont()
{
    QFont font = look::SansFont();
    font.setPixelSize(11);
    return font;
}

void FitCaption(QWidget *control)
{
    QFont font = control->font();
    while (control->sizeHint().width() > control->width() && font.pixelSize() > 9) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}

QPoint CentredIn(const QRect &room, const QSize &size)
{
    return {room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2};
}

void CentreOnScreen(QWidget *window, ScreenArea area)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = area == ScreenArea::Whole ? screen->geometry() : screen->availableGeometry();
    window->move(CentredIn(room, window->size()));
}

} // namespace ixo
