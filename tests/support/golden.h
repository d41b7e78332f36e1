#pragma once
// Byte-for-byte comparison with golden files under tests/. On a mismatch the actual bytes
// are left as <stem>.actual.<ext> in the build tree and the first differing offset is named.
// KELVORA_UPDATE_GOLDEN=1 rewrites the golden file instead; review the diff before committing.

#include <string>

namespace kelvora::test {

// goldenPath is relative to tests/, e.g. "drivers/golden/default.ppr".
void expectMatchesGolden(const std::string& actual, const std::string& goldenPath);

} // namespace kelvora::test
