#pragma once
// Reading a vector file in tests: the shapes land in a fresh vector data object.

#include "support/fake_progress.h"
#include "support/test_env.h"
#include "vector/io/file_vector_data.h"
#include "vector/shape_list.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kelvora::test {

struct VectorRead {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::unique_ptr<VectorData> data = std::make_unique<VectorData>();
    std::unique_ptr<VectorDataShapeList> shapes = std::make_unique<VectorDataShapeList>(*data);
};

// Reads path with the file class FileType (a File_VectorData), in millimetres.
template <typename FileType>
VectorRead readVectorFile(const std::string& path)
{
    VectorRead r;
    FileType file{std::filesystem::path(path)};
    FakeProgress progress;
    r.result = file.read(progress, *r.shapes, false, 30);
    return r;
}

// Writes text to a fresh temporary file with the given extension and reads it.
template <typename FileType>
VectorRead readVectorText(const std::string& text, const std::string& extension)
{
    static int counter = 0;
    const std::string path = makeTempDir(extension + std::to_string(counter++)) + "/t." + extension;
    EXPECT_TRUE(writeFileBytes(path, text));
    return readVectorFile<FileType>(path);
}

} // namespace kelvora::test
