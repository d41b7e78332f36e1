#pragma once
// The older releases' keys as Linux has them: every release from 7.0 on keeps its user settings
// in a version group of the one settings file ("[8.0]" beside "[8.1]"), so the groups of that
// file are the releases that ran here and their settings. Releases before 7.0 never ran on
// Linux and their layouts live only in the registry; read-only, as the migration from a
// version group reads the group through the settings store itself.

#include "foundation/settings/legacy_key_store.h"

namespace kelvora {

class SettingsFileKeyStore : public ILegacyKeyStore {
public:
    bool keyExists(Root root, const std::string& path) const override;
    std::vector<std::string> subKeyNames(Root root, const std::string& path) const override;
    std::map<std::string, Value> values(Root root, const std::string& path) const override;
    void setValue(Root, const std::string&, const std::string&, const Value&) override {}
};

} // namespace kelvora
