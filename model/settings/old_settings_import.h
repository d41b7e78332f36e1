#pragma once
// The import of a settings file in the form older releases wrote: root "Settings" with
// "product" and "version", a "RegDump" of mirrored registry keys ("_" for blanks, a "type"
// attribute for numbers and string lists) and a "Drivers" element with Base64 files. The
// values go into the temporary group of the user store, are converted for older layouts
// and carried over like an import of the current form.

#include "model/settings/settings_transfer.h"

#include <string>

namespace kelvora {

// Reads and applies the file. The whole file is read and checked first: a file that is not
// well-formed, lacks a required node, holds a DTD or a "uint64_t" value that is not a number
// changes nothing and throws std::runtime_error with the reason and line.
void importOldSettingsXml(const std::string& path, const std::string& driversFolder, const ConfirmDriverCopy& confirm);

} // namespace kelvora
