#pragma once
// The Preferences command of the command controller: one run of the preferences dialog over
// the live preferences, with the shell through which applying reaches the window, the language
// and the application context.

#include <QObject>

namespace kelvora {

class ICommandHost;
class IPreferencesHost;
class ProjectFileCommands;

class PreferencesCommands : public QObject {
    Q_OBJECT

public:
    PreferencesCommands(ICommandHost& host, IPreferencesHost& window, ProjectFileCommands& projectFiles);
    PreferencesCommands(const PreferencesCommands&) = delete;
    PreferencesCommands& operator=(const PreferencesCommands&) = delete;

public slots:
    // Runs the dialog; the window's actions follow what was applied.
    void showPreferences();

private:
    ICommandHost& m_host;
    IPreferencesHost& m_window;
    ProjectFileCommands& m_projectFiles;
};

} // namespace kelvora
