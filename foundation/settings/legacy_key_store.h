#pragma once
// Direct access to the keys in which older releases kept their settings and in which the
// installer records the installed releases. On Windows these are registry keys; on Linux the
// version groups of the settings file (settings_file_key_store.h). Tests use the in-memory
// store. Key paths use "\" between their parts, as the registry does.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kelvora {

class ILegacyKeyStore {
public:
    enum class Root { CurrentUser, LocalMachine };
    // A value with its native type: text, 32-bit number, 64-bit number, list of texts.
    using Value = std::variant<std::string, std::uint32_t, std::uint64_t, std::vector<std::string>>;

    virtual ~ILegacyKeyStore() = default;

    // The key exists and can be opened for reading.
    virtual bool keyExists(Root root, const std::string& path) const = 0;
    // Names of the key's direct sub-keys; empty for a missing key.
    virtual std::vector<std::string> subKeyNames(Root root, const std::string& path) const = 0;
    // The key's values by name; empty for a missing key.
    virtual std::map<std::string, Value> values(Root root, const std::string& path) const = 0;
    // Creates the key (and its parents) when needed and sets the value.
    virtual void setValue(Root root, const std::string& path, const std::string& name, const Value& value) = 0;
};

// Keys held in memory, compared ignoring ASCII case as the registry compares them.
class InMemoryLegacyKeyStore : public ILegacyKeyStore {
public:
    bool keyExists(Root root, const std::string& path) const override;
    std::vector<std::string> subKeyNames(Root root, const std::string& path) const override;
    std::map<std::string, Value> values(Root root, const std::string& path) const override;
    void setValue(Root root, const std::string& path, const std::string& name, const Value& value) override;
    // Creates an empty key and its parents.
    void createKey(Root root, const std::string& path);

private:
    struct Key {
        std::string name;
        std::map<std::string, Value> values;
        std::vector<Key> children;
    };
    const Key* find(Root root, const std::string& path) const;
    Key& create(Root root, const std::string& path);

    Key m_roots[2];
};

// The store of this platform: on Linux the settings file's version groups (defined in
// settings_file_key_store.cpp).
std::unique_ptr<ILegacyKeyStore> platformLegacyKeyStore();

} // namespace kelvora
