/*
 * Keeps one frameless black full-screen window in a guarded global pointer and makes test screens
 * its children, each centred at its own size. ShowOnBackdrop builds and shows the backdrop on
 * first use. RemoveBackdrop hides it and schedules its deletion, and runs both on the
 * application's aboutToQuit and through a PoliteEndAction the backdrop owns.
 */
#include "ui/test/backdrop.h"

#include "platform/polite_end.h"
#include "ui/fixed_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace ixo {

namespace {

class Backdrop final : public QWidget
{
public:
    Backdrop() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("backdrop"));
        setWindowTitle(QStringLiteral("IXO"));
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
        // On a logout or shutdown while the test runs, the backdrop goes with the display's restore.
        m_removeAtPoliteEnd = std::make_unique<PoliteEndAction>([] { RemoveBackdrop(); });
    }

    void centre(QWidget *screen) const { screen->move(CentredIn(rect(), screen->size())); }

protected:
    // Only direct children, the screens themselves, are moved; widgets inside a screen keep their
    // places.
    void resizeEvent(QResizeEvent *) override
    {
        // A new screen size (a monitor plugged in, the scale changed): the screens stay in the centre.
        for (QWidget *screen : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            centre(screen);
    }

private:
    std::unique_ptr<PoliteEndAction> m_removeAtPoliteEnd;
};

// QPointer clears itself when the backdrop is deleted, so a deleted backdrop reads as none and the
// next ShowOnBackdrop builds a new one.
QPointer<Backdrop> g_backdrop;

} // namespace

void ShowOnBackdrop(QWidget *screen)
{
    if (!g_backdrop) {
        g_backdrop = new Backdrop;
        if (QScreen *shown = QGuiApplication::primaryScreen())
            g_backdrop->setGeometry(shown->geometry());
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_backdrop, [] { RemoveBackdrop(); });
        g_backdrop->showFullScreen();
    }
    // With Qt::Widget the screen stops being a top-level window and is drawn inside the backdrop.
    screen->setParent(g_backdrop, Qt::Widget);
    g_backdrop->centre(screen);
    screen->show();
    screen->raise();
    g_backdrop->activateWindow();
}

void RemoveBackdrop()
{
    if (!g_backdrop)
        return;
    Backdrop *backdrop = g_backdrop;
    // Cleared before hiding and deleting, so a second call in the same pass, such as aboutToQuit
    // after a polite end, finds no backdrop and returns.
    g_backdrop.clear();
    backdrop->hide();
    backdrop->deleteLater();
}

QWidget *CurrentBackdrop()
{
    return g_backdrop;
}

} // namespace ixo
