#pragma once

#include <QObject>
#include <QString>

namespace zorv {

class Event;
class Zorv;

// From the shell's init to its first screen: makes and starts the document
// store under the busy overlay, loads the resource tables when the store
// reports start-up complete, routes by the start-up type and follows the
// server's reachability.
class StartUpFlow : public QObject {
    Q_OBJECT
public:
    inline static const QString SO_LOGIN_STATUS = QStringLiteral("ZorvLoginStatus");
    inline static const QString KEY_SKIP = QStringLiteral("skip");

    explicit StartUpFlow(Zorv& shell);
    ~StartUpFlow() override;

    // The store side of init: the overlay "Loading..", the secrets of the
    // run read, then package files, working folder and initApplication.
    void start();
    // A start-up report ("applicationInitComplete" {type}).
    void report(const QString& type);
    bool reportTakenUp() const { return m_taken; }

    // The user chose Skip on an earlier start.
    static bool skipRemembered();
    // The working folder under the storage folder.
    static QString workingFolder();

private:
    void startChain();
    void onInitComplete(Event& e);
    void onNetStatus(Event& e);
    void onLaunchFileWaiting(Event& e);

    Zorv& m_shell;
    bool m_taken = false;
    bool m_wasOnline = false;
    bool m_toldOffline = false;
};

} // namespace zorv
