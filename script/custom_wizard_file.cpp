#include "script/custom_wizard_file.h"

#include "foundation/core/file.h"
#include "foundation/core/product_version.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/numtext.h"

#include <QDir>
#include <QFileInfo>

namespace kvscript {

namespace {

// "8.1", "12.10": two unsigned numbers around one point.
bool parseVersion(const std::string& text, int& major, int& minor)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || point + 1 == text.size())
        return false;
    const std::string_view view(text);
    const std::string_view majorText = view.substr(0, point);
    const std::string_view minorText = view.substr(point + 1);
    const auto digitsOnly = [](std::string_view s) { return s.find_first_not_of("0123456789") == s.npos; };
    return digitsOnly(majorText) && digitsOnly(minorText) && kelvora::numtext::parseInt(majorText, major) &&
           kelvora::numtext::parseInt(minorText, minor);
}

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

bool meetsScriptingInterface(const std::string& minVersion, const std::string& minRevision)
{
    int major = 0;
    int minor = 0;
    if (!parseVersion(trimmed(minVersion), major, minor))
        return false;
    const std::string revisionText = trimmed(minRevision);
    int revision = 0;
    if (revisionText.empty() || revisionText.find_first_not_of("0123456789") != std::string::npos ||
        !kelvora::numtext::parseInt(revisionText, revision))
        return false;
    const kelvora::ProductVersion wanted(major, minor);
    return wanted <= kelvora::ProductVersion::current() && revision <= kelvora::buildNumber();
}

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
    if (file.title.isEmpty())
        file.title = info.completeBaseName();
    if (!meetsScriptingInterface(file.minVersion, file.minRevision))
        return CustomWizardFileStatus::OldInterface;
    if (qmlName.isEmpty())
        return CustomWizardFileStatus::QmlMissing;
    file.qmlPath = QDir::cleanPath(info.absoluteDir().absoluteFilePath(qmlName));
    return QFileInfo(file.qmlPath).isFile() ? CustomWizardFileStatus::Ok : CustomWizardFileStatus::QmlMissing;
}

} // namespace kvscript
