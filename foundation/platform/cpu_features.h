#pragma once
// What the processor can do beyond the plain x86-64 that the build targets, for the loops that
// carry a faster form (gnu::target) beside their plain one.

namespace kelvora::platform {

// Whether the processor runs AVX2 code; false on other processors. Asked of the processor once.
bool hasAvx2();

} // namespace kelvora::platform
