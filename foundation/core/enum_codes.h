#pragma once
// Enumerations that files and dialog ids hold as numbers: their values run from 0 to a last
// one without gaps, and the number of a value is its underlying int. An enumeration joins by
// specialising EnumCodes next to its declaration; the conversions below then check a stored
// number against its table, so that every reader refuses an unknown number the same way.

#include <optional>

namespace kelvora {

// Specialise with `static constexpr E last = E::...;`, the value with the highest number.
template <class E>
struct EnumCodes;

// The stored number of a value.
template <class E>
constexpr int enumCode(E value)
{
    return static_cast<int>(value);
}

template <class E>
constexpr int highestEnumCode()
{
    return enumCode(EnumCodes<E>::last);
}

// The value a stored number names; none for a number outside the table.
template <class E>
constexpr std::optional<E> enumFromCode(int code)
{
    if (code < 0 || code > highestEnumCode<E>())
        return std::nullopt;
    return static_cast<E>(code);
}

} // namespace kelvora
