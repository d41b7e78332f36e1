#pragma once
// Helpers of the driver library tests: golden-file comparison and driver folders whose load
// order (oldest creation time first) is fixed by the test.

#include <string>

namespace kelvora::test {

// Compares with tests/drivers/golden/<goldenCase> byte for byte; on a mismatch leaves the
// actual bytes beside the build tree's test data as <goldenCase>.actual and names the first
// differing byte.
void expectDriverGolden(const std::string& actual, const std::string& goldenCase);

// Writes bytes as a new file at path whose creation time (modification time where the file
// system has none) is later than that of the file at previousPath, when one is given.
void writeFileNewerThan(const std::string& path, const std::string& bytes, const std::string& previousPath);

} // namespace kelvora::test
