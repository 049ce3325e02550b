#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

// Finding and using the controls of a window in tests, one way for every test.
namespace ixo::testing {

// The child of `parent` with this object name and type, or nullptr.
template <typename T = QWidget> T *FindNamed(const QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

[[noreturn]] void NoSuchChild(const QObject *parent, const char *type, const QString &name);

// The child of `parent` with this object name and type. A missing one ends the test program at once, naming it:
// a test that went on would crash on a null pointer far from the cause, or pass for the wrong reason.
template <typename T = QWidget> T *Child(const QObject *parent, const QString &name)
{
    if (T *found = FindNamed<T>(parent, name))
        return found;
    NoSuchChild(parent, T::staticMetaObject.className(), name);
}

// A left click on `widget`, at `at` within it (by default its centre).
void Click(QWidget *widget, QPoint at = QPoint());
// A left click on the child of `window` with this object name.
void Click(QWidget *window, const QString &name);

// The visible top-level window with this object name, or nullptr.
QWidget *VisibleWindow(const QString &name);

// Lets the deletes that closing windows have asked for run now.
void RunDeferredDeletes();

// Answers the modal dialog that the code run next shows: as soon as a modal window is up, `answer` runs on it;
// whatever `answer` does (it may fail to find what it looks for), the dialog is closed afterwards if it is still
// open, so that the modal loop always ends and the test goes on to fail with its own checks. Checks belong
// after the call that showed the dialog, on what `answer` recorded; a QVERIFY inside `answer` would only leave
// `answer`. In place while the object lives.
class ModalAnswer final
{
public:
    explicit ModalAnswer(std::function<void(QWidget *dialog)> answer);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    // The class of the modal window answered (empty: none was shown).
    QString answeredClass() const { return m_answeredClass; }

private:
    void poll();

    std::function<void(QWidget *)> m_answer;
    QObject m_timerOwner;
    QString m_answeredClass;
};

} // namespace ixo::testing
