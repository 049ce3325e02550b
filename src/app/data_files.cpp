#include "app/data_files.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "app/topic_pools.h"
#include "data/regular_file.h"
#include "data/settings.h"
#include "data/test_format.h"
#include "data/text_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

namespace ixo {

namespace {

CodePage &codePage()
{
    static CodePage page = CodePage::Windows1252;
    return page;
}

// The settings path held something other than a regular file when the data files were last opened.
bool &settingsPathRefused()
{
    static bool refused = false;
    return refused;
}

} // namespace

void SetPoolCodePage(CodePage page)
{
    codePage() = page;
}

QList<DataFileProblem> OpenDataFiles()
{
    QList<DataFileProblem> problems;
    // The candidate's own copy of a pool when there is one, else the pool as installed.
    for (const SectionKind section : {SectionKind::Issue, SectionKind::Argument})
        (void)PoolOf(section).open(PoolFilePath(section), codePage());
    for (const TopicPool *pool : {&IssuePool(), &ArgumentPool()}) {
        if (pool->openError())
            problems.append({DataFileProblem::File::Pool, pool->path(), *pool->openError()});
    }
    // The settings file is created empty when it does not exist yet (never through a link that points
    // nowhere); its record is written at close.
    const QString settings = SettingsFilePath();
    std::optional<FileError> notRegular = NotRegularFile(settings, Links::Follow);
    settingsPathRefused() = notRegular.has_value();
    if (notRegular)
        problems.append({DataFileProblem::File::Settings, settings, std::move(*notRegular)});
    else
        (void)CreateNewFile(QFile::encodeName(settings), O_WRONLY); // closed at once
    return problems;
}

void CloseDataFiles()
{
    CloseTopicPools();
}

QString DataFileProblemsText(const QList<DataFileProblem> &problems)
{
    QStringList texts;
    for (const DataFileProblem &problem : problems)
        texts << LoadText(problem.file == DataFileProblem::File::Settings ? TextId::SettingsFileUnusable
                                                                          : TextId::TopicPoolUnusable)
                     .arg(QDir::toNativeSeparators(problem.path), problem.error.reason);
    return texts.join(QStringLiteral("\n\n"));
}

void LoadSettings()
{
    Settings() = ReadSettingsFile(SettingsFilePath());
    ChosenTestFormat() = ReadTestFormatFile(TestFormatFilePath());
}

std::optional<SettingsNotSaved> SaveSettings(Durability durability)
{
    const QString path = SettingsFilePath();
    if (settingsPathRefused() && NotRegularFile(path, Links::Follow))
        return std::nullopt;
    if (FileResult<void> written = WriteSettingsFile(path, Settings(), durability); !written.ok())
        return SettingsNotSaved{path, written.error()};
    const QString formatPath = TestFormatFilePath();
    if (ChosenTestFormat() == TestFormat::Classic && !QFileInfo::exists(formatPath))
        return std::nullopt;
    if (ReadTestFormatFile(formatPath) == ChosenTestFormat() && QFileInfo(formatPath).isFile())
        return std::nullopt; // as it stands
    if (FileResult<void> written = WriteTestFormatFile(formatPath, ChosenTestFormat()); !written.ok())
        return SettingsNotSaved{formatPath, written.error()};
    return std::nullopt;
}

} // namespace ixo
