/*
 * Runs the modal Advanced Options box: three check boxes and a pair of radio buttons in a frame,
 * with OK and Cancel under it. The constructor builds the controls in twips and connects the
 * buttons. Form_Load sets the captions in the current language and copies the shared settings
 * record into the controls. Only OK writes the controls back to the record and saves it, so Cancel
 * leaves the record as it was.
 */
#include "ui/main/adv.h"

#include "app/test_state.h"
#include "data/text_table.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/main/settings_saving.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ixo {

adv::adv(QWidget *parent) : QDialog(parent)
{
    SetUpFixedWindow(this, QStringLiteral("adv"), 2895, 2865, TitleButtons::CloseOnly);
    setModal(true);

    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    look::Place(m_frame1, 120, 120, 2655, 2175);

    auto check = [this](const char *name, int top, int width) {
        auto *box = new QCheckBox(m_frame1);
        box->setObjectName(QLatin1String(name));
        look::Place(box, 240, top, width, 255);
        return box;
    };
    m_aset1 = check("aset1", 360, 2175);
    m_aset2 = check("aset2", 720, 2055);
    m_aset3 = check("aset3", 1080, 2175);

    m_label1 = look::PlainLabel(m_frame1, QStringLiteral("Label1"), QStringLiteral("Show Words:"));
    look::Place(m_label1, 240, 1500, 1215, 255);

    // Both radio buttons have the frame as parent, so Qt keeps them exclusive: checking one
    // unchecks the other.
    m_op1 = new QRadioButton(m_frame1);
    m_op1->setObjectName(QStringLiteral("op1"));
    look::Place(m_op1, 240, 1800, 975, 255);
    m_op2 = new QRadioButton(m_frame1);
    m_op2->setObjectName(QStringLiteral("op2"));
    look::Place(m_op2, 1440, 1800, 975, 255);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ok"));
    look::Place(m_ok, 360, 2400, 975, 375);
    m_canc = new QPushButton(this);
    m_canc->setObjectName(QStringLiteral("canc"));
    look::Place(m_canc, 1560, 2400, 975, 375);

    connect(m_ok, &QPushButton::clicked, this, &adv::ok_Click);
    connect(m_canc, &QPushButton::clicked, this, &adv::canc_Click);

    Form_Load();
    CentreOnScreen(this);
}

void adv::Form_Load()
{
    setWindowTitle(LoadText(TextId::AdvancedOptionsTitle));
    m_frame1->setTitle(LoadText(TextId::TestModeOptions));
    m_aset1->setText(LoadText(TextId::EnableRightClickMenu));
    m_aset2->setText(LoadText(TextId::EnableHotKeys));
    m_aset3->setText(LoadText(TextId::SafeMode));
    m_ok->setText(LoadText(TextId::Ok));
    m_canc->setText(LoadText(TextId::Cancel));
    m_label1->setText(LoadText(TextId::CountWordsLabel));
    m_op1->setText(LoadText(TextId::Manual));
    m_op2->setText(LoadText(TextId::Auto));
    for (QWidget *caption : std::initializer_list<QWidget *>{m_aset1, m_aset2, m_aset3, m_label1, m_op1, m_op2})
        FitCaption(caption);

    // The record is read after the captions are set; exactly one of the radio pair ends up
    // checked, op2 when words are shown automatically and op1 otherwise.
    const SettingsRecord &s = Settings();
    m_aset1->setChecked(s.rightClickMenuChecked());
    m_aset2->setChecked(s.hotKeys());
    m_aset3->setChecked(s.safeMode());
    (s.showWordsAuto() ? m_op2 : m_op1)->setChecked(true);
}

void adv::ok_Click()
{
    SettingsRecord &s = Settings();
    s.setRightClickMenu(m_aset1->isChecked());
    s.setHotKeys(m_aset2->isChecked());
    s.setSafeMode(m_aset3->isChecked());
    // Only op2 is stored, since exclusivity makes op1 its complement.
    s.setShowWordsAuto(m_op2->isChecked());
    // The record is saved, with any failure reported over this box, before the box closes.
    SaveSettingsReporting(this);
    accept();
}

void adv::canc_Click()
{
    reject();
}

} // namespace ixo
