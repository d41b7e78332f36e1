#pragma once
// Test environment shared by every suite: a private temp folder that stands in for the
// user's home, settings and data folders, and paths to committed test data.

#include <string>

namespace kelvora::test {

// Root of the per-process temporary folder; created by the test main before any test runs.
const std::string& tempRoot();

// A fresh, empty folder below tempRoot() for one test.
std::string makeTempDir(const std::string& name);

// Absolute path of a file under tests/ in the source tree, e.g. dataPath("foundation/data/x.txt").
std::string dataPath(const std::string& relative);

// Absolute path of a file or folder under the tests' build folder, e.g. buildPath("artefacts").
// Both folders are known to this file only, so no other test file's compile depends on where
// the checkout lies (the compiler cache serves every checkout alike).
std::string buildPath(const std::string& relative);

// Reads a whole file as bytes; an empty string when it cannot be opened.
std::string readFileBytes(const std::string& path);

// Writes bytes to a file, replacing it; returns false when it cannot be written.
bool writeFileBytes(const std::string& path, const std::string& bytes);

} // namespace kelvora::test
