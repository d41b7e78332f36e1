/*
 * Either rewrites the golden file or compares it whole, reporting a mismatch as a non-fatal
 * failure so that the calling test runs on.
 */
#include "support/golden.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kelvora::test {

void expectMatchesGolden(const std::string& actual, const std::string& goldenPath)
{
    const std::string fullPath = dataPath(goldenPath);
    if (const char* update = std::getenv("KELVORA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        writeFileBytes(fullPath, actual);
        return;
    }
    const std::string golden = readFileBytes(fullPath);
    if (actual == golden)
        return;
    const std::filesystem::path name = std::filesystem::path(goldenPath).filename();
    const std::string actualPath = buildPath(name.stem().string()) + ".actual" + name.extension().string();
    writeFileBytes(actualPath, actual);
    std::size_t offset = 0;
    // Stops at the shorter text's end, so where one is a prefix of the other the offset is the
    // shorter length: "abc" against "abcd" gives 3.
    while (offset < actual.size() && offset < golden.size() && actual[offset] == golden[offset])
        ++offset;
    ADD_FAILURE() << goldenPath << " differs at byte " << offset << " (actual " << actual.size() << " bytes, golden "
                  << golden.size() << "); actual written to " << actualPath;
}

} // namespace kelvora::test
