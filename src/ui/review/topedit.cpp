/*
 * Runs the topic editor window. It lists the numbers of one topic pool, Issue or Argument, shows
 * the selected topic's number, sort value and text, writes a changed topic back, and narrows the
 * list to the topics holding a keyword. m_pool chooses the pool that every method reads and writes
 * through Pool(). Each list item keeps the keyword's position from the last search in
 * MatchPositionRole, where 0 means no mark. A write happens only after CheckTopicEdit, the
 * candidate's own copy of the pool and making the pool writable have all succeeded.
 */
#include "ui/review/topedit.h"

#include "app/test_state.h"
#include "data/text_table.h"
#include "rules/topic_editing.h"
#include "ui/fixed_window.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plain_text_box.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace ixo {

namespace {

// Limits what the candidate can type into a box without cutting a longer value set by the program: a
// stored number wider than the box is shown whole and written back unchanged.
class TypingLimit final : public QValidator
{
public:
    TypingLimit(int maxChars, QObject *parent) : QValidator(parent), m_max(maxChars) {}
    // Returning Invalid rather than Intermediate refuses the keystroke outright. For example, with
    // a limit of 2, typing a third digit after "12" is rejected.
    State validate(QString &input, int &) const override { return input.size() <= m_max ? Acceptable : Invalid; }

private:
    int m_max;
};

QString writeFailedText(int number, const QString &reason)
{
    return LoadText(TextId::TopicNotSaved).arg(QString::number(number), reason);
}

} // namespace

topedit::topedit(QWidget *parent) : QWidget(parent, Qt::Window)
{
    SetUpFixedWindow(this, QStringLiteral("topedit"), 6015, 3630, TitleButtons::Minimize);

    m_label1 = look::PlainLabel(this, QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    look::Place(m_label1, 120, 260, 1095, 255);

    m_tnum = new QLineEdit(this);
    m_tnum->setObjectName(QStringLiteral("tnum"));
    m_tnum->setReadOnly(true);
    m_tnum->setValidator(new TypingLimit(3, m_tnum));
    look::Place(m_tnum, 1320, 240, 495, 285);

    m_label2 = look::PlainLabel(this, QStringLiteral("Label2"));
    look::Place(m_label2, 2040, 270, 615, 255);

    m_ifl = new QLineEdit(this);
    m_ifl->setObjectName(QStringLiteral("ifl"));
    // The sort box takes at most two typed characters.
    m_ifl->setValidator(new TypingLimit(2, m_ifl));
    look::Place(m_ifl, 2640, 240, 375, 285);

    m_op1 = new QRadioButton(QStringLiteral("ISSUE"), this);
    m_op1->setObjectName(QStringLiteral("op1"));
    look::Place(m_op1, 3720, 240, 975, 255);
    m_op2 = new QRadioButton(QStringLiteral("ARGUMENT"), this);
    m_op2->setObjectName(QStringLiteral("op2"));
    look::Place(m_op2, 4680, 240, 1335, 255);
    FitCaption(m_op1);
    FitCaption(m_op2);
    // Form_Load opens the Issue pool, so the Issue option starts checked.
    m_op1->setChecked(true);
    // The window filters presses on both options; eventFilter turns them into ShowPool calls.
    m_op1->installEventFilter(this);
    m_op2->installEventFilter(this);

    m_ttm = new PlainTextBox(this);
    m_ttm->setObjectName(QStringLiteral("ttm"));
    m_ttm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ttm->setFont(look::SansFont());
    look::Place(m_ttm, 120, 600, 4575, 2535);

    m_tlist = new QListWidget(this);
    m_tlist->setObjectName(QStringLiteral("tlist"));
    m_tlist->setSelectionMode(QAbstractItemView::SingleSelection);
    look::Place(m_tlist, 4800, 600, 1095, 2985);

    m_modi = new QPushButton(this);
    m_modi->setObjectName(QStringLiteral("modi"));
    look::Place(m_modi, 120, 3200, 1095, 375);
    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("search"));
    look::Place(m_search, 3600, 3200, 1095, 375);

    // A new selection (by mouse or keys) shows its topic; a click on the selected item shows it again,
    // with the keyword marked.
    connect(m_tlist, &QListWidget::itemSelectionChanged, this, &topedit::tlist_Click);
    connect(m_tlist, &QListWidget::itemClicked, this, &topedit::tlist_Click);
    connect(m_modi, &QPushButton::clicked, this, &topedit::modi_Click);
    connect(m_search, &QPushButton::clicked, this, &topedit::search_Click);

    // Form_Load sets the captions and fills the list from the Issue pool before the window is
    // centred.
    Form_Load();
    CentreOnScreen(this);
}

TopicPool &topedit::Pool() const
{
    return PoolOf(m_pool);
}

void topedit::ApplyEditorCaptions()
{
    setWindowTitle(LoadText(TextId::TopicEditorTitle));
    m_label1->setText(LoadText(TextId::TopicNumberLabel));
    m_label2->setText(LoadText(TextId::SortLabel));
    m_modi->setText(LoadText(TextId::Modify));
    m_search->setText(LoadText(TextId::SearchButton));
    for (QWidget *caption : {static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_label2)})
        FitCaption(caption);
}

void topedit::Form_Load()
{
    ApplyEditorCaptions();
    m_pool = SectionKind::Issue;
    FillTopicList();
}

void topedit::FillTopicList()
{
    m_tlist->clear();
    // Every item starts at match position 0, so clicking it shows the topic without marking
    // anything.
    Pool().enumerate([this](int, const TopicRecord &record) {
        auto *item = new QListWidgetItem(QString::number(record.Number), m_tlist);
        item->setData(MatchPositionRole, 0);
    });
}

void topedit::ShowTopicText(const QString &text)
{
    m_ttm->setPlainText(text);
    // The text as stored and the text as the box made of it are kept as the baseline.
    // EditedTopicText hands both to TopicTextToStore along with what the box holds now.
    m_shownText = text;
    m_shownBoxText = m_ttm->document()->toRawText();
}

QString topedit::EditedTopicText() const
{
    return TopicTextToStore(m_ttm->document()->toRawText(), m_shownBoxText, m_shownText);
}

void topedit::ClearBoxes()
{
    m_tnum->clear();
    ShowTopicText({});
    m_ifl->clear();
}

void topedit::ShowPool(SectionKind kind)
{
    m_pool = kind;
    ClearBoxes();
    // Only Issue topics show a sort value (tlist_Click sets it only for Issue), so the sort box
    // and its label are hidden for Argument.
    m_ifl->setVisible(kind == SectionKind::Issue);
    m_label2->setVisible(kind == SectionKind::Issue);
    FillTopicList();
    (kind == SectionKind::Issue ? m_op1 : m_op2)->setChecked(true);
}

void topedit::op1_MouseDown()
{
    ShowPool(SectionKind::Issue);
}

void topedit::op2_MouseDown()
{
    ShowPool(SectionKind::Argument);
}

bool topedit::eventFilter(QObject *watched, QEvent *event)
{
    // A press on an option button, also on the selected one, lists its whole pool; choosing an option
    // from the keyboard only moves the mark.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_op1)
            op1_MouseDown();
        else if (watched == m_op2)
            op2_MouseDown();
    }
    // The event is passed on, so the option still receives the press and checks itself as usual.
    return QWidget::eventFilter(watched, event);
}

void topedit::tlist_Click()
{
    const QList<QListWidgetItem *> selected = m_tlist->selectedItems();
    if (selected.isEmpty())
        return;
    const QListWidgetItem *item = selected.first();
    // The item's text is the record number, so it is read back as the key into the pool.
    const TopicRecord record = Pool().read(item->text().toInt());
    m_tnum->setText(QString::number(record.Number));
    ShowTopicText(record.Text);
    if (m_pool == SectionKind::Issue)
        m_ifl->setText(QString::number(record.Sort));

    // Positions from a search start at 1; 0 means the item was listed without a keyword.
    const int matchPosition = item->data(MatchPositionRole).toInt();
    if (matchPosition > 0 && m_keywordLength > 0) {
        // The last cursor position is characterCount minus one, and both ends are capped there.
        // BoxPosition maps a position in the stored text to one in the box. For example, a match
        // at 5 with a keyword of length 3 selects from BoxPosition(text, 4) to BoxPosition(text,
        // 7).
        const int last = m_ttm->document()->characterCount() - 1;
        const int start = std::min(BoxPosition(record.Text, matchPosition - 1), last);
        const int end = std::min(BoxPosition(record.Text, matchPosition - 1 + m_keywordLength), last);
        QTextCursor cursor(m_ttm->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_ttm->setTextCursor(cursor);
        // The box takes the focus so that the marked keyword is visible.
        m_ttm->setFocus();
    }
}

void topedit::modi_Click()
{
    const QString errorTitle = LoadText(TextId::EditorError);
    const QList<QListWidgetItem *> selected = m_tlist->selectedItems();
    if (selected.isEmpty()) {
        msg::Show(this, LoadText(TextId::SelectTopicFirst), errorTitle);
        return;
    }
    QListWidgetItem *item = selected.first();

    const int recordNumber = item->text().toInt();
    const TopicEditCheck check =
        CheckTopicEdit(m_pool, Pool().codePage(), {recordNumber, m_tnum->text(), m_ifl->text(), EditedTopicText()});
    // This fault gets a message that names the code page and the characters it cannot hold; every
    // other fault shows its own text.
    if (check.fault == TextId::CharactersNotStored) {
        msg::Show(
            this,
            LoadText(TextId::CharactersNotStored).arg(CodePageName(Pool().codePage()), NamedCharacters(check.missing)),
            errorTitle);
        return;
    }
    if (check.fault) {
        msg::Show(this, LoadText(*check.fault), errorTitle);
        return;
    }
    const TopicRecord &record = check.record;
    // In the user's folders the first change goes to the candidate's own copy of the pool.
    if (const FileResult<void> own = EnsureOwnPool(m_pool); Pool().isOpen() && !own.ok()) {
        msg::Show(this, writeFailedText(recordNumber, own.error().reason), errorTitle);
        return;
    }
    if (Pool().isOpen() && !Pool().makeWritable()) {
        msg::Show(this, LoadText(TextId::PoolReadOnly).arg(recordNumber).arg(QDir::toNativeSeparators(Pool().path())),
                  errorTitle);
        return;
    }

    if (const FileResult<void> written = Pool().write(recordNumber, record); !written.ok()) {
        msg::Show(this, writeFailedText(recordNumber, written.error().reason), errorTitle);
        return;
    }
    // After a write the item loses its keyword mark, and the written text becomes the new
    // baseline, so the next Modify compares against what is now stored.
    item->setData(MatchPositionRole, 0);
    m_shownText = record.Text;
    m_shownBoxText = m_ttm->document()->toRawText();
}

void topedit::search_Click()
{
    const auto answer =
        msg::InputBox(this, LoadText(TextId::KeywordPrompt), LoadText(TextId::TopicSearchTitle), QString());
    if (!answer)
        return;
    const QString keyword = SearchKeyword(*answer);
    if (keyword.isEmpty())
        return;

    // The list is cleared only at the first match, so a search with no match leaves the previous
    // list in place.
    bool found = false;
    Pool().enumerate([&](int, const TopicRecord &record) {
        const int position = KeywordPosition(record.Text, keyword);
        if (position == 0)
            return;
        if (!found) {
            m_tlist->clear();
            found = true;
        }
        auto *item = new QListWidgetItem(QString::number(record.Number), m_tlist);
        item->setData(MatchPositionRole, position);
    });

    if (found) {
        // The boxes are emptied because the topic shown before may not be in the new list.
        ClearBoxes();
        m_keywordLength = KeywordLength(keyword);
    } else {
        msg::Show(this, LoadText(TextId::NotFound), LoadText(TextId::TopicSearchTitle));
        // With the length at 0, no later click marks anything, even on items that still hold
        // positions from an earlier search.
        m_keywordLength = 0;
    }
}

} // namespace ixo
