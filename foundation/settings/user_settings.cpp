/*
 * Opens Qt settings stores already placed inside a version group and, if one is named, a group
 * below it. Constructors enter the groups and destructors leave them again, with m_group recording
 * whether there was a second one to leave.
 */
#include "foundation/settings/user_settings.h"

#include "foundation/core/product_version.h"

namespace kelvora {

namespace {

QString versionGroup(const std::string& version)
{
    return version.empty() ? currentSettingsVersionGroup() : QString::fromStdString(version);
}

QString org()
{
    return QString::fromStdString(organizationName());
}

QString app()
{
    return QString::fromStdString(productName());
}

} // namespace

QString currentSettingsVersionGroup()
{
    return QString::fromStdString(ProductVersion::current().toString());
}

UserSettings::UserSettings(const QString& group, const std::string& version)
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, org(), app()), m_group(group)
{
    // The version group goes first, so a key ends up as "8.1/Special/key" and releases stay apart.
    beginGroup(versionGroup(version));
    if (!m_group.isEmpty())
        beginGroup(m_group);
}

UserSettings::~UserSettings()
{
    // A path such as "Settings/Layout" was entered by a single beginGroup, so a single endGroup
    // leaves it.
    if (!m_group.isEmpty())
        endGroup();
    endGroup();
}

DebugSettings::DebugSettings() : QSettings(QSettings::NativeFormat, QSettings::UserScope, org(), app())
{
    beginGroup(currentSettingsVersionGroup());
    beginGroup("Debug");
}

DebugSettings::~DebugSettings()
{
    endGroup();
    endGroup();
}

// Linux has no registry views: the machine-wide store is Qt's native format in system scope.
SystemSettings::SystemSettings(const QString& group, const std::string& version)
    : QSettings(QSettings::NativeFormat, QSettings::SystemScope, org(), app()), m_group(group)
{
    beginGroup(versionGroup(version));
    if (!m_group.isEmpty())
        beginGroup(m_group);
}

SystemSettings::~SystemSettings()
{
    if (!m_group.isEmpty())
        endGroup();
    endGroup();
}

} // namespace kelvora
