#pragma once
// The interface version a script or custom wizard declares (MinKelvoraVersion, "8.1", and
// MinKelvoraRevision, a build number): a file may run only when it declares both and asks for
// no newer version or revision than this program's.

#include <QString>

namespace kvscript {

// version "M.m" (or "M"), revision a whole number; false when either is missing, malformed or
// newer than this program's version and build number.
bool isSupportedInterface(const QString& version, const QString& revision);

// The values a script's text declares for the two variables (var, let or const, a number or a
// quoted text); empty when it declares none.
struct DeclaredInterface {
    QString version;
    QString revision;
};
DeclaredInterface declaredScriptInterface(const QString& scriptText);

} // namespace kvscript
