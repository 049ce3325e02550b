#pragma once

namespace ixo {

// The windows of the road through a practice test, and the main window it starts from and returns to.
enum class Screen { Form1, Pro1, Pro2, Pro3, Pro4, Pro6, Pro7, Over };

// The first screen after START, from the settings just stored; sets MinutesLeft where that screen expects it.
Screen FirstScreenAfterStart();

} // namespace ixo
