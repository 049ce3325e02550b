#pragma once

#include "data/atomic_file.h"

class QWidget;

namespace ixo {

// Writes the settings record to the settings file. A failed write is reported in one message, in the current
// language, naming the file and the reason (the same from every place that writes the settings); the program
// goes on with the settings it has in memory.
void SaveSettingsReporting(QWidget *parent, Durability durability = Durability::Synced);

// The same write when the program is asked to end (a logout, a lost session): no window can show a message any
// more, so a failed write is reported on the standard error, in the same words.
void SaveSettingsAtTheEnd();

} // namespace ixo
