// The toolpath records against a fixture written from the published byte layout by a script
// (golden/make_two_operations.py), read back, and damaged streams that must fail cleanly.

#include "toolpath/core/record_archive.h"
#include "toolpath/core/toolpath_records.h"
#include "toolpath/core/type_root.h"

#include "foundation/hostile_mutations.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace kelvora::toolpath {
namespace {

// Fills in the pure calculation hooks with nothing, so that a TypeRoot can be created and used
// purely as a container for record data.
class RecordRoot : public TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return 0; }
    void clear() override {}
};

// The values are tied to the fixture: changing one here breaks the byte comparison and also the
// read-back test, which repeats them as literals.
void fillFirst(RecordRoot& root)
{
    root.setCalculated();
    root.layers().values() = {10.0, 8.0, 6.0};
    auto& moves = root.movements().movements();
    TCMovementBaseData a(1.0, 2.0, -3.5);
    a.setGridColumn(4);
    a.setExtraValue(true, 1);
    a.setFeedFactor(0.5);
    a.setFraction(0.5);
    TCMovementBaseData b(1.0, 2.0, 25.0);
    // Both marks are set on one movement so that the read-back can check that the flags combine.
    b.setRapid();
    b.setNoCut();
    moves = {a, b};
}

// Covers what the first record leaves out: rotary flags, a tilt without any layer values and a
// wrapped movement.
void fillSecond(RecordRoot& root)
{
    root.setCalculated();
    root.setRotary(true);
    root.setFullRotation(true);
    root.layers().setTilt(15.0, 2.0, -1.0);
    TCMovementBaseData m(5.0, 360.0, 12.0);
    m.setGridColumn(7);
    // 0.001 lies below the smallest feed step of 1/200, so this exercises the lower end of the
    // byte, while the fraction of 1.0 takes the upper end.
    m.setFeedFactor(0.001);
    m.setFraction(1.0);
    m.setWrapAround();
    root.movements().movements() = {m};
}

std::string readFixture()
{
    // Opened in binary mode, since a text mode that translates line ends would alter the record
    // bytes.
    std::ifstream in(kelvora::test::dataPath("toolpath/core/golden/two_operations.kvt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void readTwo(const std::string& bytes, RecordRoot& first, RecordRoot& second)
{
    std::istringstream in(bytes);
    // One reader has to serve both records. A class preamble stands in the stream only where its
    // class first occurs, so the second record depends on what the reader met in the first.
    RecordReader reader(in);
    reader.readHeader();
    readTypeRoot(reader, first);
    readTypeRoot(reader, second);
}

TEST(ToolpathRecords, TwoOperationsMatchTheFixture)
{
    RecordRoot first;
    RecordRoot second;
    fillFirst(first);
    fillSecond(second);
    std::ostringstream out;
    // A single writer for both records, so the second leaves out the preambles already written.
    RecordWriter writer(out);
    writer.writeHeader();
    writeTypeRoot(writer, first);
    writeTypeRoot(writer, second);
    test::expectMatchesGolden(out.str(), "toolpath/core/golden/two_operations.kvt");
}

TEST(ToolpathRecords, FixtureReadsBack)
{
    RecordRoot first;
    RecordRoot second;
    readTwo(readFixture(), first, second);

    EXPECT_TRUE(first.isCalculated());
    EXPECT_FALSE(first.isRotary());
    EXPECT_EQ(first.layers().values(), (std::vector<double>{10.0, 8.0, 6.0}));
    ASSERT_EQ(first.movementCount(), 2);
    const auto& a = first.movements().movements()[0];
    EXPECT_EQ(a.z(), -3.5);
    EXPECT_EQ(a.gridColumn(), 4);
    EXPECT_EQ(a.extraValue(), 1);
    // Both were set from 0.5 but on different scales: 200 steps give 100, 255 steps give 128.
    EXPECT_EQ(a.feedFactorByte(), 100);
    EXPECT_EQ(a.fractionByte(), 128);
    EXPECT_EQ(first.movements().movements()[1].flags(), Rapid | NoCut);

    EXPECT_TRUE(second.isRotary());
    EXPECT_TRUE(second.isFullRotation());
    EXPECT_TRUE(second.layers().values().empty());
    EXPECT_EQ(second.layers().tiltAngle(), 15.0);
    // The secant has to fit the angle that was read; for 15 degrees it is about 1.0353.
    EXPECT_NEAR(second.layers().tiltSecant(), 1.0 / std::cos(15.0 * M_PI / 180.0), 1e-12);
    ASSERT_EQ(second.movementCount(), 1);
    EXPECT_TRUE(second.movements().movements()[0].isWrapAround());
}

TEST(ToolpathRecords, EmptyFirstToolpathDefersTheMovementPreamble)
{
    RecordRoot empty;
    RecordRoot filled;
    fillFirst(filled);
    std::ostringstream out;
    RecordWriter writer(out);
    writeTypeRoot(writer, empty);
    // Taken between the two writes, so the size of the second record can be found by subtraction.
    const std::size_t emptyBytes = out.str().size();
    writeTypeRoot(writer, filled);
    // TypeRoot 5 + 3 flags + layer array 5 + 8 + 24 + array 5 + vector 5 + 8 + 4
    EXPECT_EQ(emptyBytes, 67u);
    // the second record: 3 flags + 8 + 24 + 24 + 8 + 4 + movement preamble 5 + 2 x 33
    EXPECT_EQ(out.str().size() - emptyBytes, 3u + 8 + 24 + 24 + 8 + 4 + 5 + 66);

    std::istringstream in(out.str());
    // No header was written to this stream, so none is read; the records start at the first byte.
    RecordReader reader(in);
    RecordRoot a;
    RecordRoot b;
    readTypeRoot(reader, a);
    readTypeRoot(reader, b);
    EXPECT_EQ(a.movementCount(), 0);
    EXPECT_EQ(b.movementCount(), 2);
}

TEST(ToolpathRecords, DamagedStreamsFailCleanly)
{
    const std::string bytes = readFixture();
    // By the sizes in the test above, the first record takes 162 bytes with its preambles and the
    // second 80, which leaves 40 for the header.
    ASSERT_EQ(bytes.size(), 282u);
    for (const auto& m : test::hostileMutations(bytes, 1811, 64, 200)) {
        SCOPED_TRACE(m.name);
        RecordRoot first;
        RecordRoot second;
        // Filled beforehand so that there is an earlier toolpath, with one movement, for a failed
        // read to leave alone.
        fillSecond(second);
        // A mutated stream may still read well, so an exception is not demanded. An exception of
        // another type is not caught here and fails the test.
        try {
            readTwo(m.bytes, first, second);
        } catch (const RecordStreamError&) {
            // a failed read leaves the previous toolpath as it was
            EXPECT_LE(second.movementCount(), 1);
        }
    }
}

TEST(ToolpathRecords, CountBeyondTheDataIsRefusedBeforeReserving)
{
    std::ostringstream out;
    RecordWriter writer(out);
    writer.writePreamble(RecordClass::MovementArray);
    writer.writePreamble(RecordClass::MovementVector);
    // The stream announces 2^60 movements and ends after the next field. The count therefore has
    // to be checked against the bytes left before memory is requested for it.
    writer.writeU64(std::uint64_t(1) << 60);
    writer.writeU32(0);
    std::istringstream in(out.str());
    RecordReader reader(in);
    TCMovementBaseDataArray array;
    // Three elements make it visible whether the refused read touched the array.
    array.movements().resize(3);
    EXPECT_THROW(readMovementArray(reader, array), RecordStreamError);
    EXPECT_EQ(array.movements().size(), 3u);
}

TEST(ToolpathRecords, OlderVersionsUseNarrowCounts)
{
    // version 5: uint32 counts, item versions on both vectors
    std::ostringstream out;
    RecordWriter writer(out);
    writer.writePreamble(RecordClass::LayerDataArray);
    // Count 1, then item version 0, each four bytes wide, followed by the single layer value and
    // three zero doubles for the tilt.
    writer.writeU32(1);
    writer.writeU32(0);
    writer.writeDouble(4.0);
    for (int i = 0; i < 3; ++i)
        writer.writeDouble(0.0);
    std::istringstream in(out.str());
    RecordReader reader(in);
    // With no header in the stream the version is set by hand, and before the read, since it
    // decides how the counts are laid out.
    reader.setLibraryVersion(5);
    TCLayerDataArray layers;
    readLayerArray(reader, layers);
    EXPECT_EQ(layers.values(), std::vector<double>{4.0});
    // Nothing may be left over, which shows that the reader also consumed the tilt values after
    // the layer.
    EXPECT_EQ(reader.bytesLeft(), 0u);
}

} // namespace
} // namespace kelvora::toolpath
