#pragma once
// Driver folders for the library tests whose load order (oldest creation time first) is
// fixed by the test.

#include <string>

namespace kelvora::test {

// Writes bytes as a new file at path whose creation time (modification time where the file
// system has none) is later than that of the file at previousPath, when one is given.
void writeFileNewerThan(const std::string& path, const std::string& bytes, const std::string& previousPath);

} // namespace kelvora::test
