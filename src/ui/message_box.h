#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace ixo::msg {

enum class Icon { None, Question, Information, Warning, Critical };

enum class Button { None = 0x0, Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// What a message box showed; kept for tests.
struct Shown
{
    QString text;
    QString title;
    Buttons buttons = Button::Ok;
    Icon icon = Icon::None;
    Button defaultButton = Button::None;
};

// Shows a modal message box and returns the button pressed. The text is plain text, never markup.
Button Show(QWidget *parent, const QString &text, const QString &title, Buttons buttons = Button::Ok,
            Icon icon = Icon::None, Button defaultButton = Button::None);

// Asks for one line of text; nullopt on Cancel.
std::optional<QString> InputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &defaultText = {});

// Test seams. While on, no box is shown: each call is recorded and answered at once with the next queued
// answer (else the default button, else the first button offered; the input box with the next queued text,
// else Cancel).
void AnswerForTesting(bool on);
void QueueAnswerForTesting(Button button);
void QueueInputForTesting(std::optional<QString> text);
QList<Shown> TakeShownForTesting();

} // namespace ixo::msg
