#pragma once
// The values one wizard step passes to later steps ("useRoughing", "numSides", ...): a key maps
// to one bool, int or double. A reader that finds no key uses 0 or false.

#include <map>
#include <string>
#include <variant>

namespace kelvora {

class WizardFieldStore {
public:
    using Value = std::variant<bool, int, double>;

    void set(const std::string& key, Value value) { m_values[key] = value; }
    void remove(const std::string& key) { m_values.erase(key); }
    bool contains(const std::string& key) const { return m_values.contains(key); }
    // Null when the key is absent.
    const Value* find(const std::string& key) const;

    // Absent keys and values of another type read as false, 0 and 0.0.
    bool boolValue(const std::string& key) const;
    int intValue(const std::string& key) const;
    double doubleValue(const std::string& key) const;

private:
    std::map<std::string, Value> m_values;
};

} // namespace kelvora
