/*
 * Reads values by string key, giving false, 0 or 0.0 when the key is absent or holds another type.
 */
#include "wizard/wizard_field_store.h"

namespace kelvora {

const WizardFieldStore::Value* WizardFieldStore::find(const std::string& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool WizardFieldStore::boolValue(const std::string& key) const
{
    const Value* v = find(key);
    // Nothing is converted: an int 1 under this key reads as false, because the held type must be
    // bool.
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

int WizardFieldStore::intValue(const std::string& key) const
{
    const Value* v = find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

double WizardFieldStore::doubleValue(const std::string& key) const
{
    const Value* v = find(key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0.0;
}

} // namespace kelvora
