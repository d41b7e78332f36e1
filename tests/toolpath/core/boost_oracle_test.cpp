// The toolpath records against Boost.Serialization's own binary archive: classes with the same
// fields, written by the library, must give the bytes of our fixture. Only this test links
// Boost.Serialization; the program writes the records itself.

#include "support/test_env.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace kelvora::test {
namespace {

struct Move {
    double x = 0, y = 0, z = 0;
    std::int32_t gridColumn = 0;
    std::uint16_t extraValue = 0;
    std::uint8_t feedFactor = 200, fraction = 0, flags = 0;
    template <class A>
    void serialize(A& ar, unsigned)
    {
        ar& x& y& z& gridColumn& extraValue& feedFactor& fraction& flags;
    }
};

struct Moves {
    std::vector<Move> moves;
    template <class A>
    void serialize(A& ar, unsigned)
    {
        ar& moves;
    }
};

struct Layers {
    std::vector<double> values;
    double angle = 0, pivotX = 0, pivotZ = 0;
    template <class A>
    void serialize(A& ar, unsigned)
    {
        ar& values& angle& pivotX& pivotZ;
    }
};

struct Root {
    bool calculated = false, rotary = false, fullRotation = false;
    Layers layers;
    Moves moves;
    template <class A>
    void serialize(A& ar, unsigned)
    {
        ar& calculated& rotary& fullRotation& layers& moves;
    }
};

TEST(ToolpathRecords, BoostWritesTheSameBytes)
{
    Root first;
    first.calculated = true;
    first.layers.values = {10.0, 8.0, 6.0};
    first.moves.moves = {{1.0, 2.0, -3.5, 4, 1, 100, 128, 0x02}, {1.0, 2.0, 25.0, 0, 0, 200, 0, 0x09}};
    Root second;
    second.calculated = second.rotary = second.fullRotation = true;
    second.layers.angle = 15.0;
    second.layers.pivotX = 2.0;
    second.layers.pivotZ = -1.0;
    second.moves.moves = {{5.0, 360.0, 12.0, 7, 0, 1, 255, 0x04}};

    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << first << second;
    }
    std::ifstream in(kelvora::test::dataPath("toolpath/core/golden/two_operations.kvt"), std::ios::binary);
    const std::string fixture((std::istreambuf_iterator<char>(in)), {});
    std::string written = out.str();
    ASSERT_EQ(written.size(), fixture.size());
    // Debian's Boost declares library version 18 in the header (bytes 30 and 31) and its
    // native long of 8 bytes (byte 33); the file format has 19 and 4. No layout rule of the
    // records differs.
    ASSERT_EQ(written.substr(30, 2), std::string("\x12\x00", 2));
    ASSERT_EQ(written[33], 8);
    written[30] = 19;
    written[33] = 4;
    EXPECT_TRUE(written == fixture);
}

} // namespace
} // namespace kelvora::test
