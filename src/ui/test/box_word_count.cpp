#include "ui/test/box_word_count.h"

#include "rules/word_count.h"

#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>

namespace ixo {

namespace {

// The words of one paragraph, kept with its block. The block's user state is the text box's own (PlainTextBox
// marks the paragraphs that hold a long run there), so the count is kept in the block's user data instead.
class ParagraphWords final : public QTextBlockUserData
{
public:
    std::int32_t words = BoxWordCount::NotCounted;
};

ParagraphWords *wordsOf(QTextBlock &block)
{
    auto *words = static_cast<ParagraphWords *>(block.userData());
    if (!words) {
        words = new ParagraphWords; // owned by the block from here on
        block.setUserData(words);
    }
    return words;
}

} // namespace

BoxWordCount::BoxWordCount(QTextDocument *document) : QObject(document), m_document(document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        wordsOf(block)->words = NotCounted;
    addUp();
    connect(document, &QTextDocument::contentsChange, this, &BoxWordCount::contentsChange);
}

std::int32_t BoxWordCount::count(const QTextBlock &block)
{
    // A paragraph holds no paragraph break, but may hold line separators (Shift+Enter).
    return CountBoxWords(block.text());
}

void BoxWordCount::contentsChange(int position, int, int added)
{
    // The changed text lies between `position` and `position + added` as the document is now.
    QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + added);
    if (!last.isValid())
        last = m_document->lastBlock();
    if (!first.isValid())
        return addUp();
    if (first == last && m_document->blockCount() == m_blocks && wordsOf(first)->words >= 0) {
        // Within one paragraph, and no paragraph came or went: the common key.
        ParagraphWords *kept = wordsOf(first);
        const std::int32_t now = count(first);
        m_words += now - kept->words;
        kept->words = now;
        return;
    }
    // Paragraphs were split, joined, added or removed: the touched ones are counted anew, the others keep
    // their counts.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        wordsOf(block)->words = NotCounted;
        if (block == last)
            break;
    }
    addUp();
}

void BoxWordCount::addUp()
{
    m_words = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        ParagraphWords *kept = wordsOf(block);
        if (kept->words < 0)
            kept->words = count(block);
        m_words += kept->words;
    }
    m_blocks = m_document->blockCount();
}

} // namespace ixo
