#include "ui/main/settings_saving.h"

#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "ui/message_box.h"

#include <QDir>

#include <cstdio>

namespace ixo {

namespace {

QString notSavedMessage(const QString &error)
{
    return LoadText(TextId::SettingsNotSaved).arg(QDir::toNativeSeparators(SettingsFilePath()), error);
}

} // namespace

void SaveSettingsReporting(QWidget *parent, Durability durability)
{
    const FileResult<void> saved = SaveSettings(durability);
    // When nothing can be kept the candidate was told so at start, once.
    if (!saved.ok() && NothingCanBeKept())
        return;
    if (!saved.ok())
        msg::Show(parent, notSavedMessage(saved.error().reason), QStringLiteral("IXO"), msg::Button::Ok,
                  msg::Icon::Warning);
}

void SaveSettingsAtTheEnd()
{
    if (const FileResult<void> saved = SaveSettings(); !saved.ok()) {
        const QByteArray line =
            "ixoran: " + notSavedMessage(saved.error().reason).replace(u'\n', u' ').toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
}

} // namespace ixo
