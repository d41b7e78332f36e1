#pragma once
// The values one wizard step passes to later steps. Each value has one typed key declared in
// wizard_field below, so a misspelt name or a value of the wrong type does not compile.

#include <map>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kelvora {

template <class T>
struct WizardField {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double>);
    std::string_view name;
};

namespace wizard_field {
// A new placement or number of sides: the material steps start again from their defaults.
inline constexpr WizardField<bool> reset{"reset"};
inline constexpr WizardField<bool> useRoughing{"useRoughing"};
inline constexpr WizardField<bool> useContour{"useContour"};
inline constexpr WizardField<int> numSides{"numSides"};
// The choice of the n-sided supports group (its button id).
inline constexpr WizardField<int> supportType{"supportType"};
// Millimetres below the top (and, for four sides, below the side faces) the finishing cuts reach.
inline constexpr WizardField<double> millingDepth{"millingDepth"};
inline constexpr WizardField<double> millingDepthSide{"millingDepthSide"};
inline constexpr WizardField<bool> defaultTabsNSidedAsCustom{"defaultTabsNSidedAsCustom"};
inline constexpr WizardField<bool> matBlockNSidedAsGeo{"matBlockNSidedAsGeo"};
} // namespace wizard_field

class WizardFieldStore {
public:
    template <class T>
    void set(WizardField<T> field, std::type_identity_t<T> value)
    {
        m_values[field.name] = value;
    }
    template <class T>
    void remove(WizardField<T> field)
    {
        m_values.erase(field.name);
    }
    template <class T>
    bool contains(WizardField<T> field) const
    {
        return m_values.contains(field.name);
    }
    // An absent value reads as false, 0 or 0.0.
    template <class T>
    T value(WizardField<T> field) const
    {
        return valueOr(field, T{});
    }
    template <class T>
    T valueOr(WizardField<T> field, std::type_identity_t<T> fallback) const
    {
        const auto it = m_values.find(field.name);
        if (it == m_values.end())
            return fallback;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : T{};
    }

private:
    std::map<std::string_view, std::variant<bool, int, double>, std::less<>> m_values;
};

} // namespace kelvora
