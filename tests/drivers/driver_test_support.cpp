#include "driver_test_support.h"

#include "support/test_env.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvora::test {

namespace {

// The time the library orders by.
QDateTime creationTime(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

} // namespace

void writeFileNewerThan(const std::string& path, const std::string& bytes, const std::string& previousPath)
{
    const QDateTime previous = previousPath.empty() ? QDateTime() : creationTime(previousPath);
    // The file system's clock is coarse: make the file again until its time is later.
    do {
        std::filesystem::remove(path);
        ASSERT_TRUE(writeFileBytes(path, bytes)) << path;
    } while (previous.isValid() && creationTime(path) <= previous);
}

} // namespace kelvora::test
