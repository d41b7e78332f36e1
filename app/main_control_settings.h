#pragma once
// The main control's user layout settings.

namespace kelvora {

// Whether the part information window is shown.
inline constexpr const char* kShowPartInfoKey = "ShowPartInfo";

} // namespace kelvora
