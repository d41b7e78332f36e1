#pragma once
// The cutter of a library name, for the script members that take one.

#include <QString>

namespace kelvora {
class Cutter;
} // namespace kelvora

namespace kvscript {

// Throws, naming the member, when the library has no cutter of that name.
kelvora::Cutter& cutterNamed(const QString& name, const char* member);

} // namespace kvscript
