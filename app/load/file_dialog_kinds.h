#pragma once
// The kinds of file dialog the loading and saving commands open.

namespace kelvora {

// Data files: the dialog starts in the remembered data folder and remembers the chosen one.
inline constexpr int kDataFiles = 3;

} // namespace kelvora
