#pragma once

#include "app/topic_pools.h"
#include "data/test_format.h"
#include "rules/writing.h"
#include "ui/test/test_screen.h"

#include <QLabel>
#include <QRect>

#include <memory>

class QTimer;

namespace ixo {

class ImageButton;
class PlainTextBox;
class PoliteEndAction;
class BoxWordCount;

// What differs between the two writing screens. Places are in twips.
struct WritingSectionParams
{
    SectionKind section;
    QString windowName; // "pro4" or "pro7"
    QString title;      // the title strip text
    QRect titleRect;
    Qt::Alignment titleAlign;
    QString instruction;          // the task's instruction line, drawn as a picture
    QRect instructionBand;        // Shape1
    QRect instructionRect;        // inst_img
    QRect topicBand;              // Shape2
    QRect topicRect;              // topic, usual geometry; with a task instruction, the room of the topic and the task
    QRect longTopicRect;          // topic, geometry of a long topic
    QRect essayBar;               // Shape4
    QRect essayArea;              // Shape6
    QRect essayFrame;             // Shape5
    QRect essayBox;               // tin
    int editButtonsTop;           // top of cut; paste and undo follow 720 twips apart
    bool taskInstruction = false; // the topic's task instruction (`task`) under the topic
};
// The screen of `section` in `format`. Where the Issue topic comes with its task instruction, the topic band is
// 45 pixels taller and the essay box as much shorter, so that a topic and its instruction of six lines fit.
const WritingSectionParams &WritingSection(SectionKind section, TestFormat format = TestFormat::Classic);

// The task's instruction line of a section, a picture of its place (`inst_img`) drawn for `ratio`: drawn the first
// time it is needed and kept for the run.
QPixmap InstructionPixmap(SectionKind section, qreal ratio);

// The essay writing screen, built as `pro4` for Section 1 (Issue) and as `pro7` for Section 2 (Argument):
// the instruction and topic, the essay box with Cut, Paste and Undo, the toolbar, the countdown in the title
// strip with its five-minute blink, the confirmation panels, the autosave, and the results stored when the
// section ends.
class WritingScreen final : public TestScreen
{
    Q_OBJECT

public:
    explicit WritingScreen(SectionKind section);
    ~WritingScreen() override;

    SectionKind section() const { return m_params.section; }
    PanelKind panelKind() const { return m_panelKind; }
    const WritingCountdown &countdown() const { return m_clock; }

    // The clock hidden with Time on the Section 2 directions stays hidden here, but only where Time can show it
    // again: not in the last five minutes, nor in an unlimited section.
    void keepClockHidden();

public slots:
    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();
    void squit_Click();
    void tquit_Click();
    void stime_Click();
    void cut_Click();
    void paste_Click();
    void undo_Click();
    void Image1_Click(); // Return to Where I Was
    void Image2_Click(); // Exit Section confirmed
    void Image3_Click(); // Quit Test confirmed
    void Image4_Click(); // Proceed
    void wordc_Click();
    void wordshow_Click();
    void tin_Change();

private:
    void buildControls();
    void buildPanel();
    void ShowPanel();
    void timeOut();
    // Lays out the topic and its task instruction under it.
    void showTaskInstruction(int topicNo);
    void storeResults(std::int32_t elapsedSeconds, std::int32_t clockSeconds);
    // The section as it stands, to be stored as its results.
    OpenSection openSection() const;
    void saveDraft();
    void stopCountdown();
    QString essayText() const;
    bool manualWordCount() const;
    bool autoWordCount() const;

    const WritingSectionParams &m_params;
    TopicRecord m_topic;
    WritingCountdown m_clock;
    bool m_blinkOn = false;
    bool m_clockWasVisible = false;
    PanelKind m_panelKind = PanelKind::None;

    QLabel *m_timing = nullptr;
    QLabel *m_title = nullptr;
    ImageButton *m_wordshow = nullptr; // the word count, a button that shows its text
    QLabel *m_topicLabel = nullptr;
    QLabel *m_taskLabel = nullptr; // the task instruction, in the formats that give one
    PlainTextBox *m_tin = nullptr;
    BoxWordCount *m_tally = nullptr; // the words in `tin`, kept as it changes
    ImageButton *m_cut = nullptr;
    ImageButton *m_paste = nullptr;
    ImageButton *m_undo = nullptr;
    ImageButton *m_tquit = nullptr;
    ImageButton *m_squit = nullptr;
    ImageButton *m_stime = nullptr;
    ImageButton *m_wordc = nullptr;
    ImageButton *m_help = nullptr;

    DialogPanel *m_panel = nullptr;
    QLabel *m_lab1 = nullptr;
    QWidget *m_lab2 = nullptr;
    QLabel *m_lab3 = nullptr;
    QLabel *m_lab4 = nullptr;
    QLabel *m_lab5 = nullptr; // Section 2 only
    ImageButton *m_image1 = nullptr;
    ImageButton *m_image2 = nullptr;
    ImageButton *m_image3 = nullptr;
    ImageButton *m_image4 = nullptr;

    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;

    // While the section is written: saves the essay when the program is asked to end (logout, shutdown).
    std::unique_ptr<PoliteEndAction> m_saveAtPoliteEnd;
};

} // namespace ixo
