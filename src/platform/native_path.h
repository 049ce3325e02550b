#pragma once

#include <QByteArray>
#include <QString>

namespace ixo {

// A path of the file system is a string of bytes; Qt holds paths as text, decoded from UTF-8. A path whose bytes
// are not UTF-8 (a Latin-1 "é" in the name of a folder unpacked from an old archive, a stray byte) does not come
// back from that text: its bytes become U+FFFD, and the text names no file at all.
//
// Returns a path as text that reaches the folder `folder` (bytes): the folder's own path when its bytes survive
// the decoding; otherwise /proc/self/fd/N, through a descriptor of the folder that stays open while the program
// runs, so that every file below it is reached by a path of plain text. Empty when the folder cannot be opened.
QString PathReachingFolder(const QByteArray &folder);

// The folder of the running executable, as bytes (from /proc/self/exe); empty when the system does not say.
QByteArray ExecutableFolder();

} // namespace ixo
