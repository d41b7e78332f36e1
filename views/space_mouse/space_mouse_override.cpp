/*
 * Locates, describes and replaces the configuration file that overrides the vendor driver. The
 * overloads with parameters work on given folders, and those without fill in the paths of the
 * running program, so the logic can run against other folders. Neither write nor info asks
 * isApplicable; that is up to the caller.
 */
#include "views/space_mouse/space_mouse_override.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvora {

namespace {

const char* const kVendorConfigFolder = "3Dconnexion/3DxWare/Cfg";
const char* const kOverrideFileName = "Kelvora.xml";
const char* const kTemplateFile = "SpaceMouse/Win.xml";

QString vendorConfigFolder(const QString& appDataLocation)
{
    // cleanPath resolves the two steps up in the text alone, so the folders need not exist:
    // a/b/c/d becomes a/b followed by the vendor folder.
    return QDir::cleanPath(appDataLocation + QStringLiteral("/../../") + QLatin1String(kVendorConfigFolder));
}

QString describeFile(const QString& path)
{
    const QFileInfo file(path);
    // The size is in bytes.
    return QStringLiteral("'%1' (%2)").arg(file.fileName()).arg(file.size());
}

} // namespace

bool SpaceMouseOverride::isApplicable()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QString SpaceMouseOverride::overrideFilePath(const QString& appDataLocation)
{
    return vendorConfigFolder(appDataLocation) + u'/' + QLatin1String(kOverrideFileName);
}

QString SpaceMouseOverride::templateFilePath(const QString& applicationDir)
{
    return applicationDir + u'/' + QLatin1String(kTemplateFile);
}

QString SpaceMouseOverride::overrideFilePath()
{
    return overrideFilePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString SpaceMouseOverride::templateFilePath()
{
    return templateFilePath(QCoreApplication::applicationDirPath());
}

QString SpaceMouseOverride::info(const QString& overridePath, const QString& templatePath)
{
    QString text;
    if (QFileInfo::exists(overridePath))
        text = describeFile(overridePath);
    if (QFileInfo::exists(templatePath)) {
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += describeFile(templatePath);
    }
    return text;
}

bool SpaceMouseOverride::write(const QString& appDataLocation, const QString& templatePath)
{
    // The vendor folder is checked before anything is removed, so a missing one leaves the files
    // as they are.
    if (!QDir().mkpath(appDataLocation) || !QFileInfo(vendorConfigFolder(appDataLocation)).isDir())
        return false;
    const QString target = overrideFilePath(appDataLocation);
    // QFile::copy does not overwrite, so an existing target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(templatePath, target);
}

} // namespace kelvora
