#pragma once
// A custom wizard file (.kvw): INI text that names the wizard's QML page file and the oldest
// program version and revision whose scripting interface the page was written for. Reading it
// runs nothing; a file that does not meet this program's interface is refused here.

#include <QString>

#include <string>

namespace kvscript {

struct CustomWizardFile {
    QString path;            // the .kvw itself, absolute
    QString title;           // "Title", else the file's base name
    QString qmlPath;         // "QmlFile", a relative name taken in the .kvw's folder
    std::string minVersion;  // "MinKelvoraVersion": "major.minor"
    std::string minRevision; // "MinKelvoraRevision": a build number
};

enum class CustomWizardFileStatus {
    Ok,
    Unreadable,   // no file, or not INI text
    OldInterface, // a version key missing or asking for a newer program
    QmlMissing,   // no "QmlFile", or no such file
};

// The section that holds the keys.
inline constexpr const char* customWizardSection = "CustomWizard";

CustomWizardFileStatus readCustomWizardFile(const QString& path, CustomWizardFile& file);

} // namespace kvscript
