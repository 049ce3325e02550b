#pragma once

#include "app/road.h"

class QWidget;

namespace ixo {

struct FinishedTest;
class over;

// Creates the window of `screen`, runs its load and shows it without blocking. Returns the window. Screen::Over
// ends the test first (FinishTest, with no section open) and shows its Test Review.
QWidget *ShowScreen(Screen screen);

// Shows the Test Review of a finished test (FinishTest) without blocking. Returns the window.
over *ShowTestReview(const FinishedTest &finished);

} // namespace ixo
