#pragma once
// The settings file: an XML document that carries one release's user settings (a dump of its
// version group with typed values) and the default driver files as Base64 text, from one
// installation to another. The export and import around it live with the application
// context; this file only writes and reads the document.

#include "foundation/core/product_version.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

class QIODevice;

namespace kelvora {

class Settings;

// One driver file carried in a settings file: its name without folder and the Base64 text
// of its bytes (trailing zero bytes dropped).
struct DriverFileEntry {
    std::string name;
    std::string content;

    friend bool operator==(const DriverFileEntry&, const DriverFileEntry&) = default;
};

// One dumped value: its key path below the dumped group ("Preferences/Colors/Background").
struct SettingsDocumentValue {
    QString path;
    QVariant value;
};

// Everything a settings file holds, read and checked before anything is stored.
struct SettingsDocument {
    ProductVersion version;
    std::vector<SettingsDocumentValue> values;
    std::vector<DriverFileEntry> drivers;
};

// Why a settings file was refused: the message and the line it was found on (0 when the
// file as a whole is at fault).
struct SettingsDocumentError {
    QString message;
    qint64 line = 0;

    // "message (line n)", or the message alone.
    std::string text() const;
};

// Files larger than this are refused before parsing: real settings files are a few hundred
// kilobytes, and the whole document is held in memory.
inline constexpr qint64 kMaxSettingsDocumentBytes = 32 * 1024 * 1024;

// Writes the whole document: the store's group named by version, leaving out every group
// and key whose name is in excluded (exact case, at every depth), then the driver entries in
// their order. False, with nothing written, when the device is null or not writable.
bool writeSettingsDocument(Settings& store, QIODevice* device, const QString& version, const QStringList& excluded,
                           const std::vector<DriverFileEntry>& drivers);

// Reads and checks the whole document without touching any store. False, with error filled
// in, for an unreadable or oversized device, a file that is not well-formed XML, a DTD, a
// wrong root, a missing or unknown version, a missing "RegDump" or "Drivers" element, or a
// binary value that does not decode.
bool parseSettingsDocument(QIODevice* device, SettingsDocument& out, SettingsDocumentError& error);

// Parses the document and only then writes every dumped value into the store below
// targetGroup (key names matched ignoring case onto those the running release already has).
// A refused document writes nothing.
bool readSettingsDocument(Settings& store, QIODevice* device, const QString& targetGroup, SettingsDocument& out,
                          SettingsDocumentError& error);

// The value text of a key element: plain text for bool, the integer kinds, double and
// string; every other type as lower-case hexadecimal of its QDataStream form (Qt_6_0).
QString variantToXmlText(const QVariant& value);
// The reverse for the type name of the "type" attribute. A simple value that does not
// convert stays a string; an undecodable binary value gives an invalid QVariant.
QVariant variantFromXmlText(const QString& text, const QString& typeName);

} // namespace kelvora
