/*
 * Builds the window for a road Screen and shows it, either as an ordinary window or, for test
 * screens when TestScreensOnBackdrop holds, centred on the full-screen backdrop. Screen::Over does
 * neither: it ends the test and goes through ShowTestReview, which shows the review at once and
 * refreshes any open Practice History when the finished test's kept future completes.
 */
#include "ui/screens.h"

#include "app/full_screen.h"
#include "ui/main/form1.h"
#include "ui/review/over.h"
#include "ui/review/practice_history.h"
#include "ui/test/backdrop.h"
#include "ui/test/directions_screens.h"
#include "ui/test/pro3.h"
#include "ui/test/writing_screen.h"

#include <QApplication>
#include <QFutureWatcher>

namespace ixo {

QWidget *ShowScreen(Screen screen)
{
    QWidget *window = nullptr;
    switch (screen) {
    case Screen::Form1:
        window = new Form1;
        break;
    case Screen::Pro1:
        window = new pro1;
        break;
    case Screen::Pro2:
        window = new pro2;
        break;
    case Screen::Pro3:
        window = new pro3;
        break;
    case Screen::Pro4:
        window = new WritingScreen(SectionKind::Issue);
        break;
    case Screen::Pro6:
        window = new pro6;
        break;
    case Screen::Pro7:
        window = new WritingScreen(SectionKind::Argument);
        break;
    case Screen::Over:
        // Over returns here, before the backdrop step below, so the Test Review is never put on
        // the backdrop.
        return ShowTestReview(FinishTest());
    }
    const bool testScreen = screen != Screen::Form1;
    if (testScreen && TestScreensOnBackdrop())
        ShowOnBackdrop(window);
    else
        window->show();
    return window;
}

over *ShowTestReview(const FinishedTest &finished)
{
    auto *window = new over(finished);
    window->show();
    // A Practice History left open beside the test lists it once it is on the disk, whether the review is still
    // open then or not.
    auto *listing = new QFutureWatcher<KeptTest>(qApp);
    // The watcher hangs on qApp rather than on the review window, so closing the review cannot
    // delete it before the future finishes; it deletes itself after the refresh.
    QObject::connect(listing, &QFutureWatcher<KeptTest>::finished, listing, [listing] {
        RefreshOpenPracticeHistory();
        listing->deleteLater();
    });
    listing->setFuture(finished.kept);
    return window;
}

} // namespace ixo
