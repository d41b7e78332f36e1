#pragma once
// Qt settings objects opened on a fixed group of the user or machine-wide store, below the
// version group of the running release. Made on the stack around a few reads or writes.

#include <QSettings>
#include <QString>

#include <string>

namespace kelvora {

// The version group used when none is given: the running release, "8.1".
QString currentSettingsVersionGroup();

class UserSettings : public QSettings {
public:
    explicit UserSettings(const QString& group = QString(), const std::string& version = std::string());
    ~UserSettings() override;

private:
    QString m_group;
};

class UserSpecialSettings : public UserSettings {
public:
    UserSpecialSettings() : UserSettings("Special") {}
};

class UserInitSettings : public UserSettings {
public:
    UserInitSettings() : UserSettings("UserInitSettings") {}
};

class UserCustomSettings : public UserSettings {
public:
    UserCustomSettings() : UserSettings("Custom") {}
};

class UserDefaults : public UserSettings {
public:
    UserDefaults() : UserSettings("Defaults") {}
};

class UserPreferences : public UserSettings {
public:
    UserPreferences() : UserSettings("Preferences") {}
};

class UserLayoutSettings : public UserSettings {
public:
    UserLayoutSettings() : UserSettings("Settings/Layout") {}
};

class UserWindowStateSettings : public UserSettings {
public:
    UserWindowStateSettings() : UserSettings("Settings/Layout/WindowStates") {}
};

class DebugSettings : public QSettings {
public:
    DebugSettings();
    ~DebugSettings() override;
};

class SystemSettings : public QSettings {
public:
    explicit SystemSettings(const QString& group = QString(), const std::string& version = std::string());
    ~SystemSettings() override;

private:
    QString m_group;
};

class SystemInitSettings : public SystemSettings {
public:
    explicit SystemInitSettings(const std::string& version = std::string())
        : SystemSettings("SystemInitSettings", version)
    {
    }
};

} // namespace kelvora
