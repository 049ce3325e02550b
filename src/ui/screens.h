#pragma once

#include "app/road.h"

class QWidget;

namespace ixo {

// Creates the window of `screen`, runs its load and shows it without blocking. Returns the window.
QWidget *ShowScreen(Screen screen);

} // namespace ixo
