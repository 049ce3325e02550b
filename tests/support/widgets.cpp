/*
 * Finds, clicks and closes widgets for tests and answers modal dialogs. ModalAnswer polls every 10
 * ms for an active modal widget and answers the first one it sees.
 */
#include "widgets.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace ixo::testing {

void NoSuchChild(const QObject *parent, const char *type, const QString &name)
{
    qFatal("%s has no %s named %s", parent ? qPrintable(parent->objectName()) : "(nothing)", type, qPrintable(name));
}

void Click(QWidget *widget, QPoint at)
{
    if (!widget)
        qFatal("a click on nothing");
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void Click(QWidget *window, const QString &name)
{
    Click(Child<QWidget>(window, name));
}

QWidget *VisibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModalAnswer::ModalAnswer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
{
    // The timer is a child of m_timerOwner, so polling stops when the ModalAnswer is destroyed.
    auto *timer = new QTimer(&m_timerOwner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &m_timerOwner, [this] { poll(); });
    timer->start();
}

ModalAnswer::~ModalAnswer() = default;

void ModalAnswer::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // Only the first modal widget is answered; any later one is left to the test.
    if (!dialog || !m_answeredClass.isEmpty())
        return;
    m_answeredClass = QString::fromLatin1(dialog->metaObject()->className());
    // A QPointer, because `answer` may delete the dialog.
    const QPointer<QWidget> shown = dialog;
    if (m_answer)
        m_answer(dialog);
    if (shown && shown->isVisible()) {
        // reject() ends a QDialog's exec loop; other modal widgets are closed instead.
        if (auto *modal = qobject_cast<QDialog *>(shown.data()))
            modal->reject();
        else
            shown->close();
    }
}

} // namespace ixo::testing
