#include "ui/main/settings_saving.h"

#include "app/data_files.h"
#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/text_table.h"
#include "ui/message_box.h"

#include <QDir>

namespace ixo {

void SaveSettingsReporting(QWidget *parent)
{
    if (const auto error = SaveSettings())
        msg::Show(parent, LoadText(TextId::SettingsNotSaved).arg(QDir::toNativeSeparators(SettingsFilePath()), *error),
                  QStringLiteral("IXO"), msg::Button::Ok, msg::Icon::Warning);
}

} // namespace ixo
