#pragma once

#include "data/test_format.h"
#include "data/text_table.h"
#include "rules/start_entries.h"

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace ixo {

class PoliteEndAction;

// The main window: the candidate sets up a practice test here and starts it. It also owns the data files
// (its load opens them) and writes the settings file whenever it closes.
class Form1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    // The client area below the menu bar, in pixels.
    static constexpr int ClientWidth = 377;
    static constexpr int ClientHeight = 239;

    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // The client area below the menu bar; the frames and the START button sit on it.
    QWidget *clientArea() const { return m_client; }

public slots:
    void Form_Load();
    // Sets every translated caption in the current language.
    void ApplyCaptions();

    void seti1_Click();
    void seti2_Click();
    void seta1_Click();
    void seta2_Click();
    void iskip_Click();
    void askip_Click();
    void start_Click();

    void m_f_start_Click();
    void m_f_quit_Click();
    void m_e_pool_Click();
    void m_e_history_Click();
    void m_s_lan_c_Click();
    void m_s_lan_e_Click();
    // Settings > Test Format: today's test, the 2011-2023 test, the Classic test.
    void m_s_fmt_t_Click();
    void m_s_fmt_2_Click();
    void m_s_fmt_c_Click();
    void m_s_ad_Click();
    void m_s_def_Click();
    void m_h_home_Click();
    void m_h_about_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    // START's messages: OK, no icon, title "Error" in the current language.
    void showStartError(TextId textId);
    void setLanguage(int language);
    // Chooses a test format: the timing boxes and the stored timings take the format's minutes.
    void setTestFormat(TestFormat format);
    // Shows the chosen format: its menu item checked; without an Argument section, the Argument frame and Skip
    // Issue disabled (and Skip Issue off, so that the Issue section is there to write).
    void showTestFormat();
    // The entry box that START's checks name.
    QLineEdit *boxNamed(StartBox box) const;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_client = nullptr;
    bool m_starting = false; // START is closing the window: the test begins

    QGroupBox *m_framei = nullptr;
    QLabel *m_ilab1 = nullptr;
    QRadioButton *m_seti1 = nullptr;
    QLineEdit *m_iss = nullptr;
    QRadioButton *m_seti2 = nullptr;
    QCheckBox *m_setis = nullptr;
    QCheckBox *m_iskip = nullptr;
    QLabel *m_ilab2 = nullptr;
    QLineEdit *m_its = nullptr;
    QLabel *m_ilab3 = nullptr;

    QGroupBox *m_framea = nullptr;
    QLabel *m_alab1 = nullptr;
    QRadioButton *m_seta1 = nullptr;
    QLineEdit *m_arg = nullptr;
    QRadioButton *m_seta2 = nullptr;
    QCheckBox *m_askip = nullptr;
    QLabel *m_alab2 = nullptr;
    QLineEdit *m_ats = nullptr;
    QLabel *m_alab3 = nullptr;

    QGroupBox *m_frame1 = nullptr;
    QCheckBox *m_opCount = nullptr;
    QCheckBox *m_opQuick = nullptr;
    QCheckBox *m_opFull = nullptr;

    QPushButton *m_start = nullptr;

    QMenu *m_fileMenu = nullptr;
    QAction *m_startItem = nullptr;
    QAction *m_quitItem = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QAction *m_topicEditorItem = nullptr;
    QAction *m_historyItem = nullptr; // the practice history, below the Topic Editor
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_chineseItem = nullptr;
    QAction *m_englishItem = nullptr;
    QMenu *m_formatMenu = nullptr;
    QAction *m_formatTodayItem = nullptr;
    QAction *m_format2011Item = nullptr;
    QAction *m_formatClassicItem = nullptr;
    QAction *m_advancedItem = nullptr;
    QAction *m_defaultItem = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_homepageItem = nullptr;
    QAction *m_aboutItem = nullptr;

    // While the window is open: writes the settings when the program is asked to end (a logout, a lost
    // session), as the window's closing would.
    std::unique_ptr<PoliteEndAction> m_saveAtPoliteEnd;
};

} // namespace ixo
