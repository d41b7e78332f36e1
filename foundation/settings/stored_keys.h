#pragma once
// Tables of stored keys: each key of a file or settings group is named once, with its value
// form and the field it fills, and one routine writes, reads and defaults the whole table.
// Keys that do not fit a plain field (lists, older layouts) stay with their owner's code.

#include "foundation/core/enum_codes.h"
#include "foundation/settings/isettings.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvora {

// How a text key is stored; numbers and bools have one form each.
enum class TextForm : std::uint8_t {
    Plain,           // as it is
    Quoted,          // between two '~', so that blanks at either end survive
    PlainReadQuoted, // written as it is, read as quoted: a value without '~' comes back unchanged
    Chunked          // as it is, a long value in pieces (ISettings::setString), read back from them
};

// How a double key is written; every form reads as a number.
enum class NumberForm : std::uint8_t {
    Fixed,      // six decimals
    Compact,    // the shortest text (ISettings::setDoubleCompact)
    WholeNumber // truncated to an int
};

// A number key of a driver file: def when missing. Throws
// std::invalid_argument when the value is a number but not finite ("nan" and "inf" would
// poison every calculation), and the store's parse errors otherwise.
double readFiniteDouble(ISettings& settings, const std::string& key, double def);

// A field of Values reached through an accessor pair, for fields that are not stored as
// they are held (an enumeration stored as its number, a coordinate of a point).
template <class Values, class T>
struct FieldAccess {
    T (*get)(const Values&);
    void (*set)(Values&, T);
};

template <class Values>
struct StoredKey {
    using Field = std::variant<bool Values::*, std::int32_t Values::*, double Values::*, std::string Values::*,
                               FieldAccess<Values, std::int32_t>, FieldAccess<Values, double>>;

    StoredKey(std::string name, Field stored, TextForm form = TextForm::Plain)
        : key(std::move(name)), field(stored), textForm(form)
    {
    }
    // Where the key itself is missing, the key an older release wrote instead.
    StoredKey& orOlder(std::string older)
    {
        olderKey = std::move(older);
        return *this;
    }
    StoredKey& written(NumberForm form)
    {
        numberForm = form;
        return *this;
    }
    // Numbers outside [lowest, highest] read as the default (int and double keys, and
    // int accessor pairs).
    StoredKey& inRange(double lowest, double highest)
    {
        low = lowest;
        high = highest;
        return *this;
    }

    std::string key;
    Field field;
    TextForm textForm = TextForm::Plain;
    NumberForm numberForm = NumberForm::Fixed;
    std::string olderKey;
    double low = 0.0; // both zero: no range
    double high = 0.0;
};

// Options of a whole table.
struct StoredKeyOptions {
    // Doubles that are not finite throw (driver files) instead of being taken.
    bool finiteDoubles = false;
};

template <class Values>
using StoredKeys = std::vector<StoredKey<Values>>;

template <class Member>
struct MemberPointer;
template <class Class, class Type>
struct MemberPointer<Type Class::*> {
    using Values = Class;
    using Field = Type;
};

// An enumeration field (see enum_codes.h) reached as its stored number. Any number is taken;
// enumKey is the checked form.
template <auto member>
auto enumField()
{
    using Values = typename MemberPointer<decltype(member)>::Values;
    using E = typename MemberPointer<decltype(member)>::Field;
    return FieldAccess<Values, std::int32_t>{
        [](const Values& v) { return static_cast<std::int32_t>(enumCode(v.*member)); },
        [](Values& v, std::int32_t code) { v.*member = static_cast<E>(code); }};
}

// A key bound to an enumeration field: written as the value's number; read back only when the
// number is one of the enumeration's, another one reads as the default.
template <auto member>
StoredKey<typename MemberPointer<decltype(member)>::Values> enumKey(std::string name)
{
    using Values = typename MemberPointer<decltype(member)>::Values;
    using E = typename MemberPointer<decltype(member)>::Field;
    return StoredKey<Values>(std::move(name), enumField<member>()).inRange(0, highestEnumCode<E>());
}

// A double in the entry's number form.
template <class Values>
void writeStoredDouble(ISettings& settings, const StoredKey<Values>& entry, double value)
{
    switch (entry.numberForm) {
    case NumberForm::Fixed: settings.setDouble(entry.key, value); break;
    case NumberForm::Compact: settings.setDoubleCompact(entry.key, value); break;
    case NumberForm::WholeNumber: settings.setInt(entry.key, static_cast<std::int32_t>(value)); break;
    }
}

template <class Values>
void writeStoredKey(ISettings& settings, const StoredKey<Values>& entry, const Values& values)
{
    std::visit(
        [&](auto field) {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, bool Values::*>)
                settings.setBool(entry.key, values.*field);
            else if constexpr (std::is_same_v<F, std::int32_t Values::*>)
                settings.setInt(entry.key, values.*field);
            else if constexpr (std::is_same_v<F, double Values::*>)
                writeStoredDouble(settings, entry, values.*field);
            else if constexpr (std::is_same_v<F, std::string Values::*>) {
                if (entry.textForm == TextForm::Quoted)
                    settings.setQuotedString(entry.key, values.*field);
                else
                    settings.setString(entry.key, values.*field);
            } else if constexpr (std::is_same_v<F, FieldAccess<Values, std::int32_t>>)
                settings.setInt(entry.key, field.get(values));
            else
                writeStoredDouble(settings, entry, field.get(values));
        },
        entry.field);
}

// The key's value into values; a missing key takes the same field of defaults (or the
// older key, read with that default).
template <class Values>
void readStoredKey(ISettings& settings, const StoredKey<Values>& entry, Values& values, const Values& defaults,
                   const StoredKeyOptions& options = {})
{
    const bool older = !entry.olderKey.empty() && !settings.contains(entry.key);
    const std::string& key = older ? entry.olderKey : entry.key;
    const bool ranged = entry.low != 0.0 || entry.high != 0.0;
    std::visit(
        [&](auto field) {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, bool Values::*>) {
                values.*field = settings.getBool(key, defaults.*field);
            } else if constexpr (std::is_same_v<F, std::int32_t Values::*>) {
                values.*field = ranged ? settings.getIntInRange(key, defaults.*field, static_cast<int>(entry.low),
                                                                static_cast<int>(entry.high))
                                       : settings.getInt(key, defaults.*field);
            } else if constexpr (std::is_same_v<F, double Values::*>) {
                if (ranged)
                    values.*field = settings.getDoubleInRange(key, defaults.*field, entry.low, entry.high);
                else if (options.finiteDoubles)
                    values.*field = readFiniteDouble(settings, key, defaults.*field);
                else
                    values.*field = settings.getDouble(key, defaults.*field);
            } else if constexpr (std::is_same_v<F, std::string Values::*>) {
                if (entry.textForm == TextForm::Plain || entry.textForm == TextForm::Chunked)
                    values.*field = settings.getString(key, defaults.*field, entry.textForm == TextForm::Chunked);
                else
                    values.*field = settings.getQuotedString(key, defaults.*field);
            } else if constexpr (std::is_same_v<F, FieldAccess<Values, std::int32_t>>) {
                const std::int32_t def = field.get(defaults);
                field.set(values, ranged ? settings.getIntInRange(key, def, static_cast<int>(entry.low),
                                                                  static_cast<int>(entry.high))
                                         : settings.getInt(key, def));
            } else {
                field.set(values, options.finiteDoubles ? readFiniteDouble(settings, key, field.get(defaults))
                                                        : settings.getDouble(key, field.get(defaults)));
            }
        },
        entry.field);
}

template <class Values>
void writeStoredKeys(ISettings& settings, const StoredKeys<Values>& keys, const Values& values)
{
    for (const StoredKey<Values>& entry : keys)
        writeStoredKey(settings, entry, values);
}

template <class Values>
void readStoredKeys(ISettings& settings, const StoredKeys<Values>& keys, Values& values, const Values& defaults,
                    const StoredKeyOptions& options = {})
{
    for (const StoredKey<Values>& entry : keys)
        readStoredKey(settings, entry, values, defaults, options);
}

// The entry of a table that fills field; the table must hold it.
template <class Values, class Field>
const StoredKey<Values>& storedKeyOf(const StoredKeys<Values>& keys, Field field)
{
    for (const StoredKey<Values>& entry : keys) {
        if (const Field* held = std::get_if<Field>(&entry.field); held && *held == field)
            return entry;
    }
    throw std::logic_error("No stored key for this field");
}

// Stores value and reports whether it differed: the compare-and-store step of every setter
// that marks its owner modified only on a real change.
template <class T>
bool storeIfChanged(T& stored, T value)
{
    if (stored == value)
        return false;
    stored = std::move(value);
    return true;
}

} // namespace kelvora
