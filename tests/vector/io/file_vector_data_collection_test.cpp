/*
 * Reads a small binary fixture of vector data into a collection, checks the geometry it yields,
 * then writes the collection out again and compares the bytes, so that a value dropped, reordered
 * or rounded on the way in shows up. The second test gives the same reader a missing path, a
 * folder, a cut copy, a collection that does not own its data and a file holding only a zero
 * count. It checks both the returned flag and what the collection holds afterwards, because a
 * failed read may still leave data behind.
 */
#include "vector/io/file_vector_data_collection.h"

#include "support/test_env.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

const char* const kFixture = "vector/data/collection/two_files.bin";

// The stream form written back, a closed curve with its first point repeated at the end, as the
// fixture's script writes it.
std::string writeStreamForm(const VectorDataCollection& collection)
{
    QByteArray bytes;
    // The pinned version keeps the byte layout from following the Qt release the test is built
    // with.
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(17);
    stream << quint64(collection.count());
    for (int v = 0; v < collection.count(); ++v) {
        const VectorData& vd = *collection.at(v);
        stream << quint64(vd.curveCount());
        for (const Polyline* c : vd.curves()) {
            const int n = c->count();
            // A closed curve of 3 points gets a count of 4 and the indices 0, 1, 2 and 3 % 3 = 0;
            // for an open curve the modulo changes nothing.
            stream << quint64(c->isClosed() ? n + 1 : n);
            for (int i = 0; i < (c->isClosed() ? n + 1 : n); ++i) {
                const Point3D& p = *c->getPoint(i % n);
                stream << p.x << p.y << p.z;
            }
        }
    }
    return bytes.toStdString();
}

TEST(FileVectorDataCollection, ReadsTheFixtureAndWritesTheSameBytesBack)
{
    VectorDataCollection collection(true);
    ASSERT_TRUE(File_VectorDataCollection(test::dataPath(kFixture)).read(collection));
    ASSERT_EQ(collection.count(), 2);
    const VectorData& first = *collection.at(0);
    ASSERT_EQ(first.curveCount(), 2);
    EXPECT_TRUE(first.curve(0)->isClosed());
    // The file stores 4 points for this curve; the repeated one becomes the closed flag and is not
    // counted.
    EXPECT_EQ(first.curve(0)->count(), 3);
    EXPECT_FALSE(first.curve(1)->isClosed());
    EXPECT_EQ(*first.curve(1)->getPoint(1), Point3D(2, 3.25, 0.5));
    EXPECT_EQ(first.getBoundingBox().minY, -1.5);
    EXPECT_EQ(first.getId(), 0u);
    EXPECT_TRUE(first.getFilePath().empty());
    EXPECT_EQ(collection.at(1)->curve(0)->count(), 4);
    EXPECT_EQ(collection.getBoundingBox().maxX, 20.0);

    EXPECT_EQ(writeStreamForm(collection), test::readFileBytes(test::dataPath(kFixture)));
}

TEST(FileVectorDataCollection, FailuresKeepWhatWasRead)
{
    const std::string dir = test::makeTempDir("vector_collection");
    VectorDataCollection collection(true);
    EXPECT_FALSE(File_VectorDataCollection(dir + "/missing.bin").read(collection));
    EXPECT_FALSE(File_VectorDataCollection(dir).read(collection)); // a folder
    EXPECT_EQ(collection.count(), 0);

    // Cut inside the second vector data: the first one is whole.
    const std::string bytes = test::readFileBytes(test::dataPath(kFixture));
    // A point takes 24 bytes, so losing 20 cuts into the very last one.
    ASSERT_TRUE(test::writeFileBytes(dir + "/cut.bin", bytes.substr(0, bytes.size() - 20)));
    EXPECT_FALSE(File_VectorDataCollection(dir + "/cut.bin").read(collection));
    ASSERT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.at(0)->curveCount(), 2);

    // A collection that only refers to its data cannot take new vector data.
    VectorDataCollection borrowing(false);
    EXPECT_FALSE(File_VectorDataCollection(test::dataPath(kFixture)).read(borrowing));
    EXPECT_EQ(borrowing.count(), 0);

    VectorDataCollection empty(true);
    // Eight zero bytes are one complete quint64 count of 0: a valid collection without data, not a
    // failed read.
    ASSERT_TRUE(test::writeFileBytes(dir + "/none.bin", std::string(8, '\0')));
    EXPECT_TRUE(File_VectorDataCollection(dir + "/none.bin").read(empty));
    EXPECT_EQ(empty.count(), 0);
}

} // namespace
} // namespace kelvora
