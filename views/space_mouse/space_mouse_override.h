#pragma once
// The override file that tells the vendor's own 3D mouse driver to leave the device to this
// program. That driver and its configuration folder exist only on Windows; elsewhere the file is
// never written and nothing reports it.

#include <QString>

namespace kelvora {

class SpaceMouseOverride {
public:
    // False on Linux: the preferences hide the override button and the set-up mode skips it.
    static bool isApplicable();

    // "3Dconnexion/3DxWare/Cfg/Kelvora.xml" in the folder two levels above appDataLocation
    // (the program's own application-data folder).
    static QString overrideFilePath(const QString& appDataLocation);
    // "SpaceMouse/Win.xml" in the program's installation folder.
    static QString templateFilePath(const QString& applicationDir);
    // The two paths of the running program.
    static QString overrideFilePath();
    static QString templateFilePath();

    // "'name' (size)" of the override file and of the template, those that exist, joined by
    // " | "; empty when neither exists.
    static QString info(const QString& overridePath, const QString& templatePath);

    // Creates the application-data folder when missing, then replaces the override file by a
    // copy of the template. The vendor's folder is not created: without the vendor driver there
    // is nothing to override. False when any step fails.
    static bool write(const QString& appDataLocation, const QString& templatePath);
};

} // namespace kelvora
