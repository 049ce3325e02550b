#include "ui/fixed_window.h"

#include "ui/look.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ixo {

namespace {

class FixedSizeKeeper final : public QObject
{
public:
    explicit FixedSizeKeeper(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || !m_window->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // The window of the window system exists from the first showing (and again when it is made anew).
            if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
                m_handle = handle;
                connect(handle, &QWindow::windowStateChanged, this, &FixedSizeKeeper::maximizeAsked);
            }
            break;
        case QEvent::WindowStateChange:
            if (event->spontaneous() && m_refusing)
                QMetaObject::invokeMethod(this, &FixedSizeKeeper::stateReported, Qt::QueuedConnection);
            break;
        case QEvent::ScreenChangeInternal:
            // After the window system's own handling of the move (the geometry at the old size in device pixels
            // comes right after the screen change): queued.
            QMetaObject::invokeMethod(this, &FixedSizeKeeper::restoreSize, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A maximize request cannot be refused before the window system has granted it: Qt sends the request at once
    // and takes back nothing until the window system reports the new state, and a Wayland compositor that has
    // configured the window maximized ends the connection of a client whose window keeps another size. So the
    // window takes the size for the moment (its fixed size is lifted as soon as the request is made), asks to be
    // as it was once the window system reports it maximized, and takes its fixed size again once the window system
    // reports it back in its normal state.
    void maximizeAsked()
    {
        if (!m_handle || m_refusing || !(m_handle->windowStates() & Qt::WindowMaximized))
            return;
        m_refusing = true;
        m_minimum = m_window->minimumSize();
        m_maximum = m_window->maximumSize();
        if (QLayout *layout = m_window->layout()) {
            m_constraint = layout->sizeConstraint();
            layout->setSizeConstraint(QLayout::SetMinimumSize);
        }
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void stateReported()
    {
        if (!m_handle || !m_refusing)
            return;
        if (m_window->windowState() & Qt::WindowMaximized) {
            m_handle->setWindowStates(m_handle->windowStates() & ~Qt::WindowMaximized);
            return;
        }
        m_refusing = false;
        if (QLayout *layout = m_window->layout())
            layout->setSizeConstraint(m_constraint);
        m_window->setMinimumSize(m_minimum);
        m_window->setMaximumSize(m_maximum);
    }

    void restoreSize()
    {
        const QSize fixed = m_window->minimumSize();
        if (m_window->isWindow() && fixed == m_window->maximumSize() && !fixed.isEmpty() && m_window->size() != fixed &&
            !(m_window->windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)))
            m_window->resize(fixed);
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    bool m_refusing = false; // a maximize request is being taken back
    QSize m_minimum;
    QSize m_maximum;
    QLayout::SizeConstraint m_constraint = QLayout::SetDefaultConstraint;
};

} // namespace

void KeepFixedSize(QWidget *window)
{
    window->installEventFilter(new FixedSizeKeeper(window));
}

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
    KeepFixedSize(window);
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
