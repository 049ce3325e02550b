/*
 * Shows message boxes and one-line input dialogs whose buttons carry captions in the program's
 * language. While the test seam is on, it shows nothing: it records each call as a Shown and
 * answers it from queues, first in, first out. The seam's state lives in one static TestHooks,
 * which AnswerForTesting resets.
 */
#include "ui/message_box.h"

#include "app/test_state.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ixo::msg {

namespace {

// The seam's state: whether it is on, the queued button answers and input texts, and every box
// recorded since the last take.
struct TestHooks
{
    bool on = false;
    QList<Button> answers;
    QList<std::optional<QString>> inputs;
    QList<Shown> shown;
};

TestHooks &hooks()
{
    static TestHooks h;
    return h;
}

// The order in which buttons are offered, captioned and chosen as first; None is never in it.
constexpr Button AllButtons[] = {Button::Ok, Button::Yes, Button::No, Button::Cancel};

// Button::None falls to the default case and maps to Ok.
QMessageBox::StandardButton toStandard(Button button)
{
    switch (button) {
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Cancel:
        return QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// The caption of a button in the current language: the toolkit's own captions are English whatever the
// program's language.
QString caption(Button button)
{
    switch (button) {
    case Button::Yes:
        return LoadText(TextId::YesButton);
    case Button::No:
        return LoadText(TextId::NoButton);
    case Button::Cancel:
        return LoadText(TextId::Cancel);
    default:
        return LoadText(TextId::Ok);
    }
}

// The first of Ok, Yes, No and Cancel that `buttons` holds, else Ok: with Yes|No it gives Yes.
Button firstButton(Buttons buttons)
{
    for (Button b : AllButtons)
        if (buttons.testFlag(b))
            return b;
    return Button::Ok;
}

} // namespace

Button Show(QWidget *parent, const QString &text, const QString &title, Buttons buttons, Icon icon,
            Button defaultButton)
{
    if (hooks().on) {
        hooks().shown.append({text, title, buttons, icon, defaultButton});
        if (!hooks().answers.isEmpty())
            return hooks().answers.takeFirst();
        // With no queued answer: the default button if one is given, else the first offered, so
        // Yes|No without a default answers Yes.
        return defaultButton != Button::None ? defaultButton : firstButton(buttons);
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    QMessageBox::StandardButtons standard;
    for (Button b : AllButtons)
        if (buttons.testFlag(b))
            standard |= toStandard(b);
    box.setStandardButtons(standard);
    // Captions are set only after setStandardButtons has made the buttons; box.button gives null
    // for a button that is not offered.
    for (Button b : AllButtons)
        if (QAbstractButton *shown = box.button(toStandard(b)); shown && buttons.testFlag(b))
            shown->setText(caption(b));
    if (defaultButton != Button::None)
        box.setDefaultButton(toStandard(defaultButton));
    // Any result other than Yes, No or Cancel reads as Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Button::Yes;
    case QMessageBox::No:
        return Button::No;
    case QMessageBox::Cancel:
        return Button::Cancel;
    default:
        return Button::Ok;
    }
}

std::optional<QString> InputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &defaultText)
{
    if (hooks().on) {
        hooks().shown.append({prompt, title, Button::Ok | Button::Cancel, Icon::None, Button::Ok});
        if (!hooks().inputs.isEmpty())
            return hooks().inputs.takeFirst();
        // An empty input queue answers as Cancel.
        return std::nullopt;
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(caption(Button::Ok));
    dialog.setCancelButtonText(caption(Button::Cancel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void AnswerForTesting(bool on)
{
    // Turning the seam on or off drops queued answers and recorded boxes.
    hooks() = TestHooks{};
    hooks().on = on;
}

void QueueAnswerForTesting(Button button)
{
    hooks().answers.append(button);
}

void QueueInputForTesting(std::optional<QString> text)
{
    hooks().inputs.append(std::move(text));
}

QList<Shown> TakeShownForTesting()
{
    // Hands over the recorded boxes and empties the record, so each take sees only the boxes since
    // the last one.
    return std::exchange(hooks().shown, {});
}

} // namespace ixo::msg
