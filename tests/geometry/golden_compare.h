#pragma once
// Byte-for-byte comparison of written files with tests/geometry/golden/<name>. On a mismatch
// the actual bytes are kept as <stem>.actual<ext> in the build tree and the first differing
// offset is reported. KELVORA_UPDATE_GOLDEN=1 rewrites the golden file instead (review the
// diff before committing it).

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kelvora::test {

inline ::testing::AssertionResult matchesGolden(const std::string& actualPath, const std::string& name)
{
    const std::string goldenPath = dataPath("geometry/golden/" + name);
    const std::string actual = readFileBytes(actualPath);
    const char* update = std::getenv("KELVORA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        writeFileBytes(goldenPath, actual);
        return ::testing::AssertionSuccess();
    }
    const std::string golden = readFileBytes(goldenPath);
    if (actual == golden && !golden.empty())
        return ::testing::AssertionSuccess();
    const std::filesystem::path n(name);
    const std::string kept = std::string(KELVORA_TEST_BUILD_DIR) + "/" + n.stem().string() + ".actual"
        + n.extension().string();
    writeFileBytes(kept, actual);
    const auto diff = std::mismatch(actual.begin(), actual.end(), golden.begin(), golden.end());
    return ::testing::AssertionFailure() << name << " differs from its golden file at byte "
                                         << (diff.first - actual.begin()) << " (sizes " << actual.size() << " and "
                                         << golden.size() << "); actual kept in " << kept;
}

} // namespace kelvora::test
