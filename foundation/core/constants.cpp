/*
 * Looks up fixed values in constant tables by key and classifies SpaceMouse devices by their ids.
 * The table lookups share one linear search and return an empty optional for an unknown key,
 * except the operation mask, which throws instead.
 */
#include "foundation/core/constants.h"

#include <algorithm>
#include <stdexcept>

namespace kelvora {
namespace {

template <typename Table, typename Key>
auto findValue(const Table& table, const Key& key) -> std::optional<typename Table::value_type::second_type>
{
    // Keys must compare equal exactly, and the first matching entry wins if a key occurs twice.
    const auto it = std::find_if(table.begin(), table.end(), [&key](const auto& entry) { return entry.first == key; });
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

template <typename Table>
bool contains(const Table& table, std::uint16_t id)
{
    return std::find(table.begin(), table.end(), id) != table.end();
}

} // namespace

std::optional<std::string_view> languageDisplayName(std::string_view code)
{
    return findValue(languageDisplayNames, code);
}

std::optional<std::string_view> languageCodeForName(std::string_view name)
{
    return findValue(languageCodesByName, name);
}

std::int64_t operationSettingMask(int settingBit)
{
    // The optional is tested for presence, not for its value, so a stored mask of 0 would still be
    // returned.
    if (const auto mask = findValue(operationSettingMasks, settingBit))
        return *mask;
    throw std::out_of_range("invalid map<K, T> key");
}

std::optional<int> geometryFileType(std::string_view extension)
{
    return findValue(geometryFileTypesByExtension, extension);
}

std::optional<int> vectorFileType(std::string_view extension)
{
    return findValue(vectorFileTypesByExtension, extension);
}

SpaceMouseKind spaceMouseKind(std::uint16_t usage, std::uint16_t vendorId, std::uint16_t productId)
{
    // Both usage and vendor must match before the product id counts, since product ids are only
    // meaningful within a vendor.
    if (usage != spaceMouseUsage || !contains(spaceMouseVendorIds, vendorId))
        return SpaceMouseKind::None;
    if (contains(spaceMouseProductIds, productId))
        return SpaceMouseKind::Wired;
    if (contains(spaceMouseWirelessProductIds, productId))
        return SpaceMouseKind::Wireless;
    return SpaceMouseKind::None;
}

} // namespace kelvora
