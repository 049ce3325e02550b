/*
 * Converts topics between a UTF-8 text source and TopicRecord lists, and checks a pool file before
 * it is exported. SourceReader passes over the source once. Each "==" header starts a Block that
 * gathers the following lines, and finishBlock checks the finished block and turns it into a
 * record. ParseTopicSource keeps the topics only when no problem was found anywhere.
 * WriteTopicSource writes the same layout back, putting the "==|" mark on any line that would
 * otherwise read as a header or as a separator. SourceExportProblems lists, by record number, what
 * exporting a pool would change or leave out.
 */
#include "data/topic_source.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace ixo {

namespace {

// Whitespace counts as blank, so a line of spaces or tabs is treated like an empty one.
bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// The mark of a text line taken as it is.
const QLatin1String LiteralMark("==|");

bool needsLiteralMark(const QString &line)
{
    // Only these lines would not read back as the same text: a blank line would end the block, and
    // a line starting "==" would start a new one. For example, the text line "==|abc" is written
    // as "==|==|abc", and parsing strips one mark, giving "==|abc" again.
    return isBlank(line) || line.startsWith(QLatin1String("=="));
}

QString headerForm(SectionKind kind)
{
    return kind == SectionKind::Issue ? QStringLiteral("'== N sort S'") : QStringLiteral("'== N'");
}

// The characters the code page lacks, named for a message: "the character 'X' (U+...)" or "the characters ...".
QString namedCharacters(const QList<char32_t> &characters)
{
    // For one character the result reads "the character " and its name; for more, "the characters
    // " and the names separated by commas.
    QStringList names;
    for (const char32_t c : characters)
        names << CharacterName(c);
    return (characters.size() == 1 ? QStringLiteral("the character ") : QStringLiteral("the characters ")) +
           names.join(QStringLiteral(", "));
}

// One topic block as read: its header and the lines after it.
struct Block
{
    // Line number of the header; problems about the whole block are reported here.
    int headerLine = 0;
    // False when the header did not match or broke the numbering, sort or range rules. The block's
    // lines are still gathered, so they are not taken for stray text.
    bool headerValid = false;
    // Becomes false if any line of the block failed to decode, which turns off the code-page and
    // length checks for the block.
    bool validUtf8 = true;
    QString name = QStringLiteral("the topic"); // "topic 12" once the header gives its number
    int number = 0;
    int sort = 0;
    // lines, lineNumbers and literal are parallel lists and always grow and shrink together.
    QStringList lines;
    QList<int> lineNumbers;
    QList<bool> literal; // written with the mark: kept as it is
};

class SourceReader
{
public:
    SourceReader(SectionKind kind, CodePage page) : m_kind(kind), m_page(page) {}

    ParsedTopicSource read(const QByteArray &utf8)
    {
        // A leading UTF-8 byte-order mark is dropped so that it does not hide a header on the
        // first line.
        QByteArray data = utf8;
        if (data.startsWith("\xEF\xBB\xBF"))
            data.remove(0, 3);
        QList<QByteArray> rawLines = data.split('\n');
        // Only one empty piece is dropped. So "a\nb\n" gives two lines, while "a\n\n" keeps its
        // final empty line.
        if (!rawLines.isEmpty() && rawLines.last().isEmpty())
            rawLines.removeLast(); // the newline that ends the last line
        bool strayTextReported = false;
        for (qsizetype i = 0; i < rawLines.size(); ++i) {
            const int lineNumber = static_cast<int>(i) + 1;
            QByteArray raw = rawLines.at(i);
            // Only one trailing CR is removed, so CRLF sources read as LF ones. Any other CR stays
            // in the line and is reported by finishBlock.
            if (raw.endsWith('\r'))
                raw.chop(1);
            // A fresh stateless decoder for each line ties a decoding error to its own line. The
            // decoded line is still used after the error is reported.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString line = decoder.decode(raw);
            const bool validUtf8 = !decoder.hasError();
            if (!validUtf8)
                problem(lineNumber, QStringLiteral("the line is not valid UTF-8"));
            // The mark counts only inside a block. Before the first header, a "==|" line starts a
            // header and is reported as malformed.
            const bool literal = m_block && line.startsWith(LiteralMark);
            // Detection uses the untrimmed line, so " == 1" with a leading space is text, while
            // startBlock matches the trimmed line.
            if (line.startsWith(QLatin1String("==")) && !literal) {
                finishBlock();
                startBlock(lineNumber, line);
            } else if (m_block) {
                m_block->lines << (literal ? line.mid(LiteralMark.size()) : line);
                m_block->lineNumbers << lineNumber;
                m_block->literal << literal;
                m_block->validUtf8 = m_block->validUtf8 && validUtf8;
            } else if (!isBlank(line) && !line.startsWith(u'#') && !strayTextReported) {
                problem(lineNumber, QStringLiteral("text before the first topic header"));
                strayTextReported = true;
            }
        }
        finishBlock();
        // m_nextNumber moves on for every header, malformed ones included. This message therefore
        // appears only when no header was seen and nothing else was reported.
        if (m_nextNumber == 1 && m_out.problems.isEmpty())
            problem(0, QStringLiteral("the source holds no topics"));
        std::stable_sort(m_out.problems.begin(), m_out.problems.end(),
                         [](const SourceProblem &a, const SourceProblem &b) { return a.line < b.line; });
        return std::move(m_out);
    }

private:
    void problem(int line, const QString &message) { m_out.problems.append({line, message}); }

    void startBlock(int lineNumber, const QString &line)
    {
        // At most nine digits, so toInt cannot overflow an int. Anything more or less than "== N"
        // or "== N sort S" is malformed.
        static const QRegularExpression header(QStringLiteral("^== ([0-9]{1,9})(?: sort (-?[0-9]{1,9}))?$"));
        m_block = Block{};
        m_block->headerLine = lineNumber;
        // The expected number advances before the match, so a malformed header still takes up one
        // number in the sequence.
        const int expected = m_nextNumber++;
        const QRegularExpressionMatch match = header.match(line.trimmed());
        if (!match.hasMatch()) {
            problem(lineNumber,
                    QStringLiteral("malformed header '%1'; a header reads %2").arg(line, headerForm(m_kind)));
            return;
        }
        const int number = match.captured(1).toInt();
        m_block->name = QStringLiteral("topic %1").arg(number);
        const bool hasSort = match.hasCaptured(2);
        bool valid = true;
        if (number != expected) {
            problem(lineNumber,
                    QStringLiteral("topic number %1 where %2 was expected; numbers run 1, 2, 3 ... in order")
                        .arg(number)
                        .arg(expected));
            // With headers 1, 2, 4, 5, header 4 is reported because 3 was expected. Counting then
            // goes on from 5, so header 5 passes.
            m_nextNumber = number + 1; // count on from here, so one slip is reported once
            valid = false;
        } else if (number > std::numeric_limits<std::int16_t>::max()) {
            problem(lineNumber,
                    QStringLiteral("topic number %1 is past the last record number a pool can hold").arg(number));
            valid = false;
        }
        if (m_kind == SectionKind::Issue && !hasSort) {
            problem(
                lineNumber,
                QStringLiteral("topic %1 has no sort; an Issue header reads %2").arg(number).arg(headerForm(m_kind)));
            valid = false;
        } else if (m_kind == SectionKind::Argument && hasSort) {
            problem(
                lineNumber,
                QStringLiteral("topic %1 has a sort; an Argument header reads %2").arg(number).arg(headerForm(m_kind)));
            valid = false;
        } else if (hasSort) {
            const int sort = match.captured(2).toInt();
            if (sort < MinSort || sort > MaxSort) {
                problem(lineNumber, QStringLiteral("topic %1 has sort %2, outside %3..%4")
                                        .arg(number)
                                        .arg(sort)
                                        .arg(MinSort)
                                        .arg(MaxSort));
                valid = false;
            }
            // The sort is stored even when out of range, but the block is then invalid and yields
            // no record.
            m_block->sort = sort;
        }
        m_block->number = number;
        m_block->headerValid = valid;
    }

    void finishBlock()
    {
        if (!m_block)
            return;
        Block block = std::move(*m_block);
        m_block.reset();
        // Trailing blank lines are trimmed unless they carry the mark, so the blank lines that
        // separate topics do not become text.
        while (!block.lines.isEmpty() && !block.literal.last() && isBlank(block.lines.last())) {
            block.lines.removeLast();
            block.lineNumbers.removeLast();
            block.literal.removeLast();
        }
        const int at = block.headerLine;
        const QString &name = block.name;
        bool valid = block.headerValid;
        if (block.lines.isEmpty()) {
            problem(at, QStringLiteral("%1 has no text").arg(name));
            valid = false;
        }
        // Only the first unmarked blank line inside a block is reported.
        for (qsizetype i = 0; i < block.lines.size(); ++i) {
            if (!block.literal.at(i) && isBlank(block.lines.at(i))) {
                problem(at, QStringLiteral("%1 has a blank line inside it (line %2); a topic is one block of lines, "
                                           "and a blank line of its text is written \"==|\"")
                                .arg(name)
                                .arg(block.lineNumbers.at(i)));
                valid = false;
                break;
            }
        }
        for (qsizetype i = 0; i < block.lines.size(); ++i) {
            // A CR can remain here only when a line ended with more than one CR, or held one in
            // its middle.
            if (block.lines.at(i).contains(u'\r')) {
                problem(
                    at,
                    QStringLiteral("%1 has a carriage return inside line %2").arg(name).arg(block.lineNumbers.at(i)));
                valid = false;
                break;
            }
        }
        // Stored text uses CR LF between lines, which is the separator WriteTopicSource splits on.
        const QString text = block.lines.join(QStringLiteral("\r\n"));
        // A line that is not UTF-8 has been reported; its stand-in characters say nothing about the code page.
        // Each line holding characters the code page lacks is named by its own number, with those characters.
        bool lacking = false;
        // Each line is checked separately, so one block can report several lines, each with its
        // own characters.
        for (qsizetype i = 0; block.validUtf8 && i < block.lines.size(); ++i) {
            const QList<char32_t> missing = MissingCharacters(block.lines.at(i), m_page);
            if (missing.isEmpty())
                continue;
            problem(
                block.lineNumbers.at(i),
                QStringLiteral("%1 has %2, which %3 lacks").arg(name, namedCharacters(missing), CodePageName(m_page)));
            lacking = true;
        }
        if (!block.validUtf8 || lacking) {
            valid = false;
        } else {
            // The length is measured only once the text is known to encode. It counts bytes in the
            // code page, not characters.
            const qsizetype bytes = EncodeText(text, m_page).size();
            if (bytes > MaxTextBytes(m_kind)) {
                problem(at, QStringLiteral("%1 is %2 bytes long in %3, over the limit of %4")
                                .arg(name)
                                .arg(bytes)
                                .arg(CodePageName(m_page))
                                .arg(MaxTextBytes(m_kind)));
                valid = false;
            }
        }
        if (valid) {
            TopicRecord record;
            record.Number = static_cast<std::int16_t>(block.number);
            record.Text = text;
            // Argument records always get sort 0; their headers carry none.
            record.Sort = static_cast<std::int16_t>(m_kind == SectionKind::Issue ? block.sort : 0);
            record.InUse = RecordInUse;
            m_out.topics.append(record);
        }
    }

    SectionKind m_kind;
    CodePage m_page;
    ParsedTopicSource m_out;
    std::optional<Block> m_block;
    int m_nextNumber = 1;
};

} // namespace

ParsedTopicSource ParseTopicSource(SectionKind kind, const QByteArray &utf8, CodePage page)
{
    ParsedTopicSource parsed = SourceReader(kind, page).read(utf8);
    // All or nothing: one problem anywhere empties the topic list, so a caller never receives part
    // of a source.
    if (!parsed.problems.isEmpty())
        parsed.topics.clear();
    return parsed;
}

QByteArray WriteTopicSource(SectionKind kind, const QList<TopicRecord> &topics)
{
    QString out;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const TopicRecord &topic = topics.at(i);
        if (i > 0)
            out += u'\n';
        // Headers are numbered by position in the list, not from topic.Number, so the output
        // always counts 1, 2, 3 in order.
        out += QStringLiteral("== %1").arg(i + 1);
        if (kind == SectionKind::Issue)
            out += QStringLiteral(" sort %1").arg(topic.Sort);
        out += u'\n';
        // An empty text splits into one empty line, which is blank and so is written as a lone
        // "==|".
        for (const QString &line : topic.Text.split(QStringLiteral("\r\n"))) {
            if (needsLiteralMark(line))
                out += LiteralMark;
            out += line;
            out += u'\n';
        }
    }
    return out.toUtf8();
}

std::optional<QString> SourceTextProblem(const QString &text)
{
    // Once CR LF pairs are removed, any CR or LF left over would not come back as the same text
    // after the text is split on CR LF and parsed again. For example, "a\nb" is flagged.
    const QString withoutCrLf = QString(text).remove(QStringLiteral("\r\n"));
    if (withoutCrLf.contains(u'\r') || withoutCrLf.contains(u'\n'))
        return QStringLiteral("its text has a line break other than CR LF");
    return std::nullopt;
}

QList<PoolProblem> SourceExportProblems(QIODevice &device, SectionKind kind, CodePage page)
{
    QList<PoolProblem> problems;
    const QList<TopicRecord> topics = ReadPoolTopics(device, kind, page);
    const qint64 size = device.size();
    const int length = RecordLength(kind);
    if (topics.isEmpty()) {
        // With no topics, the problem is put on record 1. It names either an empty file or the
        // InUse value that stopped the listing.
        problems.append({1, size == 0 ? QStringLiteral("the file is empty: the pool holds no topics")
                                      : QStringLiteral("the record is not in use (InUse is %1, not -1), so the pool "
                                                       "lists no topics")
                                            .arg(ReadRecord(device, kind, 1, page).InUse)});
    }
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const TopicRecord &topic = topics.at(i);
        if (topic.Number != n)
            problems.append({n, QStringLiteral("Number is %1; the source numbers it %2").arg(topic.Number).arg(n)});
        // The length is within the record here, or InUse would have read as 0.
        const QByteArray record = ReadRecordBytes(device, kind, n).leftJustified(length, '\0');
        const int textBytes = qFromLittleEndian<std::uint16_t>(record.constData() + 2);
        if (!CanDecode(record.mid(4, textBytes), page))
            problems.append({n, QStringLiteral("its text has bytes that %1 does not define; they are exported as '?'")
                                    .arg(CodePageName(page))});
        if (kind == SectionKind::Issue && (topic.Sort < MinSort || topic.Sort > MaxSort))
            problems.append({n, QStringLiteral("sort %1 is outside %2..%3").arg(topic.Sort).arg(MinSort).arg(MaxSort)});
        if (const auto why = SourceTextProblem(topic.Text))
            problems.append({n, *why});
    }
    // The records from the first one not in use on: all zeros, or data that the export leaves out.
    const qint64 whole = size / length;
    // The record just after the last topic is the one not in use that ended the listing, so the
    // scan starts one past it. With no topics, record 1 was already reported above, so the scan
    // starts at 2.
    for (qint64 n = topics.size() + (topics.isEmpty() ? 2 : 1); n <= whole; ++n) {
        const QByteArray record = ReadRecordBytes(device, kind, static_cast<int>(n));
        // Only the first record that holds data is reported, since the export leaves out that
        // record and every later one.
        if (record.count('\0') != record.size()) {
            problems.append({static_cast<int>(n), QStringLiteral("the record holds data, but the listing stops "
                                                                 "before it at the first record not in use; the "
                                                                 "export leaves it and every later record out")});
            break;
        }
    }
    // For example, with records of 100 bytes and a file of 250 bytes, whole is 2 and rest is 50.
    // Record 3 is then reported as ending 50 bytes into its 100.
    if (const qint64 rest = size - whole * length; rest > 0)
        problems.append(
            {static_cast<int>(whole) + 1,
             QStringLiteral("cut short: the file ends %1 bytes into this record of %2").arg(rest).arg(length)});
    return problems;
}

} // namespace ixo
