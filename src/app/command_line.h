#pragma once

#include <QString>
#include <QStringList>

namespace ixo {

// What the program's command line asks for. The program needs no option: without one it opens its main window.
struct CommandLineRequest
{
    enum class Kind { Run, Help, Version, Error };
    Kind kind = Kind::Run;
    QString text; // the help, the version line or the error, ready to print
};

// Reads the command line, `arguments` beginning with the program's own name as in QCoreApplication::arguments().
// Anything but -h/--help and -v/--version is an error, an argument that is no option too: the program opens no
// file given to it.
CommandLineRequest ReadCommandLine(const QStringList &arguments);

// Prints what a request has to say, the help and the version on standard output and an error on standard error,
// and returns the exit status: 0 after the help or the version, 2 after an error, as command-line tools do.
int AnswerCommandLine(const CommandLineRequest &request);

} // namespace ixo
