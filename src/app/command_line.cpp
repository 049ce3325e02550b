/*
 * Turns the program's arguments into one request (run, help, version or error) and prints that
 * request's text with a matching exit status. ReadCommandLine sets up a parser that knows only the
 * help and version options and builds the text to print; helpText swaps the parser's usage line
 * for its own and adds the file locations from filesText. AnswerCommandLine takes what
 * ReadCommandLine returned; a Run request has empty text, so it prints nothing and returns 0.
 */
#include "app/command_line.h"

#include "app/program_folder.h"
#include "app/version.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace ixo {

namespace {

const QString Program = QStringLiteral("ixoran");

// Where the program keeps its files for the user who asks (app/program_folder.h).
QString filesText()
{
    const auto native = [](const QString &path) { return QDir::toNativeSeparators(path); };
    QString pools = native(InstalledDataFolder());
    // The candidate's own pool folder is named only when the program keeps files in user folders.
    if (CurrentFileHome() == FileHome::UserFolders)
        pools += QStringLiteral("\n    (topics you change: %1)").arg(native(DataFolder()));
    return QStringLiteral("\nWhere it keeps its files for you:\n  settings: %1\n  autosaves, saved reports, practice "
                          "history: %2\n  topic pools: %3\n")
        .arg(native(SettingsFilePath()), native(ReviewFolder()), pools);
}

// The parser's help, with a usage line that names the program as it is typed, wherever it was started from.
QString helpText(const QCommandLineParser &parser)
{
    QString options = parser.helpText();
    // Drops the parser's first line, its usage line, which names the program however it was
    // started; with no line break, indexOf gives -1, so 0 characters are removed.
    options.remove(0, options.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: %1 [options]\n").arg(Program) + options +
           QStringLiteral("\nThe Qt toolkit's own options are taken as well,\nfor example -platform wayland or -style "
                          "fusion.\n") +
           filesText();
}

} // namespace

CommandLineRequest ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words are whole options ("-style"), as in the toolkit's own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Ixoran: practice for the two timed essay tasks of the GRE writing section,\non screens like "
                       "those of the computer-based test. Started without an option,\nit opens its main window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version of Ixoran."));
    parser.addOption(help);
    parser.addOption(version);

    QString error;
    // A parse error wins over a stray argument; with several stray arguments only the first is
    // named.
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1': Ixoran opens no file and takes no argument.")
                    .arg(parser.positionalArguments().constFirst());
    if (!error.isEmpty())
        return {CommandLineRequest::Kind::Error,
                QStringLiteral("%1: %2\nTry '%1 --help' for the options it takes.\n").arg(Program, error)};
    // Help is checked before version, so "-h -v" prints the help.
    if (parser.isSet(help))
        return {CommandLineRequest::Kind::Help, helpText(parser)};
    if (parser.isSet(version))
        return {CommandLineRequest::Kind::Version, QStringLiteral("Ixoran %1\n").arg(QLatin1String(ProgramVersion))};
    return {};
}

int AnswerCommandLine(const CommandLineRequest &request)
{
    const bool error = request.kind == CommandLineRequest::Kind::Error;
    std::FILE *stream = error ? stderr : stdout;
    std::fputs(request.text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    // An error exits with 2; help and version, like a plain run, exit with 0.
    return error ? 2 : 0;
}

} // namespace ixo
