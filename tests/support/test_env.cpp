/*
 * Creates the process's temporary folder on first use, hands out case folders below it, and moves
 * whole files to and from strings.
 */
#include "support/test_env.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace kelvora::test {

namespace {
// Owns the folder for the rest of the process; QTemporaryDir deletes it with its contents when
// this static is destroyed at exit.
std::unique_ptr<QTemporaryDir>& tempDirHolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

const std::string& tempRoot()
{
    static const std::string root = [] {
        auto& holder = tempDirHolder();
        holder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kelvora-test-XXXXXX");
        return holder->path().toStdString();
    }();
    return root;
}

std::string makeTempDir(const std::string& name)
{
    namespace fs = std::filesystem;
    // The name alone picks the folder, so a second call with the same name wipes what the first
    // one left. A failed removal is ignored, while a failed creation throws.
    const fs::path dir = fs::path(tempRoot()) / "cases" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}

std::string dataPath(const std::string& relative)
{
    return std::string(KELVORA_TEST_DATA_DIR) + "/" + relative;
}

std::string buildPath(const std::string& relative)
{
    return std::string(KELVORA_TEST_BUILD_DIR) + "/" + relative;
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace kelvora::test
