/*
 * Carries the settings of an older release, held in an XML file, into the current user settings.
 * The document becomes a tree of Nodes, which is flattened into a list of path and value pairs and
 * then adjusted in memory according to the version that wrote it. The list goes into a temporary
 * group of the settings store, from which the preferences and the default project are loaded. That
 * group is removed on success and on failure. Errors reach the caller as exceptions.
 */
#include "model/settings/old_settings_import.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <charconv>
#include <memory>
#include <stdexcept>

namespace kelvora {

namespace {

// One element of the older tree: a key (with children) or a value (with text).
struct Node {
    QString name;
    QString type;
    QString text;
    QXmlStreamAttributes attributes;
    std::vector<Node> children;
};

// The root is read at depth 0, so 33 levels pass and the next is refused. The limit bounds the
// recursion of readNode and, through the finished tree, that of collectValues.
constexpr int kMaxDepth = 32;

[[noreturn]] void refuse(const QXmlStreamReader& xml, const QString& message)
{
    throw std::runtime_error(QStringLiteral("%1 (line %2)")
                                 .arg(xml.hasError() ? xml.errorString() : message)
                                 .arg(xml.lineNumber())
                                 .toStdString());
}

void readNode(QXmlStreamReader& xml, Node& node, int depth)
{
    if (depth > kMaxDepth)
        refuse(xml, QStringLiteral("Settings keys are nested too deeply."));
    // Name and attributes belong to the current start token and must be copied before readNext
    // moves on.
    node.name = xml.name().toString();
    node.attributes = xml.attributes();
    node.type = xml.attributes().value(QStringLiteral("type")).toString();
    node.text.clear();
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            node.children.emplace_back();
            // The call returns after consuming the child's end tag, so an EndElement seen in this
            // loop is the node's own. It grows the child's vector, not this one, which keeps
            // back() valid.
            readNode(xml, node.children.back(), depth + 1);
            break;
        case QXmlStreamReader::Characters: node.text += xml.text(); break;
        case QXmlStreamReader::EndElement: return;
        case QXmlStreamReader::DTD: refuse(xml, QStringLiteral("Document type declarations are not allowed."));
        default: break;
        }
    }
    // Reached when the input stops or turns malformed before the end tag, as atEnd is also true
    // after an error.
    refuse(xml, QStringLiteral("The file ends inside an element."));
}

Node readDocument(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file cannot be opened: " + path);
    // Tested before readAll so that an oversized file is not loaded into memory.
    if (file.size() > kMaxSettingsDocumentBytes)
        throw std::runtime_error("The file is too large for a settings file.");
    QXmlStreamReader xml(file.readAll());
    Node root;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            refuse(xml, QStringLiteral("Document type declarations are not allowed."));
        if (token == QXmlStreamReader::StartElement) {
            readNode(xml, root, 0);
            break;
        }
    }
    // Reading on after the root makes the parser check the rest of the file: a second root element
    // or stray text sets the error tested below.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::DTD)
            refuse(xml, QStringLiteral("Document type declarations are not allowed."));
    if (xml.hasError() || root.name.isEmpty())
        refuse(xml, QStringLiteral("The file is not a settings file."));
    return root;
}

const Node* child(const Node& node, const QString& name)
{
    for (const Node& c : node.children)
        if (c.name == name)
            return &c;
    return nullptr;
}

const Node& required(const Node* node, const QString& path)
{
    if (!node)
        throw std::runtime_error(QStringLiteral("No such node (%1)").arg(path).toStdString());
    return *node;
}

// Registry names had blanks where the tree has "_".
QString registryName(const QString& nodeName)
{
    QString name = nodeName;
    return name.replace(u'_', u' ');
}

// The value of a typed node as the store keeps it. A "uint64_t" text that is no number is
// refused, as the conversion of older releases failed on it.
QVariant nodeValue(const Node& node)
{
    const std::string text = node.text.toStdString();
    if (node.type == QStringLiteral("unsigned long")) {
        // strtoul rules: leading digits only, nothing gives 0; the registry kept 32 bits.
        unsigned long long value = 0;
        const std::size_t first = text.find_first_not_of(" \t");
        // An all-blank text skips the parse and stays 0, as does a number too large for 64 bits,
        // because from_chars leaves value alone on failure.
        if (first != std::string::npos)
            std::from_chars(text.data() + first, text.data() + text.size(), value);
        // The low 32 bits are kept as a signed int: 4294967295 becomes -1 and 4294967297 becomes
        // 1.
        return QVariant(static_cast<int>(static_cast<std::uint32_t>(value)));
    }
    if (node.type == QStringLiteral("uint64_t")) {
        qlonglong value = 0;
        // The whole text must be a number, so "12 " with its trailing blank is refused. Parsing as
        // signed lets a minus sign through: -1 is stored as 18446744073709551615.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error("bad lexical cast: \"" + text + "\" is not a number");
        return QVariant(static_cast<qulonglong>(value));
    }
    if (node.type == QStringLiteral("multi_string"))
        return QVariant(node.text.split(QChar(7)));
    return QVariant(node.text);
}

struct StoredValue {
    QString path;
    QVariant value;
};

// Paths are built relative to the key first passed in, whose own name is left out. prefix is empty
// or ends in a slash.
void collectValues(const Node& key, const QString& prefix, std::vector<StoredValue>& out)
{
    for (const Node& c : key.children) {
        const QString name = registryName(c.name);
        // A slash inside a name would create an extra level in the store and place the value under
        // another key.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
            throw std::runtime_error("A settings key has no valid name.");
        // A node with children counts as a key and its text, often mere indentation, is dropped; a
        // node with neither text nor children leaves no entry. A leaf My_Key under Preferences
        // gives "Preferences/My Key".
        if (!c.text.isEmpty() && c.children.empty())
            out.push_back({prefix + name, nodeValue(c)});
        else if (!c.children.empty())
            collectValues(c, prefix + name + u'/', out);
    }
}

// Colours of releases before 7.0 kept red in the lowest byte.
void convertOldColours(std::vector<StoredValue>& values)
{
    const QString colours = QStringLiteral("Preferences/Colors/");
    for (StoredValue& v : values) {
        if (!v.path.startsWith(colours) || v.path == colours + QStringLiteral("UseFog")
            || v.value.metaType().id() != QMetaType::Int)
            continue;
        const std::uint32_t c = static_cast<std::uint32_t>(v.value.toInt());
        // Red and blue change places, green stays and the top byte becomes FF: 0x00112233 turns
        // into 0xFF332211. A second pass would swap them back, so this must run once per import.
        const std::uint32_t converted = 0xFF000000u + ((c & 0xFFu) << 16) + (c & 0xFF00u) + ((c >> 16) & 0xFFu);
        v.value = QVariant(static_cast<int>(converted));
    }
}

// Releases before 7.1 kept the NC output preferences among the general ones.
void copyGeneralToNcOutput(std::vector<StoredValue>& values)
{
    const QString general = QStringLiteral("Preferences/General/");
    // Copies are gathered apart because adding to values inside the loop would invalidate its
    // iterators.
    std::vector<StoredValue> copies;
    for (const StoredValue& v : values)
        if (v.path.startsWith(general) && !v.path.mid(general.size()).contains(u'/'))
            copies.push_back({QStringLiteral("Preferences/NCOutput/") + v.path.mid(general.size()), v.value});
    // Appended last, a copy overrides an NCOutput value of the same path that the file already
    // had, because the store is filled in list order.
    values.insert(values.end(), copies.begin(), copies.end());
}

// The pointer is valid until values grows; the callers change entries in place but add none.
StoredValue* findValue(std::vector<StoredValue>& values, const QString& path)
{
    for (StoredValue& v : values)
        if (v.path == path)
            return &v;
    return nullptr;
}

// Releases before 7.0 named new operations with fixed words. A default or template operation
// that still carries the word (in the running language) gets today's default name; a name
// the user typed stays.
void renameOldOperationName(std::vector<StoredValue>& values, const QString& group)
{
    StoredValue* name = findValue(values, group + QStringLiteral("/Name"));
    if (!name)
        return;
    const StoredValue* type = findValue(values, group + QStringLiteral("/OperationType"));
    const int operationType = type ? type->value.toInt() : 0;
    struct Renaming {
        int type;
        const char* oldName;
        const char* newName;
    };
    static const Renaming renamings[] = {
        {1, QT_TRANSLATE_NOOP("MigrateSettings", "operation"), QT_TRANSLATE_NOOP("Txt", "Geometry operation")},
        {0, QT_TRANSLATE_NOOP("MigrateSettings", "2D operation"), QT_TRANSLATE_NOOP("Txt", "Vector operation")},
        {2, QT_TRANSLATE_NOOP("MigrateSettings", "Bitmap operation"), QT_TRANSLATE_NOOP("Txt", "Bitmap operation")}};
    for (const Renaming& r : renamings)
        if (r.type == operationType
            && name->value.toString() == QCoreApplication::translate("MigrateSettings", r.oldName))
            name->value = QCoreApplication::translate("Txt", r.newName);
}

void renameOldDefaultOperations(std::vector<StoredValue>& values)
{
    const QString defaults = QStringLiteral("Defaults/");
    const StoredValue* count = findValue(values, defaults + QStringLiteral("Part0/NumberOfOperations"));
    const int operations = count ? count->value.toInt() : 0;
    // The group names are spelled with blanks because collectValues has already replaced the
    // underscores.
    for (const char* group : {"Part0 DefaultOperation3D", "Part0 DefaultOperation2D", "Part0 DefaultOperationBitmap"})
        renameOldOperationName(values, defaults + QString::fromLatin1(group));
    // Only groups that exist can be renamed: a damaged count costs no more than a look-up each.
    for (int i = 0; i < operations && i < int(values.size()); ++i)
        renameOldOperationName(values, defaults + QStringLiteral("Part0 Operation") + QString::number(i));
}

// This is a plain prefix test: callers pass the closing slash so that a longer key name starting
// alike does not match.
bool hasGroup(const std::vector<StoredValue>& values, const QString& group)
{
    for (const StoredValue& v : values)
        if (v.path.startsWith(group))
            return true;
    return false;
}

} // namespace

void importOldSettingsXml(const std::string& path, const std::string& driversFolder, const ConfirmDriverCopy& confirm)
{
    // Everything is read and checked before the store or the drivers folder is touched.
    const Node root = readDocument(path);
    if (root.name != QStringLiteral("Settings"))
        throw std::runtime_error("No such node (Settings)");
    if (!root.attributes.hasAttribute(QStringLiteral("product")))
        throw std::runtime_error("No such node (Settings.<xmlattr>.product)");
    if (!root.attributes.hasAttribute(QStringLiteral("version")))
        throw std::runtime_error("No such node (Settings.<xmlattr>.version)");
    const ProductVersion source(root.attributes.value(QStringLiteral("version")).toString().toStdString());
    const Node& regDump = required(child(root, QStringLiteral("RegDump")), QStringLiteral("Settings.RegDump"));
    const Node& drivers = required(child(root, QStringLiteral("Drivers")), QStringLiteral("Settings.Drivers"));

    std::vector<StoredValue> values;
    collectValues(regDump, QString(), values);
    // A 6.x file goes through this block and the next, a 7.0 file through the next alone, and a
    // 7.1 file through neither.
    if (source < ProductVersion(7, 0)) {
        if (!hasGroup(values, QStringLiteral("Preferences/Colors/")))
            throw std::runtime_error("Registry error: Preferences\\Colors not found");
        convertOldColours(values);
        renameOldDefaultOperations(values);
    }
    if (source < ProductVersion(7, 1)) {
        if (!hasGroup(values, QStringLiteral("Preferences/General/")))
            throw std::runtime_error("Registry error: Preferences\\General not found");
        copyGeneralToNcOutput(values);
    }
    std::vector<DriverFileEntry> entries;
    for (const Node& file : drivers.children) {
        if (file.name != QStringLiteral("File"))
            continue;
        if (!file.attributes.hasAttribute(QStringLiteral("name")))
            throw std::runtime_error("No such node (<xmlattr>.name)");
        entries.push_back(
            {file.attributes.value(QStringLiteral("name")).toString().toStdString(), file.text.toStdString()});
    }

    checkDriverFileNames(entries);

    Settings store;
    const QString group = QString::fromStdString(migrationGroupName());
    // Values left by an interrupted import would otherwise mix with the new ones.
    store.qsettings().remove(group);
    for (const StoredValue& v : values)
        store.qsettings().setValue(group + u'/' + v.path, v.value);
    store.sync();

    std::string folder = driversFolder;
    if (folder.empty())
        folder = UserSettings(QStringLiteral("Preferences"))
                     .value("File Locations/DriversLocation")
                     .toString()
                     .toStdString();
    std::vector<std::filesystem::path> installed;
    ApplicationContext* context = ApplicationContext::instance();
    try {
        installDriverFiles(entries, toPath(folder), source, &installed, false, confirm);
        if (context)
            context->loadDriverFiles(installed);
        Preferences preferences(false);
        // Existing settings are loaded first into the same object, so the imported group has the
        // last word where both supply a value.
        if (UserSettings(QStringLiteral("UserInitSettings")).value("SettingsDate", 0).toULongLong() != 0)
            preferences.load(store, std::string(), nullptr);
        preferences.load(store, group.toStdString(), &source);
        preferences.save(store, false);
        migrateDefaultProject(source, group.toStdString());
    } catch (...) {
        // Whatever was thrown goes on to the caller, but first the temporary group is taken out of
        // the store.
        store.qsettings().remove(group);
        store.sync();
        throw;
    }
    store.qsettings().remove(group);
    store.sync();
    // loadDriverFiles has kept the installed paths as pending, and clearing the libraries leaves
    // that list alone, so the next loadDriverLibraries still receives them.
    if (context)
        context->clearLibraries();
}

} // namespace kelvora
