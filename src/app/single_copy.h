#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace ixo {

// One copy of the program at a time for each home of its files (app/program_folder.h): one for each user of an
// installed program, one for each program folder. Two copies would write the same autosaves, and the second
// start of a launcher clicked twice is better answered by the window already open.
//
// The first copy holds a lock file (QLockFile, which a later start takes over when the copy that made it is gone,
// killed or crashed) and listens on a local socket of the user's own beside it. A second start finds
// the lock held, asks the first copy through the socket to show its window, and ends.
class SingleCopy final : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        First,       // this is the one copy: the lock is held and other starts are listened for
        OtherShown,  // another copy runs and has shown its window: this one ends
        OtherSilent, // another copy holds the lock but does not answer: this one ends with a message
        NoLock,      // the lock cannot be made (nothing can be kept): this copy runs on its own
    };

    explicit SingleCopy(QObject *parent = nullptr);
    ~SingleCopy() override;

    // Takes the lock at `lockPath`, or asks the copy that holds it to show itself.
    Outcome claim(const QString &lockPath);

    // The process that holds the lock, when another does (for the message of OtherSilent).
    qint64 otherProcess() const { return m_otherProcess; }

    // The local socket of the copy that holds `lockPath`: beside it, named after it.
    static QString SocketPath(const QString &lockPath);

signals:
    // Another start asked this copy to show its window.
    void showRequested();

private:
    bool tryLock();
    bool listen();
    bool askOtherToShow();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QString m_socket;
    qint64 m_otherProcess = 0;
};

} // namespace ixo
