#include "foundation/settings/settings_file_key_store.h"

#include "foundation/core/product_version.h"

#include <QSettings>

#include <optional>

namespace kelvora {

namespace {

const ProductVersion kFirstVersionGroupRelease(7, 0);

QSettings userStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(organizationName()),
                     QString::fromStdString(productName()));
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return text;
}

// The release a version group's name stands for, when it is one this migration can read.
std::optional<ProductVersion> groupRelease(const QString& name)
{
    ProductVersion version;
    if (!version.parse(name.toStdString()) || !version.isKnown() || version < kFirstVersionGroupRelease)
        return std::nullopt;
    return version;
}

// The settings-file group of a key below the product's user key ("Software\org\product\8.0\A"
// gives "8.0/A"), or nothing for any other key. Names compare ignoring case, as the registry's.
std::optional<QString> userGroup(const std::string& path)
{
    const std::string prefix = lowered("Software\\" + organizationName() + "\\" + productName());
    const std::string key = lowered(path);
    if (key.compare(0, prefix.size(), prefix) != 0 || key.size() <= prefix.size() + 1 || key[prefix.size()] != '\\')
        return std::nullopt;
    QString group = QString::fromStdString(path.substr(prefix.size() + 1));
    group.replace('\\', '/');
    if (!groupRelease(group.section('/', 0, 0)))
        return std::nullopt;
    return group;
}

bool isInstalledReleasesKey(ILegacyKeyStore::Root root, const std::string& path)
{
    return root == ILegacyKeyStore::Root::LocalMachine
           && lowered(path) == lowered("SOFTWARE\\" + organizationName() + "\\" + productName());
}

} // namespace

bool SettingsFileKeyStore::keyExists(Root root, const std::string& path) const
{
    if (isInstalledReleasesKey(root, path))
        return true;
    const std::optional<QString> group = root == Root::CurrentUser ? userGroup(path) : std::nullopt;
    if (!group)
        return false;
    QSettings store = userStore();
    store.beginGroup(*group);
    return !store.allKeys().isEmpty();
}

std::vector<std::string> SettingsFileKeyStore::subKeyNames(Root root, const std::string& path) const
{
    std::vector<std::string> names;
    QSettings store = userStore();
    if (isInstalledReleasesKey(root, path)) {
        // This release is installed, whether or not it wrote its group yet.
        names.push_back(ProductVersion::current().toString());
        for (const QString& name : store.childGroups())
            if (groupRelease(name) && !(*groupRelease(name) == ProductVersion::current()))
                names.push_back(name.toStdString());
        return names;
    }
    const std::optional<QString> group = root == Root::CurrentUser ? userGroup(path) : std::nullopt;
    if (!group)
        return names;
    store.beginGroup(*group);
    for (const QString& name : store.childGroups())
        names.push_back(name.toStdString());
    return names;
}

std::map<std::string, ILegacyKeyStore::Value> SettingsFileKeyStore::values(Root root, const std::string& path) const
{
    std::map<std::string, Value> result;
    const std::optional<QString> group = root == Root::CurrentUser ? userGroup(path) : std::nullopt;
    if (!group)
        return result;
    QSettings store = userStore();
    store.beginGroup(*group);
    // The file keeps no value types: every value reads as text.
    for (const QString& key : store.childKeys())
        result[key.toStdString()] = store.value(key).toString().toStdString();
    return result;
}

std::unique_ptr<ILegacyKeyStore> platformLegacyKeyStore()
{
    return std::make_unique<SettingsFileKeyStore>();
}

} // namespace kelvora
