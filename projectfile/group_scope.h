#pragma once
// Selects a group of a settings store for one scope and leaves it however the scope ends,
// also when a read throws.

#include "foundation/settings/isettings.h"

#include <string>

namespace kelvora {

class GroupScope {
public:
    GroupScope(ISettings& store, const std::string& name) : m_store(store) { m_store.beginGroup(name); }
    ~GroupScope() { m_store.endGroup(); }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    ISettings& m_store;
};

} // namespace kelvora
