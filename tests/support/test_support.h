#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class QWidget;

namespace ixo {
class WritingScreen;
}

namespace ixo::testing {

// A program folder of its own for one test: data/ with the files given, review/, and the program's
// globals reset. Message boxes are answered without showing (see ui/message_box.h). Every test seam (clock,
// random draws, display, browser, file calls, message answers) is reset when the fixture is made and again when
// it goes, so that a test that fails halfway leaves nothing in place for the next.
class ProgramFolderFixture
{
public:
    ProgramFolderFixture();
    ~ProgramFolderFixture();

    QString path() const { return m_dir.path(); }
    QString dataPath(const QString &name) const;
    QString reviewPath(const QString &name) const;
    void writeDataFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;

private:
    QTemporaryDir m_dir;
};

// Closes every top-level window left by a test and lets deferred deletes run.
void CloseAllWindows();

// Opens the Issue writing screen on topic `topicNo` with `minutes` left of its section and `essay` in the box,
// its one-second clock stopped: a driver ticks it itself, or keeps it still.
WritingScreen *OpenIssueWritingScreen(int topicNo, int minutes, const QString &essay);

// Runs the event loop until the Test Review `review` (an over) has the outcome of keeping its test in the
// practice history and has shown it; false when that takes more than a few seconds.
bool WaitUntilKeptShown(QWidget *review);

} // namespace ixo::testing
