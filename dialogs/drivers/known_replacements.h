#pragma once
// The replacements the user chose for drivers that projects name but the libraries lack, as
// kept in the user settings: one "hash|replacement" entry per missing name, and beside it the
// missing name itself, so that two names of one hash never share a replacement.

#include <QStringList>

#include <cstdint>
#include <map>
#include <string>

namespace kelvora {

// The hash under which the project model records a missing driver name (each byte read as a
// signed char, combined as the model does); 0 for the empty name.
std::uint64_t missingNameHash(const std::string& name);

struct KnownReplacement {
    std::string replacement; // the replacing driver's name (a cutter's display name), UTF-8
    std::string missingName; // empty for entries stored without it: they match by hash alone
};

using KnownReplacements = std::map<std::uint64_t, KnownReplacement>;

// entries: "hash|replacement" (the replacement may itself hold "|"); an entry without "|", with
// a blank part or a hash that is 0 or not an unsigned decimal is dropped; a later entry of the
// same hash wins. names: "hash|missing name", attached to the entries of that hash.
KnownReplacements parseKnownReplacements(const QStringList& entries, const QStringList& names);
// In ascending hash order.
QStringList formatKnownReplacementEntries(const KnownReplacements& known);
QStringList formatKnownReplacementNames(const KnownReplacements& known);

// The replacement remembered for that missing name, or null when there is none or when it was
// chosen for another name of the same hash.
const KnownReplacement* findKnownReplacement(const KnownReplacements& known, const std::string& missingName);

} // namespace kelvora
