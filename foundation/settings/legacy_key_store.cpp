/*
 * Keeps a tree of named keys in memory, one root per Root value, and answers the store's queries
 * from it. A call splits its path at the backslashes and walks down one list of children per part.
 * Queries go through find, which changes nothing and gives null for a missing key; writes go
 * through create, which adds whatever is missing on the way. Both compare key names ignoring ASCII
 * case.
 */
#include "foundation/settings/legacy_key_store.h"

namespace kelvora {

namespace {

std::vector<std::string> pathParts(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '\\') {
            // Empty parts are dropped, so "\A\\B\" yields A and B. An empty path yields no parts
            // and so stands for the root itself.
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

const InMemoryLegacyKeyStore::Key* InMemoryLegacyKeyStore::find(Root root, const std::string& path) const
{
    const Key* key = &m_roots[static_cast<int>(root)];
    for (const std::string& part : pathParts(path)) {
        const Key* next = nullptr;
        for (const Key& child : key->children)
            if (sameName(child.name, part))
                next = &child;
        if (!next)
            return nullptr;
        key = next;
    }
    return key;
}

// The returned reference may dangle once a later create adds a sibling along its path, so setValue
// uses it at once.
InMemoryLegacyKeyStore::Key& InMemoryLegacyKeyStore::create(Root root, const std::string& path)
{
    Key* key = &m_roots[static_cast<int>(root)];
    for (const std::string& part : pathParts(path)) {
        Key* next = nullptr;
        for (Key& child : key->children)
            if (sameName(child.name, part))
                next = &child;
        if (!next) {
            // The new key keeps the spelling of the path that first created it. The pointer is
            // taken after push_back, because growing the vector may move the siblings.
            key->children.push_back({part, {}, {}});
            next = &key->children.back();
        }
        key = next;
    }
    return *key;
}

bool InMemoryLegacyKeyStore::keyExists(Root root, const std::string& path) const
{
    return find(root, path) != nullptr;
}

std::vector<std::string> InMemoryLegacyKeyStore::subKeyNames(Root root, const std::string& path) const
{
    std::vector<std::string> names;
    if (const Key* key = find(root, path))
        for (const Key& child : key->children)
            names.push_back(child.name);
    return names;
}

std::map<std::string, ILegacyKeyStore::Value> InMemoryLegacyKeyStore::values(Root root, const std::string& path) const
{
    const Key* key = find(root, path);
    return key ? key->values : std::map<std::string, Value>();
}

void InMemoryLegacyKeyStore::setValue(Root root, const std::string& path, const std::string& name, const Value& value)
{
    create(root, path).values[name] = value;
}

void InMemoryLegacyKeyStore::createKey(Root root, const std::string& path)
{
    create(root, path);
}

} // namespace kelvora
