// The names of the batch output's programs, one per part, and the messages of the command-line
// files.

#include "app/main_control.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(BatchOutputPath, SecondAndLaterPartsAreNumbered)
{
    struct Case {
        const char* output;
        int part;
        const char* expected;
    };
    const Case cases[] = {
        {"/out/prog.nc", 0, "/out/prog.nc"},
        {"/out/prog.nc", 1, "/out/prog#02.nc"},
        {"/out/prog.nc", 2, "/out/prog#03.nc"},
        {"/out/prog.tap.nc", 9, "/out/prog.tap#10.nc"},
        // Without an extension the number is appended (the postprocessor's extension follows).
        {"/out/prog", 1, "/out/prog02"},
        // A dot in a folder name is no extension: the program stays in its folder.
        {"/out/v1.2/prog", 1, "/out/v1.2/prog02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainControl::batchOutputPath(QString::fromUtf8(c.output), c.part), QString::fromUtf8(c.expected))
            << c.output << " part " << c.part;
}

TEST(CommandLineMessages, NameTheFileAndTheKindsTaken)
{
    EXPECT_EQ(MainControl::commandLineFileMissingMessage("/data/a b.stl"),
              "The file '/data/a b.stl', specified as command line parameter, does not exist. Use an absolute "
              "path when naming the file.");
    EXPECT_TRUE(MainControl::commandLineFileUnknownMessage().contains(
        "\nKVJ, KVW, KVS, STL, DXF, WRL, AI, EPS, SVG, BMP, GIF, JPG, PNG, TIFF, WEBP (all to be used as input).\n"));
    EXPECT_EQ(MainControl::loadErrorMessage('G', 1001), "Unable to load file.\n(code G1)");
}

} // namespace
} // namespace kelvora
