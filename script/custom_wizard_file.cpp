/*
 * Reads a wizard's INI file and returns the first obstacle it meets, in the order unreadable file,
 * unsupported interface, missing page. The record is reset first and filled as far as the reading
 * gets, so a refused wizard still has its path and, if the INI text was read, its title for a
 * message.
 */
#include "script/custom_wizard_file.h"

#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "script/script_version.h"

#include <QDir>
#include <QFileInfo>

namespace kvscript {

CustomWizardFileStatus readCustomWizardFile(const QString& path, CustomWizardFile& file)
{
    const QFileInfo info(path);
    file = CustomWizardFile{};
    file.path = info.absoluteFilePath();
    kelvora::IniSettings ini{kelvora::File(std::filesystem::path(file.path.toStdString()))};
    if (!info.isFile() || !ini.read())
        return CustomWizardFileStatus::Unreadable;
    ini.beginGroup(customWizardSection);
    file.minVersion = ini.getString("MinKelvoraVersion", "");
    file.minRevision = ini.getString("MinKelvoraRevision", "");
    file.title = QString::fromStdString(ini.getString("Title", "")).trimmed();
    const QString qmlName = QString::fromStdString(ini.getString("QmlFile", "")).trimmed();
    ini.endGroup();
    // A title of blanks only is empty after trimming and is replaced too. For "my.tool.kvw" the
    // replacement is "my.tool".
    if (file.title.isEmpty())
        file.title = info.completeBaseName();
    if (!isSupportedInterface(QString::fromStdString(file.minVersion), QString::fromStdString(file.minRevision)))
        return CustomWizardFileStatus::OldInterface;
    if (qmlName.isEmpty())
        return CustomWizardFileStatus::QmlMissing;
    // Resolved against the wizard file's folder, not the working directory: "pages/main.qml" named
    // in /w/x.kvw becomes /w/pages/main.qml.
    file.qmlPath = QDir::cleanPath(info.absoluteDir().absoluteFilePath(qmlName));
    return QFileInfo(file.qmlPath).isFile() ? CustomWizardFileStatus::Ok : CustomWizardFileStatus::QmlMissing;
}

} // namespace kvscript
