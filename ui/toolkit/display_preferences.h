#pragma once
// The preferences that decide how controls show distances: the active ones, or the defaults
// (mm) when no preferences are active yet.

namespace kelvora {
class Preferences;
} // namespace kelvora

const kelvora::Preferences& displayPreferences();
