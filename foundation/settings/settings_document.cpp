// Writing and reading the settings file. The reader takes in the whole document and checks it
// before anything reaches the store, so that a damaged file changes nothing.

#include "foundation/settings/settings_document.h"

#include "foundation/settings/settings.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QMetaType>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kelvora {

namespace {

// The writer and the parser share these names. They are part of the file format, so a changed name
// would make files already written unreadable.
const QString kRootElement = QStringLiteral("KelvoraSettings");
const QString kRegDumpElement = QStringLiteral("RegDump");
const QString kDriversElement = QStringLiteral("Drivers");
const QString kGroupElement = QStringLiteral("group");
const QString kKeyElement = QStringLiteral("key");
const QString kFileElement = QStringLiteral("File");
// The dump of a real store is a few levels deep; anything deeper is not a settings file.
constexpr int kMaxGroupDepth = 32;

// Decides the form of a value in the file for both directions. Types not listed, Float and string
// lists among them, travel as hexadecimal. Adding a type here also changes how its values in
// existing files are read: their hexadecimal would be taken as plain text.
bool isPlainTextType(int id)
{
    switch (id) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString: return true;
    default: return false;
    }
}

// The type attribute; an invalid value (an empty list read back from the INI store) has no
// Qt name, so it gets one that no type has.
QString typeNameOf(const QVariant& value)
{
    const char* name = value.typeName();
    return name ? QString::fromLatin1(name) : QStringLiteral("Invalid");
}

int typeIdOf(const QString& typeName)
{
    // An unknown name gives id 0, as does the "Invalid" that typeNameOf writes. The callers use 0
    // to tell an unknown type from one that failed to decode.
    return QMetaType::fromName(typeName.toLatin1()).id();
}

bool isHexText(const QString& text)
{
    // Two digits make one byte. The check is needed because QByteArray::fromHex skips characters
    // that are not hexadecimal instead of reporting them. Empty text passes and becomes an empty
    // byte array.
    if (text.size() % 2 != 0)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

// Names become settings paths: a separator would place the value elsewhere.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// Writes the group the settings stand in, subgroups first and then its own keys, and leaves the
// settings in the same group on return. Excluded names are compared as bare names, not paths, so
// one entry takes effect at every level and drops a group with all its content.
void writeGroup(QXmlStreamWriter& xml, QSettings& settings, const QStringList& excluded)
{
    for (const QString& child : settings.childGroups()) {
        if (excluded.contains(child))
            continue;
        settings.beginGroup(child);
        xml.writeStartElement(kGroupElement);
        xml.writeAttribute(QStringLiteral("name"), child);
        writeGroup(xml, settings, excluded);
        xml.writeEndElement();
        settings.endGroup();
    }
    for (const QString& key : settings.childKeys()) {
        if (excluded.contains(key))
            continue;
        const QVariant value = settings.value(key);
        xml.writeStartElement(kKeyElement);
        xml.writeAttribute(QStringLiteral("name"), key);
        xml.writeAttribute(QStringLiteral("type"), typeNameOf(value));
        xml.writeCharacters(variantToXmlText(value));
        xml.writeEndElement();
    }
}

// Reads one document in a single forward pass, so each method relies on where the previous one
// left the reader. The output fills up as reading goes on and is incomplete after a failure, which
// is why the caller passes a temporary document. Both references must outlive the parser.
class DocumentParser {
public:
    DocumentParser(const QByteArray& bytes, SettingsDocument& out, SettingsDocumentError& error)
        : m_xml(bytes), m_out(out), m_error(error)
    {
    }

    bool parse()
    {
        if (!nextStartElement() || m_xml.name() != kRootElement)
            return fail(QStringLiteral("The file is not a settings file."));
        const QString versionText = m_xml.attributes().value(QStringLiteral("version")).toString();
        ProductVersion version;
        // The text must parse as a version and also name a known one; a well-formed but unknown
        // number is refused too.
        if (!version.parse(versionText.toStdString()) || !version.isKnown())
            return fail(QStringLiteral("Unknown settings version \"%1\".").arg(versionText));
        m_out.version = version;
        if (!nextStartElement() || m_xml.name() != kRegDumpElement)
            return fail(QStringLiteral("The element \"RegDump\" is missing."));
        // On success the reader stands at the end of RegDump, so the next start element has to be
        // Drivers. Any other element between the two is refused.
        if (!readGroup(QString(), 0))
            return false;
        if (!nextStartElement() || m_xml.name() != kDriversElement)
            return fail(QStringLiteral("The element \"Drivers\" is missing."));
        if (!readDrivers())
            return false;
        // The rest must still be well-formed.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // This loop calls readNext directly and so bypasses the DTD test in nextStartElement;
            // the test is repeated here for what follows the drivers.
            if (m_xml.tokenType() == QXmlStreamReader::DTD)
                return fail(QStringLiteral("Document type declarations are not allowed."));
        }
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return true;
    }

private:
    bool fail(const QString& message)
    {
        // The first failure wins, so outer callers can report again without covering the cause. An
        // error of the XML reader takes precedence over the given message, and callers that fail
        // only because of such an error pass an empty string.
        if (m_error.message.isEmpty()) {
            m_error.message = m_xml.hasError() ? m_xml.errorString() : message;
            m_error.line = m_xml.lineNumber();
        }
        return false;
    }

    // The next start element, or false at an end element, the end or an error. A DTD is
    // refused wherever it stands: entity definitions are how XML bombs expand.
    bool nextStartElement()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            // The callers read every child through to its own end element, so an end element met
            // here closes their own element and ends their loop.
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::DTD:
                m_dtd = true;
                // Raising the error puts the reader into its error state, so fail() reports this
                // text and not the caller's "missing element" message.
                m_xml.raiseError(QStringLiteral("Document type declarations are not allowed."));
                return false;
            default: break;
            }
        }
        return false;
    }

    bool skipElement()
    {
        // Starts at 1 for the element already open. For <x><y/></x> the depth goes from 1 to 2 and
        // 1 within y, and reaches 0 at the end of x.
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
        return !m_xml.hasError();
    }

    // Reads the children of the open element (RegDump or a group) up to its end.
    bool readGroup(const QString& prefix, int depth)
    {
        // RegDump is depth 0, so 32 nested groups are accepted and the 33rd is refused. This also
        // bounds the recursion for a file of any shape.
        if (depth > kMaxGroupDepth)
            return fail(QStringLiteral("Settings groups are nested too deeply."));
        while (nextStartElement()) {
            const QString name = m_xml.attributes().value(QStringLiteral("name")).toString();
            if (m_xml.name() == kGroupElement) {
                if (!isPlainName(name))
                    return fail(QStringLiteral("A group has no valid name."));
                // The prefix grows with each level: "Preferences/" and then "Preferences/Colors/",
                // to which a key adds its own name.
                if (!readGroup(prefix + name + u'/', depth + 1))
                    return false;
            } else if (m_xml.name() == kKeyElement) {
                if (!isPlainName(name))
                    return fail(QStringLiteral("A key has no valid name."));
                const QString typeName = m_xml.attributes().value(QStringLiteral("type")).toString();
                // Taken before the text is read, because readElementText moves the reader to the
                // end of the element, which may be several lines further on.
                const qint64 line = m_xml.lineNumber();
                const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (m_xml.hasError())
                    return fail(QString());
                QVariant value = variantFromXmlText(text, typeName);
                // Refuses the file only when Qt knows the type, the type is a binary one and the
                // value did not decode. An unknown type or "Invalid" is kept as an invalid value,
                // and a plain type falls back to its text. The error is set directly, not through
                // fail(), to keep the line saved above.
                if (!isPlainTextType(typeIdOf(typeName)) && !value.isValid() && typeIdOf(typeName) != 0) {
                    m_error.message = QStringLiteral("The value of \"%1\" cannot be decoded.").arg(name);
                    m_error.line = line;
                    return false;
                }
                m_out.values.push_back({prefix + name, std::move(value)});
            } else if (!skipElement()) {
                return fail(QString());
            }
        }
        // The loop ends in the same way at the closing element and at an error; only hasError
        // tells them apart.
        return !m_xml.hasError() || fail(QString());
    }

    bool readDrivers()
    {
        while (nextStartElement()) {
            if (m_xml.name() != kFileElement) {
                if (!skipElement())
                    return fail(QString());
                continue;
            }
            const QString name = m_xml.attributes().value(QStringLiteral("name")).toString().trimmed();
            const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
            if (m_xml.hasError())
                return fail(QString());
            // An entry without a name or content is left out silently and does not make the file
            // invalid.
            if (!name.isEmpty() && !text.isEmpty())
                m_out.drivers.push_back({name.toStdString(), text.toStdString()});
        }
        return !m_xml.hasError() || fail(QString());
    }

    QXmlStreamReader m_xml;
    SettingsDocument& m_out;
    SettingsDocumentError& m_error;
    bool m_dtd = false;
};

QString lowerPath(const QString& path)
{
    return path.toLower();
}

// Maps each group path and key path of the reference group, lower-cased, to its spelling.
QHash<QString, QString> knownSpellings(QSettings& settings, const QString& referenceGroup)
{
    QHash<QString, QString> spellings;
    settings.beginGroup(referenceGroup);
    for (const QString& key : settings.allKeys()) {
        // Enters every parent path as well as the key. "Preferences/Colors/Background" adds
        // "preferences", "preferences/colors" and the full path in lower case, so a group is
        // recognised even when the imported key below it is new.
        qsizetype slash = key.indexOf(u'/');
        while (slash >= 0) {
            spellings.insert(lowerPath(key.left(slash)), key.left(slash));
            slash = key.indexOf(u'/', slash + 1);
        }
        spellings.insert(lowerPath(key), key);
    }
    settings.endGroup();
    return spellings;
}

// The imported path with every component that the reference knows in another case spelled
// as the reference spells it: the store's keys are case-sensitive, the registry's were not.
QString knownSpelling(const QString& path, const QHash<QString, QString>& spellings)
{
    // Works from left to right on the path as resolved so far. With Preferences/Colors known,
    // "preferences/COLORS/New" becomes "Preferences", then "Preferences/Colors", and then
    // "Preferences/Colors/New", where the unknown last part keeps its own spelling.
    QString resolved;
    for (const QString& component : path.split(u'/')) {
        const QString candidate = resolved.isEmpty() ? component : resolved + u'/' + component;
        const auto it = spellings.find(lowerPath(candidate));
        resolved = it != spellings.end() ? *it : candidate;
    }
    return resolved;
}

} // namespace

std::string SettingsDocumentError::text() const
{
    if (line <= 0)
        return message.toStdString();
    return QStringLiteral("%1 (line %2)").arg(message).arg(line).toStdString();
}

QString variantToXmlText(const QVariant& value)
{
    if (isPlainTextType(value.metaType().id()))
        return value.toString();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Older Qt releases cannot read a newer stream version.
    stream.setVersion(QDataStream::Qt_6_0);
    // Streaming the QVariant writes its type along with the data, which lets the reader compare it
    // with the type attribute. Hexadecimal keeps arbitrary bytes legal in XML.
    stream << value;
    return QString::fromLatin1(bytes.toHex());
}

QVariant variantFromXmlText(const QString& text, const QString& typeName)
{
    const int id = typeIdOf(typeName);
    if (isPlainTextType(id)) {
        QVariant converted(text);
        // A failed convert leaves the variant without its text, so a new one is built from the
        // original: "abc" with type int comes back as the string "abc".
        if (id != QMetaType::QString && !converted.convert(QMetaType(id)))
            return QVariant(text);
        return converted;
    }
    if (!isHexText(text))
        return QVariant();
    QDataStream stream(QByteArray::fromHex(text.toLatin1()));
    stream.setVersion(QDataStream::Qt_6_0);
    QVariant value;
    stream >> value;
    // The three tests catch data that is cut short, bytes left over after the value, and a value
    // whose type differs from the attribute.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || value.metaType().id() != id)
        return QVariant();
    return value;
}

bool writeSettingsDocument(Settings& store, QIODevice* device, const QString& version, const QStringList& excluded,
                           const std::vector<DriverFileEntry>& drivers)
{
    if (!device || !device->isWritable())
        return false;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRootElement);
    xml.writeAttribute(QStringLiteral("version"), version);

    xml.writeStartElement(kRegDumpElement);
    QSettings& settings = store.qsettings();
    // The version text is both the attribute of the root and the group to dump. The group opens
    // relative to the current one, so the store must be at its top level.
    settings.beginGroup(version);
    writeGroup(xml, settings, excluded);
    settings.endGroup();
    xml.writeEndElement();

    xml.writeStartElement(kDriversElement);
    for (const DriverFileEntry& entry : drivers) {
        xml.writeStartElement(kFileElement);
        xml.writeAttribute(QStringLiteral("name"), QString::fromStdString(entry.name));
        xml.writeCharacters(QString::fromStdString(entry.content));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    // Also reports a device that failed during writing; part of the document may then already be
    // on it.
    return !xml.hasError();
}

bool parseSettingsDocument(QIODevice* device, SettingsDocument& out, SettingsDocumentError& error)
{
    // Clears what an earlier call left behind. The error has to start empty, because the parser
    // keeps the first message it finds there.
    out = SettingsDocument();
    error = SettingsDocumentError();
    if (!device || !device->isReadable()) {
        error.message = QStringLiteral("The file cannot be read.");
        return false;
    }
    // Sequential devices have no known size and skip this test; the read below limits them.
    if (!device->isSequential() && device->size() > kMaxSettingsDocumentBytes) {
        error.message = QStringLiteral("The file is too large for a settings file.");
        return false;
    }
    // One byte more than the limit is requested, so that a result above the limit proves the input
    // is too long, while a file of exactly the limit passes.
    const QByteArray bytes = device->read(kMaxSettingsDocumentBytes + 1);
    if (bytes.size() > kMaxSettingsDocumentBytes) {
        error.message = QStringLiteral("The file is too large for a settings file.");
        return false;
    }
    // Parsing fills a local document that is moved out only on success, so a refused file leaves
    // out empty.
    SettingsDocument document;
    if (!DocumentParser(bytes, document, error).parse())
        return false;
    out = std::move(document);
    return true;
}

bool readSettingsDocument(Settings& store, QIODevice* device, const QString& targetGroup, SettingsDocument& out,
                          SettingsDocumentError& error)
{
    if (!parseSettingsDocument(device, out, error))
        return false;
    QSettings& settings = store.qsettings();
    // Must come before the target group is opened: knownSpellings opens the running release's
    // group itself, and inside the target group it would look for it in the wrong place.
    const QHash<QString, QString> spellings =
        knownSpellings(settings, QString::fromStdString(ProductVersion::current().toString()));
    settings.beginGroup(targetGroup);
    // Values are merged: a key that the document does not mention keeps its present value in the
    // target group.
    for (const SettingsDocumentValue& value : out.values)
        settings.setValue(knownSpelling(value.path, spellings), value.value);
    settings.endGroup();
    return true;
}

} // namespace kelvora
