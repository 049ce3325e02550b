/*
 * Turns a failed SaveSettings into one message naming the file and the reason.
 * SaveSettingsReporting shows it in a warning box titled IXO, unless NothingCanBeKept.
 * SaveSettingsAtTheEnd, with no window left to show it, prints it on the standard error.
 */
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

QString notSavedMessage(const SettingsNotSaved &failure)
{
    return LoadText(TextId::SettingsNotSaved).arg(QDir::toNativeSeparators(failure.path), failure.error.reason);
}

} // namespace

void SaveSettingsReporting(QWidget *parent, Durability durability)
{
    const std::optional<SettingsNotSaved> failure = SaveSettings(durability);
    // When nothing can be kept the candidate was told so at start, once.
    if (failure && NothingCanBeKept())
        return;
    if (failure)
        msg::Show(parent, notSavedMessage(*failure), QStringLiteral("IXO"), msg::Button::Ok, msg::Icon::Warning);
}

void SaveSettingsAtTheEnd()
{
    if (const std::optional<SettingsNotSaved> failure = SaveSettings()) {
        // Line breaks become spaces, so the message takes one line after the program's name.
        const QByteArray line = "ixoran: " + notSavedMessage(*failure).replace(u'\n', u' ').toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
}

} // namespace ixo
