/*
 * Exports a small computed height grid with File_XYZ and compares the resulting text byte for
 * byte. SmallGrid supplies heights that reveal both indices, and an XyzPointWindow sets the
 * spacing and the part of the grid to write. The second test covers cancelling and a path that
 * cannot be opened.
 */
#include "geometry/io/file_xyz.h"

#include "geometry/geometry_fakes.h"
#include "geometry/io/cad_load_result.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace kelvora {
namespace {

// value(i, j) = 10 * i + j + 0.5
class SmallGrid final : public IHeightGrid {
public:
    SmallGrid(int first, int second) : m_first(first), m_second(second) {}
    int countFirst() const override { return m_first; }
    int countSecond() const override { return m_second; }
    // Both indices can be read back from the height: 21.5 belongs to first index 2 and second
    // index 1, so swapped indices show up in the text.
    double value(int first, int second) const override { return 10.0 * first + second + 0.5; }

private:
    int m_first;
    int m_second;
};

// Coordinates come from the grid index times the spacing, not from the distance to the window's
// start. With starts 1, 1 and a first cut of 1, only index (1, 1) of the 3 by 2 grid remains,
// written as 1.25, 2 and 11.5. In inches x becomes 2.5 / 25.4 = 0.0984252. A window without points
// still gives the header and Loaded.
TEST(FileXyz, WritesHeaderAndOnePointPerLineFirstIndexFastest)
{
    struct Case {
        const char* name;
        int startFirst, startSecond, cutFirst, cutSecond;
        bool inch;
        std::string text;
    };
    const Case cases[] = {
        {"whole grid", 0, 0, 0, 0, false,
         "# Kelvora XYZ export\n"
         "0.000000e+00 0.000000e+00 5.000000e-01\n"
         "1.250000e+00 0.000000e+00 1.050000e+01\n"
         "2.500000e+00 0.000000e+00 2.050000e+01\n"
         "0.000000e+00 2.000000e+00 1.500000e+00\n"
         "1.250000e+00 2.000000e+00 1.150000e+01\n"
         "2.500000e+00 2.000000e+00 2.150000e+01\n"},
        {"offsets and cuts", 1, 1, 1, 0, false,
         "# Kelvora XYZ export\n"
         "1.250000e+00 2.000000e+00 1.150000e+01\n"},
        {"inch divides all three", 2, 1, 0, 0, true,
         "# Kelvora XYZ export\n"
         "9.842520e-02 7.874016e-02 8.464567e-01\n"},
        {"cuts equal to the counts", 0, 0, 3, 2, false, "# Kelvora XYZ export\n"},
    };
    const std::string dir = test::makeTempDir("xyz");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so each write must replace the longer or shorter text left by
        // the case before.
        File_XYZ file(dir + "/grid.xyz", c.inch);
        test::RecordingProgress progress;
        const XyzPointWindow window{.dx = 1.25,
                                    .dy = 2.0,
                                    .startFirst = c.startFirst,
                                    .startSecond = c.startSecond,
                                    .cutFirst = c.cutFirst,
                                    .cutSecond = c.cutSecond};
        EXPECT_EQ(file.write(&progress, SmallGrid(3, 2), window, 24), LoadResult::Loaded);
        EXPECT_EQ(test::readFileBytes(dir + "/grid.xyz"), c.text);
        EXPECT_EQ(progress.captions, std::vector<int>{24});
    }
}

TEST(FileXyz, CancelledExportDeletesTheFileAndSaysSo)
{
    const std::string path = test::makeTempDir("xyz_cancel") + "/grid.xyz";
    File_XYZ file(path, false);
    test::RecordingProgress progress;
    progress.cancelAfter = 2;
    EXPECT_EQ(file.write(&progress, SmallGrid(4, 5), {}, 25), LoadResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The second report cancels the export, and no further percentage follows it.
    EXPECT_EQ(progress.percentages, (std::vector<int>{0, 19}));

    File_XYZ unwritable(test::makeTempDir("xyz_bad") + "/missing/grid.xyz", false);
    EXPECT_THROW(unwritable.write(nullptr, SmallGrid(1, 1), {}, 24), std::ios_base::failure);
}

} // namespace
} // namespace kelvora
