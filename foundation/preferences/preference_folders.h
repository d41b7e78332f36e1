#pragma once
// Fixed folders below the shared data folder and the places of the language-dependent files
// (translations, help) below the installed program data. The folder preferences start from
// them; their users find them here without a preferences object.

#include <QString>

#include <filesystem>

namespace kelvora {

// <shared data folder>/Samples.
std::filesystem::path samplesLocation();
// <shared data folder>/Drivers: where the driver library lives until the user moves it.
std::filesystem::path defaultDriversLocation();
// The sub-folder of the shared data folder that holds custom wizards.
const QString& customWizardsFolderName();

// <installed program data>/Language; its sub-folders are the installed languages.
std::filesystem::path languageRootFolder();
// <language root>/<code>.
QString languageFolder(const QString& code);
// <language root>/<code>/Kelvora_<code><suffix>, e.g. Language/de/Kelvora_de.qch.
QString languageFile(const QString& code, const QString& suffix);

} // namespace kelvora
