/*
 * Tests the Advanced Options dialog (adv) and the About box the way a user meets them, finding
 * each control by object name and inside a ProgramFolderFixture whose folder holds the settings
 * file the tests read back. The adv tests set the in-memory SettingsRecord, show the dialog and
 * click its boxes and buttons. They then compare both the record and the bytes written to the
 * settings file. A failed write is forced with FailNextFileWrites and seen through
 * TakeShownForTesting. The About tests cover captions per LanguageOffset, which parts close the
 * box on a click, the logo at several screen ratios and the shortened manual address, and the last
 * test drives both dialogs modally through their menu entry functions.
 */
#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "app/version.h"
#include "data/settings.h"
#include "failing_file_calls.h"
#include "platform/shell.h"
#include "screens_at_ratios.h"
#include "test_support.h"
#include "ui/look.h"
#include "ui/main/about.h"
#include "ui/main/adv.h"
#include "ui/main/dialogs.h"
#include "ui/message_box.h"
#include "widgets.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace ixo;
using ixo::testing::Child;
using ixo::testing::FindNamed;
using ixo::testing::RunDeferredDeletes;
using namespace Qt::StringLiterals;
using ixo::testing::ProgramFolderFixture;

namespace {
// Reads the checked state of a named child button; it serves both the QCheckBox and the
// QRadioButton controls, since both derive from QAbstractButton.
bool checked(QWidget *w, const char *name)
{
    return Child<QAbstractButton>(w, name)->isChecked();
}

} // namespace

class OptionsAboutTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application, so the screens at several
    // ratios must be arranged here, before QApplication exists.
    static void initMain() { testing::UseScreensAtRatios(); }

private slots:
    // Each row writes one value into all four fields: 0 reads as off and -1 as on, while 1 shows
    // that only -1 counts as on.
    void advShowsTheRecord_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("fresh record") << 0 << false;
        QTest::newRow("all set") << -1 << true;
        QTest::newRow("a value the program never writes") << 1 << false;
    }
    void advShowsTheRecord()
    {
        QFETCH(int, value);
        QFETCH(bool, on);
        ProgramFolderFixture fixture;
        SettingsRecord &s = Settings();
        // The chained assignment gives RightClickMenu, HotKeys, SafeMode and ShowWordsAuto the
        // same value, cast to the record's 16-bit fields.
        s.RightClickMenu = s.HotKeys = s.SafeMode = s.ShowWordsAuto = static_cast<std::int16_t>(value);
        auto *dialog = new adv;
        // The three check boxes and op2 follow the value, while op1 is the opposite choice, so
        // exactly one of the two radio buttons is checked in every row.
        for (const char *box : {"aset1", "aset2", "aset3", "op2"})
            QCOMPARE(checked(dialog, box), on);
        QCOMPARE(checked(dialog, "op1"), !on);
        dialog->close();
    }

    void advOkWritesTheWholeRecord_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("changed") << true;
        QTest::newRow("unchanged") << false;
    }
    void advOkWritesTheWholeRecord()
    {
        QFETCH(bool, change);
        ProgramFolderFixture fixture;
        // Language is not on the dialog, so the file comparison below shows that OK writes every
        // field of the record, not just the ones it displays.
        Settings().Language = 1; // changed in memory by the main window since the last write
        Settings().SafeMode = -1;
        QPointer<adv> dialog = new adv;
        dialog->show();
        // Each click toggles its field from the starting record: aset2 turns HotKeys from 0 to -1,
        // aset3 turns SafeMode from -1 to 0, and op2 sets ShowWordsAuto to -1. RightClickMenu is
        // not touched and stays 0.
        if (change) {
            QTest::mouseClick(Child<QCheckBox>(dialog, "aset2"), Qt::LeftButton);
            QTest::mouseClick(Child<QCheckBox>(dialog, "aset3"), Qt::LeftButton);
            QTest::mouseClick(Child<QRadioButton>(dialog, "op2"), Qt::LeftButton);
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        // The dialog removes itself through a deferred delete, so the QPointer only becomes null
        // once the pending deletes have run.
        RunDeferredDeletes();
        QVERIFY(dialog.isNull());

        const SettingsRecord &s = Settings();
        QCOMPARE(s.RightClickMenu, std::int16_t(0));
        QCOMPARE(s.HotKeys, std::int16_t(change ? -1 : 0));
        QCOMPARE(s.SafeMode, std::int16_t(change ? 0 : -1));
        QCOMPARE(s.ShowWordsAuto, std::int16_t(change ? -1 : 0));
        QCOMPARE(fixture.readFile(SettingsFilePath()), s.toBytes());
        // A successful write shows no message box.
        QVERIFY(msg::TakeShownForTesting().isEmpty());
    }

    void advCancelAndCloseBoxChangeNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel") << false;
        QTest::newRow("close box") << true;
    }
    void advCancelAndCloseBoxChangeNothing()
    {
        QFETCH(bool, closeBox);
        ProgramFolderFixture fixture;
        // The settings file is seeded with known bytes so the test can check below that neither
        // Cancel nor the close box rewrites it.
        fixture.writeDataFile("conf.dat", QByteArray(30, '\0'));
        QPointer<adv> dialog = new adv;
        dialog->show();
        QTest::mouseClick(Child<QCheckBox>(dialog, "aset1"), Qt::LeftButton);
        QTest::mouseClick(Child<QRadioButton>(dialog, "op2"), Qt::LeftButton);
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(Child<QPushButton>(dialog, "canc"), Qt::LeftButton);
        RunDeferredDeletes();
        QVERIFY(dialog.isNull());
        // The in-memory record stays default as well, even though two controls were clicked before
        // leaving.
        QCOMPARE(Settings(), SettingsRecord{});
        QCOMPARE(fixture.readFile(SettingsFilePath()), QByteArray(30, '\0'));
    }

    void advReportsAFailedWrite()
    {
        ProgramFolderFixture fixture;
        fixture.writeDataFile("conf.dat", QByteArray(30, '\0'));
        auto *dialog = new adv;
        dialog->show();
        QTest::mouseClick(Child<QCheckBox>(dialog, "aset1"), Qt::LeftButton);
        // Only the next file write fails, which is the one OK makes for the settings file.
        testing::FailNextFileWrites(1);
        QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        // Exactly one message appears. It names the settings file and carries the error text of
        // the failed write, and the seeded bytes stay on disk.
        const QList<msg::Shown> shown = msg::TakeShownForTesting();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, u"IXO"_s);
        QVERIFY2(shown.first().text.contains(SettingsFilePath()), qPrintable(shown.first().text));
        QVERIFY(shown.first().text.contains(u"No space left on device"_s));
        QCOMPARE(fixture.readFile(SettingsFilePath()), QByteArray(30, '\0'));
    }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("offset");
        // The order of each list is the order in which the test below collects the captions, so
        // both must change together.
        QTest::addColumn<QStringList>("advCaptions");   // title, frame, aset1..3, Label1, op1, op2, ok, canc
        QTest::addColumn<QStringList>("aboutCaptions"); // title, Label3, Label4
        QTest::newRow("english") << 0
                                 << QStringList{"Advanced Options",
                                                "Test Mode Options",
                                                "Enable Right-Click Menu",
                                                "Enable Hot Keys",
                                                "Safe Mode",
                                                "Count Words:",
                                                "Manual",
                                                "Auto",
                                                "OK",
                                                "Cancel"}
                                 << QStringList{"About IXO", "IXO wishes you success in GRE test!", "Release Date:"};
        QTest::newRow("chinese") << 1000 << QStringList{u"高级选项"_s,     u"练习模式选项"_s,
                                                        u"允许右键菜单"_s, u"允许使用快捷键"_s,
                                                        u"安全模式"_s,     u"字数显示方式:"_s,
                                                        u"手动"_s,         u"自动"_s,
                                                        u"确定"_s,         u"取消"_s}
                                 << QStringList{u"关于IXO"_s, u"祝您在GRE考试中取得好成绩：）"_s, u"发布日期："_s};
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(int, offset);
        QFETCH(QStringList, advCaptions);
        QFETCH(QStringList, aboutCaptions);
        ProgramFolderFixture fixture;
        State().LanguageOffset = offset;

        auto *options = new adv;
        // Captions are collected in the same order as the data column: window title, frame title,
        // the three check boxes, the label, then the two choices and the two buttons.
        QStringList shown{options->windowTitle(), Child<QGroupBox>(options, "Frame1")->title()};
        for (const char *name : {"aset1", "aset2", "aset3"})
            shown << Child<QAbstractButton>(options, name)->text();
        shown << Child<QLabel>(options, "Label1")->text();
        for (const char *name : {"op1", "op2", "ok", "canc"})
            shown << Child<QAbstractButton>(options, name)->text();
        QCOMPARE(shown, advCaptions);
        options->close();

        auto *box = new about;
        QCOMPARE((QStringList{box->windowTitle(), Child<QLabel>(box, "Label3")->text(),
                              Child<QLabel>(box, "Label4")->text()}),
                 aboutCaptions);
        // The title and the date keep the form they have always had, filled in from the build's version: its
        // first two parts after "Ixoran ", and the day as year.month.day without leading zeros.
        const QString title = Child<QLabel>(box, "Label1")->text();
        QCOMPARE(title, u"Ixoran "_s + QLatin1String(AboutVersion));
        QVERIFY2(QRegularExpression(u"^Ixoran [0-9]+\\.[0-9]+$"_s).match(title).hasMatch(), qPrintable(title));
        const QString date = Child<QLabel>(box, "Label5")->text();
        QVERIFY2(QRegularExpression(u"^[0-9]{4}\\.[1-9][0-9]?\\.[1-9][0-9]?$"_s).match(date).hasMatch(),
                 qPrintable(date));
        // Parsing the unpadded label back into a date compares it with the ISO build date,
        // whatever padding either form uses.
        QCOMPARE(QDate::fromString(date, u"yyyy.M.d"_s),
                 QDate::fromString(QLatin1String(AboutVersionDate), Qt::ISODate));
        box->close();
    }

    void aboutClosesOnItsClickableParts_data()
    {
        // An empty target means the click goes to the box itself, at a point where no child
        // control lies.
        QTest::addColumn<QString>("target"); // empty: the background
        QTest::addColumn<bool>("closes");
        QTest::newRow("background") << "" << true;
        QTest::newRow("title") << "Label1" << true;
        QTest::newRow("logo") << "Image1" << true;
        QTest::newRow("greeting") << "Label3" << true;
        QTest::newRow("release date") << "Label4" << false;
        QTest::newRow("date") << "Label5" << false;
        QTest::newRow("address") << "Label6" << false;
    }
    void aboutClosesOnItsClickableParts()
    {
        QFETCH(QString, target);
        QFETCH(bool, closes);
        ProgramFolderFixture fixture;
        QPointer<about> box = new about;
        box->show();
        // The static_cast gives both branches of the conditional the same type, since about and
        // QLabel differ.
        QWidget *widget = target.isEmpty() ? static_cast<QWidget *>(box) : box->findChild<QLabel *>(target);
        QVERIFY(widget);
        // The background between the logo and the greeting.
        const QPoint at = target.isEmpty() ? QPoint(130, 85) : widget->rect().center();
        // The click lands on what the row names: the control itself, or for the background no control at all.
        QCOMPARE(box->childAt(widget->mapTo(box, at)), target.isEmpty() ? nullptr : widget);
        // The click position is in the target widget's own coordinates: its centre, or the
        // background point for the box itself.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        RunDeferredDeletes();
        QCOMPARE(box.isNull(), closes);
        if (box)
            box->close();
    }

    // The About box moved to a screen of another ratio shows its logo drawn for that ratio, in the same place.
    void aboutLogoFollowsTheRatioOfTheScreen_data()
    {
        QTest::addColumn<qreal>("ratio");
        // The pixel size is the logo's 100 by 60 logical size times the ratio; for example, 1.5
        // gives 150 by 90.
        QTest::addColumn<QSize>("pixels"); // device pixels of the 100 by 60 logo
        QTest::newRow("1") << 1.0 << QSize(100, 60);
        QTest::newRow("1.5") << 1.5 << QSize(150, 90);
        QTest::newRow("2") << 2.0 << QSize(200, 120);
        QTest::newRow("3") << 3.0 << QSize(300, 180);
    }
    void aboutLogoFollowsTheRatioOfTheScreen()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        // Without a screen at the requested ratio the row is skipped instead of failed.
        if (!testing::ScreenAtRatio(ratio))
            QSKIP("no screen at this ratio: the screens at several ratios are made on the offscreen platform");
        ProgramFolderFixture fixture;
        auto *box = new about;
        QVERIFY(testing::ShowAtRatio(box, ratio));
        auto *logo = Child<QLabel>(box, "Image1");
        // The test waits and retries, because the logo may be redrawn for the new ratio only after
        // the move has been processed.
        QTRY_COMPARE(logo->pixmap().devicePixelRatio(), ratio);
        QCOMPARE(logo->pixmap().size(), pixels);
        // The logo keeps the same logical place and size at every ratio; only its pixel density
        // changes.
        QCOMPARE(logo->geometry(), look::TwipsRect(240, 600, 1500, 900));
        QVERIFY(testing::ShowsPicture(logo, logo->pixmap())); // one pixel of the logo on each pixel of the screen
        if (ratio == 2) // drawn at the ratio, not blown up (see SharpStepsInsideCells)
            QVERIFY(testing::SharpStepsInsideCells(logo->pixmap().toImage()) >= 10);
        box->close();
    }

    void aboutShowsTheAddressAsPlainText()
    {
        ProgramFolderFixture fixture;
        auto *box = new about;
        QLabel *address = Child<QLabel>(box, "Label6");
        // Plain-text format keeps the label from reading the file address as markup.
        QCOMPARE(address->textFormat(), Qt::PlainText);
        // The manual beside the program, as a file address.
        const QString manual = u"file://"_s + fixture.path() + u"/manual.html"_s;
        QCOMPARE(address->toolTip(), manual);
        // The displayed address is elided to fit the label, while the tooltip keeps the full
        // address. Its kept start and end show that the middle was dropped.
        QVERIFY(address->fontMetrics().horizontalAdvance(address->text()) <= address->width());
        QVERIFY(address->text().startsWith(u"file://"_s));
        QVERIFY(address->text().endsWith(u".html"_s)); // shortened in the middle

        QCOMPARE(Child<QLabel>(box, "Image1")->pixmap().size(), QSize(100, 60));
        box->close();
    }

    // The menu entries run the dialogs modal: each is answered as the candidate would, the About box by a click
    // on its greeting and Advanced Options by OK, which writes the settings; a dialog that did not answer is
    // closed, and the checks below fail.
    void menuEntriesRunTheDialogsModal()
    {
        ProgramFolderFixture fixture;
        bool aboutClosedItself = false;
        {
            // ModalAnswer runs this callback on the modal dialog shown while ExecAbout blocks.
            // answeredClass then reports which class it answered.
            testing::ModalAnswer answer([&](QWidget *dialog) {
                // The click may delete the box, so its state is read through a QPointer instead of
                // the raw pointer.
                const QPointer<QWidget> box = dialog;
                if (auto *greeting = FindNamed<QLabel>(dialog, "Label3"))
                    QTest::mouseClick(greeting, Qt::LeftButton);
                aboutClosedItself = !box || !box->isVisible();
            });
            ExecAbout(nullptr);
            QCOMPARE(answer.answeredClass(), u"ixo::about"_s);
        }
        // The flag is checked after ModalAnswer's scope ends, because the callback only records
        // whether the greeting click closed the box.
        QVERIFY(aboutClosedItself);

        bool okClosed = false;
        {
            testing::ModalAnswer answer([&](QWidget *dialog) {
                const QPointer<QWidget> options = dialog;
                if (auto *ok = FindNamed<QPushButton>(dialog, "ok"))
                    QTest::mouseClick(ok, Qt::LeftButton);
                // The dialog counts as answered by OK only if that click alone hid or deleted it.
                okClosed = !options || !options->isVisible();
            });
            ExecAdvancedOptions(nullptr);
            QCOMPARE(answer.answeredClass(), u"ixo::adv"_s);
        }
        QVERIFY(okClosed);
        // A settings file of 30 bytes, the same size as the seeded files above, shows that OK from
        // the modal run wrote the record.
        QCOMPARE(QFile(SettingsFilePath()).size(), 30);
    }
};

// QTEST_MAIN builds the application, calling initMain first, and then runs each private slot with
// its data rows.
QTEST_MAIN(OptionsAboutTest)
#include "tst_options_about.moc"
