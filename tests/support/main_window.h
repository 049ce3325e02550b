#pragma once

#include "ui/main/form1.h"
#include "ui/screens.h"
#include "widgets.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The main window in tests: opened as the road opens it, closed with its deletes run, its entry boxes typed into.
namespace ixo::testing {

inline QPointer<Form1> OpenForm1()
{
    return qobject_cast<Form1 *>(ShowScreen(Screen::Form1));
}

inline void CloseForm1(QPointer<Form1> &form)
{
    if (form)
        form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types into an entry box as the candidate would, replacing what it held.
inline void TypeInto(Form1 *form, const char *box, const QString &text)
{
    auto *edit = Child<QLineEdit>(form, box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace ixo::testing
