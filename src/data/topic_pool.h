#pragma once

#include "data/code_page.h"
#include "data/file_descriptor.h"
#include "data/file_error.h"
#include "data/pool_format.h"

#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace ixo {

// One pool file of the program, kept open while the program runs; record n holds topic n.
class TopicPool final
{
public:
    explicit TopicPool(SectionKind kind) : m_kind(kind) {}
    Q_DISABLE_COPY_MOVE(TopicPool)

    // Opens the file for reading and writing, or for reading only when it can be read but not written; a
    // missing file is created empty. Anything but a regular file at `path` (a folder, a named pipe, a device) is
    // not opened. A pool that could not be opened says why, here and in openError(), and reads as empty records.
    FileResult<void> open(const QString &path, CodePage page);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    // Why the last open failed; nothing while the pool is open or was never opened.
    const std::optional<FileError> &openError() const { return m_error; }
    SectionKind kind() const { return m_kind; }
    CodePage codePage() const { return m_page; }
    QString path() const { return m_path; }

    // Whether the pool is open for writing. A pool opened for reading only is opened again for writing when
    // its file can be written by now (its permissions were changed while the program ran).
    bool makeWritable();

    // Record n (n >= 1); bytes beyond the end of the file read as zero, so a record past the end is empty
    // with InUse 0. A closed pool reads as empty records.
    TopicRecord read(int n);

    // Writes record n whole and flushes it; a failed write leaves the old record as it was.
    FileResult<void> write(int n, const TopicRecord &record);

    // Calls `visit` with records 1, 2, 3 ... up to the first whose InUse is not -1.
    void enumerate(const std::function<void(int n, const TopicRecord &)> &visit);

private:
    FileResult<void> attach(FileDescriptor fd, bool readOnly);

    SectionKind m_kind;
    CodePage m_page = CodePage::Windows1252;
    QString m_path;
    std::optional<FileError> m_error;
    bool m_readOnly = false;
    FileDescriptor m_fd;
    QFile m_file; // over m_fd, which closes it
};

} // namespace ixo
