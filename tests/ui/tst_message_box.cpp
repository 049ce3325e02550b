// The message boxes and the input box as the candidate sees them: real dialogs, shown and answered by a click
// on one of their buttons, whose captions follow the program's language.
#include "app/test_state.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ixo;

Q_DECLARE_METATYPE(ixo::msg::Button)

namespace {

// The captions of the buttons of the modal dialog shown now, in the order of the dialog's button row, and a click
// on the button captioned `press`.
QStringList answerShownDialog(const QString &press)
{
    QStringList captions;
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return captions;
    const QList<QAbstractButton *> buttons = dialog->findChild<QDialogButtonBox *>()->buttons();
    QAbstractButton *pressed = nullptr;
    for (QAbstractButton *button : buttons) {
        captions << button->text();
        if (button->text() == press)
            pressed = button;
    }
    if (pressed)
        QTest::mouseClick(pressed, Qt::LeftButton);
    else
        dialog->reject();
    return captions;
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { msg::AnswerForTesting(false); }
    void cleanup()
    {
        State().LanguageOffset = 0;
        msg::AnswerForTesting(false);
    }

    // Yes, No, OK and Cancel read in the program's language; the button pressed is the answer.
    void buttonCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions"); // sorted
        QTest::addColumn<QString>("press");
        QTest::addColumn<msg::Button>("answer");
        const int yesNo = int(msg::Button::Yes | msg::Button::No);
        const int okCancel = int(msg::Button::Ok | msg::Button::Cancel);
        QTest::newRow("English, Yes and No") << 0 << yesNo << QStringList{"&No", "&Yes"} << "&Yes" << msg::Button::Yes;
        QTest::newRow("English, OK") << 0 << int(msg::Button::Ok) << QStringList{"OK"} << "OK" << msg::Button::Ok;
        QTest::newRow("English, OK and Cancel")
            << 0 << okCancel << QStringList{"Cancel", "OK"} << "Cancel" << msg::Button::Cancel;
        QTest::newRow("Chinese, Yes and No")
            << 1000 << yesNo << QStringList{"否(&N)", "是(&Y)"} << "否(&N)" << msg::Button::No;
        QTest::newRow("Chinese, OK") << 1000 << int(msg::Button::Ok) << QStringList{"确定"} << "确定"
                                     << msg::Button::Ok;
        QTest::newRow("Chinese, OK and Cancel")
            << 1000 << okCancel << QStringList{"取消", "确定"} << "确定" << msg::Button::Ok;
    }
    void buttonCaptions()
    {
        QFETCH(int, language);
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QString, press);
        QFETCH(msg::Button, answer);
        State().LanguageOffset = language;

        QStringList shown;
        QTimer::singleShot(0, this, [&] { shown = answerShownDialog(press); });
        const msg::Button pressed = msg::Show(nullptr, QStringLiteral("A question?"), QStringLiteral("IXO"),
                                              msg::Buttons(buttons), msg::Icon::Question);
        shown.sort();
        QCOMPARE(shown, captions);
        QCOMPARE(pressed, answer);
    }

    // The input box (the Topic Editor's search) has OK and Cancel in the program's language too.
    void inputBoxCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions"); // sorted
        QTest::newRow("English") << 0 << QStringList{"Cancel", "OK"};
        QTest::newRow("Chinese") << 1000 << QStringList{"取消", "确定"};
    }
    void inputBoxCaptions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        State().LanguageOffset = language;

        QStringList shown;
        QTimer::singleShot(0, this, [&] { shown = answerShownDialog(captions.last()); });
        const std::optional<QString> text =
            msg::InputBox(nullptr, QStringLiteral("Keyword:"), QStringLiteral("Search"), QStringLiteral("bridge"));
        shown.sort();
        QCOMPARE(shown, captions);
        QCOMPARE(text, std::optional<QString>(QStringLiteral("bridge")));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
