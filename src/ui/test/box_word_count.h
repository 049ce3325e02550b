#pragma once

#include <QObject>

#include <cstdint>

class QTextBlock;
class QTextDocument;

namespace ixo {

// The number of words in an essay box, kept up to date as the candidate writes: a change recounts only the
// paragraphs it touched, so a key costs as little in an essay of 200,000 characters as in one of 200. The number is
// always CountBoxWords of the box's whole text. A paragraph break separates words, so each paragraph (a block of
// the document) is counted on its own, and its count is kept with the block.
class BoxWordCount final : public QObject
{
    Q_OBJECT

public:
    // Counts `document` now and follows its changes; it lives as long as the document.
    explicit BoxWordCount(QTextDocument *document);

    std::int32_t words() const { return m_words; }

    static constexpr std::int32_t NotCounted = -1; // a paragraph whose words are to be counted

private:
    void contentsChange(int position, int removed, int added);
    // Counts every paragraph whose count is not kept, and adds up all of them.
    void addUp();
    static std::int32_t count(const QTextBlock &block);

    QTextDocument *m_document;
    std::int32_t m_words = 0;
    int m_blocks = 0; // the paragraphs the document had at the last count
};

} // namespace ixo
