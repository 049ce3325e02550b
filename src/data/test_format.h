#pragma once

#include "data/file_error.h"

#include <QByteArray>
#include <QString>

namespace ixo {

// The form of the writing section that a practice test imitates. Classic is the section as it was before August
// 2011 (a choice of two Issue topics in 45 minutes, then the Argument task); From2011 the section from August 2011
// to September 2023 (one Issue topic in 30 minutes, then the Argument task); Today the section since September 2023
// (one Issue topic in 30 minutes, nothing else).
enum class TestFormat { Classic, From2011, Today };

// The format file: the chosen format as one line of text beside the settings file, which keeps its 30 bytes as
// they are. A missing file, an empty one or anything but a known word reads as Classic, so that every settings
// folder written before the formats existed reads as it always did.
QByteArray TestFormatFileBytes(TestFormat format);
TestFormat TestFormatFromBytes(const QByteArray &bytes);

// Reads the format file at `path`; Classic when it is missing, unreadable or not a regular file.
TestFormat ReadTestFormatFile(const QString &path);
// Replaces the format file at `path` atomically. Anything but a regular file at `path` is left alone.
FileResult<void> WriteTestFormatFile(const QString &path, TestFormat format);

} // namespace ixo
