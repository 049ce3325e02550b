#pragma once

#include "data/section_kind.h"
#include "rules/section_clock.h"
#include "rules/start_entries.h"

#include <optional>

namespace ixo {

// The windows of the road through a practice test, and the main window it starts from and returns to. The road
// comes to the Test Review (Over) through the end of the test (FinishTest, app/test_review.h).
enum class Screen { Form1, Pro1, Pro2, Pro3, Pro4, Pro6, Pro7, Over };

// The first screen after START, from the settings just stored and the chosen test format; starts the clock of the
// section that screen counts down.
Screen FirstScreenAfterStart();

// The screen after the Issue directions: the choice between two topics in the Classic test; in the other formats
// the writing screen with the one topic, drawn at random here when none was given by number.
Screen ScreenAfterIssueDirections();

// What START came to.
struct StartOutcome
{
    // START stopped at a check: the message to show and the box to put the focus in. Nothing is opened.
    std::optional<StartFault> fault;
    // Full Screen was asked for, but the display has no 640 by 480 mode: the setting is off again, and the test
    // runs in the current mode after the message that says so (TextId::FullScreenFailed).
    bool fullScreenUnavailable = false;
    Screen firstScreen = Screen::Form1; // the screen to open when START went through
};

// START: checks the entries and stores them in the settings and the test state as the checks go
// (CheckStartEntries); when they pass, stores the options, switches to Full Screen when asked, clears the results
// of an earlier test and starts the first section's clock.
StartOutcome StartPracticeTest(const StartEntries &entries);

// Starts the clock of `section` from its time limit in the settings: MinutesLeft and SecondsLeft of the test
// state, which the next timed screen takes over, and starts the samples of its pace. Returns the clock.
SectionClock StartSectionClock(SectionKind section);

} // namespace ixo
