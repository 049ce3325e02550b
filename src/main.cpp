// Ixoran: practice for the two timed essay tasks of the GRE writing section.
#include "app/clock.h"
#include "app/command_line.h"
#include "app/data_files.h"
#include "app/full_screen.h"
#include "app/history.h"
#include "app/program_folder.h"
#include "app/single_copy.h"
#include "app/test_state.h"
#include "data/code_page.h"
#include "data/file_size_limit.h"
#include "ui/message_box.h"
#include "ui/program_identity.h"
#include "ui/screens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// Test seam for the start-up test on Wayland, where no tool from outside can find the window or send it input:
// prints one line on standard output when the first window appears on the screen, for example
// "shown window=Form1 platform=wayland size=377x258 dpr=2".
class ShownReporter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = event->type() == QEvent::Expose ? qobject_cast<QWindow *>(watched) : nullptr;
        if (!window || !window->isExposed())
            return false;
        QString name;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                name = widget->objectName();
        std::printf("shown window=%s platform=%s size=%dx%d dpr=%g\n", qPrintable(name),
                    qPrintable(QGuiApplication::platformName()), window->width(), window->height(),
                    window->devicePixelRatio());
        std::fflush(stdout);
        QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before the toolkit starts, so that --help and --version answer without a display.
    // An option unknown here may still be one of the toolkit's own (-platform, -style), which the toolkit takes out
    // of the arguments when it starts: such a command line is read again then.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ixo::CommandLineRequest request = ixo::ReadCommandLine(arguments);
    if (request.kind == ixo::CommandLineRequest::Kind::Help || request.kind == ixo::CommandLineRequest::Kind::Version)
        return ixo::AnswerCommandLine(request);

    // Without a display the toolkit would abort with a message of its own; say plainly what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("ixoran: no graphical display (DISPLAY or WAYLAND_DISPLAY) is set; start it in a desktop session.\n",
                   stderr);
        return 1;
    }
    // A write past the file-size limit fails and is reported like any other; it does not end the program.
    ixo::IgnoreFileSizeLimitSignal();
    ixo::ReadLocalTimeZoneOnce();
    QApplication app(argc, argv);
    if (request.kind == ixo::CommandLineRequest::Kind::Error) {
        request = ixo::ReadCommandLine(QCoreApplication::arguments());
        if (request.kind != ixo::CommandLineRequest::Kind::Run)
            return ixo::AnswerCommandLine(request);
    }
    ixo::SetUpProgramIdentity();
    ixo::InstallDisplayRestoreOnExit();
    if (qEnvironmentVariableIsSet("IXO_SAY_WHEN_SHOWN"))
        app.installEventFilter(new ShownReporter(&app));

    // The topic pools come in the data folder beside the program (or in the install's share/ixoran). Without it
    // there is nothing to practise with, and nothing is created in its place.
    const QString data = ixo::InstalledDataFolder();
    if (!QFileInfo(data).isDir()) {
        const QString message = QStringLiteral("The data folder was not found:\n%1\n\nIxoran keeps its topic pools "
                                               "(issue.dat, argue.dat) and its settings there. Put the data folder "
                                               "beside the program, or reinstall the program, and start it again.")
                                    .arg(QDir::toNativeSeparators(data));
        std::fprintf(stderr, "ixoran: %s\n", qPrintable(QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        ixo::msg::Show(nullptr, message, QStringLiteral("IXO"), ixo::msg::Button::Ok, ixo::msg::Icon::Critical);
        return 1;
    }

    // The user's own folders, where the program may not write beside itself; when nothing can be kept anywhere,
    // the main window says so once.
    (void)ixo::PrepareFileHome();

    // One copy at a time: a second start shows the running copy's window and ends.
    ixo::SingleCopy single;
    switch (single.claim(ixo::LockFilePath())) {
    case ixo::SingleCopy::Outcome::OtherShown:
        return 0;
    case ixo::SingleCopy::Outcome::OtherSilent: {
        const QString message = QStringLiteral("Ixoran is already running (process %1) but does not answer. End that "
                                               "copy, then start Ixoran again.")
                                    .arg(single.otherProcess());
        std::fprintf(stderr, "ixoran: %s\n", qPrintable(message));
        ixo::msg::Show(nullptr, message, QStringLiteral("IXO"), ixo::msg::Button::Ok, ixo::msg::Icon::Warning);
        return 1;
    }
    case ixo::SingleCopy::Outcome::First:
    case ixo::SingleCopy::Outcome::NoLock:
        break;
    }
    QObject::connect(&single, &ixo::SingleCopy::showRequested, [] { ixo::BringWindowsToFront(); });

    // What a write cut short by a kill left behind goes before anything is written or listed.
    ixo::RemoveLeftoverWrites();
    ixo::SetPoolCodePage(ixo::CodePageForLocale(QLocale::system()));
    ixo::ShowScreen(ixo::Screen::Form1);
    // The start-up benchmark measures the time to a shown, idle main window: quit as soon as the queue
    // of start-up events is empty, without closing any window.
    if (qEnvironmentVariableIsSet("IXO_QUIT_WHEN_IDLE"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
