// Every 3D reader (STL, 3MF with its ZIP layer, VRML, 3D DXF with the group-code reader) and the
// bitmap loader on damaged variants of the committed fixtures: each read must end with a result
// code or a std::exception, and what a successful read produced must be finite.
#include "foundation/hostile_mutations.h"
#include "geometry/bitmap_data.h"
#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_fakes.h"
#include "geometry/io/cad3d_test_support.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_3mf.h"
#include "geometry/io/file_dxf.h"
#include "geometry/io/file_stl.h"
#include "geometry/vrml/file_vrml.h"
#include "geometry/zip/unzip_entries.h"
#include "support/test_env.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

bool finitePoint(const Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Reads path with the reader made by make; on success every corner must be finite.
void readGeometry(const std::string& path,
                  const std::function<std::unique_ptr<File_Geometry>(const std::string&)>& make)
{
    GeometryBuilder builder;
    test::RecordingProgress progress;
    LoadResult result = LoadResult::ExceptionWhileLoading;
    try {
        const std::unique_ptr<File_Geometry> file = make(path);
        result = file->read(&progress, &builder, false);
    } catch (const std::exception&) {
        return;
    } catch (...) {
        ADD_FAILURE() << "an exception that is no std::exception";
        return;
    }
    if (result != LoadResult::Loaded)
        return;
    for (std::uint64_t f = 0; f < builder.getFacetCount(); ++f) {
        const Facet facet = builder.getFacet(f);
        if (!finitePoint(facet.vertex0) || !finitePoint(facet.vertex1) || !finitePoint(facet.vertex2)) {
            ADD_FAILURE() << "facet " << f << " has a corner that is not finite";
            return;
        }
    }
}

using Reader = std::function<void(const std::string& path)>;

constexpr std::chrono::seconds kReadBound{10};

// Writes each mutation of the fixture's bytes to a temp file with the fixture's extension and
// reads it.
void sweep(const std::string& bytes, const std::string& extension, std::uint32_t seed, int truncations, int edits,
           const Reader& read)
{
    ASSERT_FALSE(bytes.empty());
    const std::string path = test::makeTempDir("hostile-geometry") + "/input" + extension;
    for (int round = 0; round < test::hostileRounds(); ++round) {
        for (const test::Mutation& m : test::hostileMutations(bytes, seed + 7919u * round, truncations, edits)) {
            SCOPED_TRACE(m.name);
            ASSERT_TRUE(test::writeFileBytes(path, m.bytes));
            const auto start = std::chrono::steady_clock::now();
            read(path);
            // Far above any honest read of these small files: a damaged count or a loop that
            // never ends must not hold the reader.
            EXPECT_LT(std::chrono::steady_clock::now() - start, kReadBound);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

struct Fixture {
    const char* file;
    const char* extension;
    std::function<std::unique_ptr<File_Geometry>(const std::string&)> make;
};

TEST(HostileInput, GeometryReadersSurviveDamagedFixtures)
{
    const auto stl = [](const std::string& p) { return std::make_unique<File_STL>(p); };
    const auto dxf = [](const std::string& p) { return std::make_unique<File_DXF>(p, geometryfile::Dxf); };
    const auto vrml = [](const std::string& p) { return std::make_unique<File_VRML>(p); };
    const auto threeMf = [](const std::string& p) { return std::make_unique<File_3MF>(p); };
    const Fixture fixtures[] = {
        {"geometry/data/stl/cube-ascii.stl", ".stl", stl},
        {"geometry/data/stl/cube-binary.stl", ".stl", stl},
        {"geometry/data/stl/cube-truncated.stl", ".stl", stl},
        {"geometry/data/stl/huge-count.stl", ".stl", stl},
        {"geometry/data/stl/cube-bad-number.stl", ".stl", stl},
        {"geometry/data/stl/first-facet-bad-number.stl", ".stl", stl},
        {"geometry/data/cad3d/cube.stl", ".stl", stl},
        {"geometry/data/cad3d/cube-admesh.dxf", ".dxf", dxf},
        {"geometry/data/cad3d/cube-admesh.wrl", ".wrl", vrml},
        {"geometry/data/cad3d/cube-assimp.3mf", ".3mf", threeMf},
        {"geometry/data/vrml/cube-proto.wrl", ".wrl", vrml},
        {"geometry/data/stl/cube-count-low.stl", ".stl", stl},
        // Nodes placed again by USE, and corners shared by coord USE.
        {"vector/data/readers/use_cube_v1.wrl", ".wrl", vrml},
        {"vector/data/readers/use_cube_v2.wrl", ".wrl", vrml},
        {"vector/data/readers/shared_coord_v2.wrl", ".wrl", vrml},
    };
    std::uint32_t seed = 1;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        sweep(test::readFileBytes(test::dataPath(f.file)), f.extension, seed++, 20, 30,
              [&f](const std::string& path) { readGeometry(path, f.make); });
        if (HasFailure())
            return;
    }
}

// The large fixtures are cut and edited at fewer points: each read goes through kilobytes of
// text or a compressed part.
TEST(HostileInput, GeometryReadersSurviveDamagedLargeFixtures)
{
    const auto stl = [](const std::string& p) { return std::make_unique<File_STL>(p); };
    const auto dxf = [](const std::string& p) { return std::make_unique<File_DXF>(p, geometryfile::Dxf); };
    const auto vrml = [](const std::string& p) { return std::make_unique<File_VRML>(p); };
    const auto threeMf = [](const std::string& p) { return std::make_unique<File_3MF>(p); };
    const Fixture fixtures[] = {
        {"geometry/data/cad3d/sphere.stl", ".stl", stl},
        {"geometry/data/cad3d/sphere-admesh.dxf", ".dxf", dxf},
        {"geometry/data/cad3d/sphere-admesh.wrl", ".wrl", vrml},
        {"geometry/data/cad3d/sphere-assimp.3mf", ".3mf", threeMf},
    };
    std::uint32_t seed = 101;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        sweep(test::readFileBytes(test::dataPath(f.file)), f.extension, seed++, 8, 12,
              [&f](const std::string& path) { readGeometry(path, f.make); });
        if (HasFailure())
            return;
    }
}

// The model part inside the package, damaged and packed again, so that the 3MF parser sees the
// damage rather than the ZIP layer's checks.
TEST(HostileInput, ThreeMfModelPartSurvivesDamage)
{
    const char* packages[] = {"geometry/data/cad3d/cube-assimp.3mf", "geometry/data/cad3d/sphere-assimp.3mf"};
    std::uint32_t seed = 201;
    for (const char* package : packages) {
        SCOPED_TRACE(package);
        const std::string dir = test::makeTempDir("hostile-3mf-parts");
        std::vector<std::string> extracted;
        ASSERT_TRUE(unzipEntries(test::dataPath(package), QString::fromStdString(dir), extracted, ".model"));
        ASSERT_EQ(extracted.size(), 1u);
        const std::string model = test::readFileBytes(extracted[0]);
        sweep(model, ".model", seed++, 20, 30, [](const std::string& path) {
            const std::string packagePath = path + ".3mf";
            test::writePackage(packagePath, {{"3D/3dmodel.model", test::readFileBytes(path)}});
            readGeometry(packagePath, [](const std::string& p) { return std::make_unique<File_3MF>(p); });
        });
        if (HasFailure())
            return;
    }
}

// Qt's image plugins report damaged files as warnings; the sweep expects them and keeps quiet.
class QuietQtMessages {
public:
    QuietQtMessages() : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}))
    {
    }
    ~QuietQtMessages() { qInstallMessageHandler(m_previous); }
    QuietQtMessages(const QuietQtMessages&) = delete;
    QuietQtMessages& operator=(const QuietQtMessages&) = delete;

private:
    QtMessageHandler m_previous;
};

// libpng prints its errors to the standard error stream itself, past Qt's message handler: the
// stream goes to a file beside the inputs while the sweep runs (a sanitizer report would land
// there too: hostile-bitmap/stderr.txt below the test's temp root).
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path)
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (m_saved >= 0 && fd >= 0)
            ::dup2(fd, 2);
        if (fd >= 0)
            ::close(fd);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int m_saved = -1;
};

TEST(HostileInput, BitmapLoaderSurvivesDamagedImages)
{
    const QuietQtMessages quiet;
    const StderrToFile toFile(test::makeTempDir("hostile-bitmap") + "/stderr.txt");
    const char* images[] = {
        "geometry/data/bitmap/colours-150dpi.bmp", "geometry/data/bitmap/colours-300dpi.png",
        "geometry/data/bitmap/colours.gif",        "geometry/data/bitmap/greys-16bit.png",
        "geometry/data/bitmap/greys-72dpi.tif",    "geometry/data/bitmap/transparent.png",
    };
    std::uint32_t seed = 301;
    for (const char* image : images) {
        SCOPED_TRACE(image);
        const std::string name = image;
        sweep(test::readFileBytes(test::dataPath(image)), name.substr(name.rfind('.')), seed++, 20, 30,
              [](const std::string& path) {
                  BitmapData bitmap;
                  test::RecordingProgress progress;
                  LoadResult result = LoadResult::ExceptionWhileLoading;
                  try {
                      result = bitmap.load(progress, path);
                  } catch (const std::exception&) {
                      return;
                  }
                  if (result != LoadResult::Loaded)
                      return;
                  for (int y = 0; y < bitmap.height(); ++y)
                      for (int x = 0; x < bitmap.width(); ++x)
                          if (!std::isfinite(bitmap.greyValue(x, y))) {
                              ADD_FAILURE() << "grey value at " << x << ", " << y << " is not finite";
                              return;
                          }
              });
        if (HasFailure())
            return;
    }
}

// A 2 x 2 picture of 8 bits per pixel with a two-colour table (black, white), each row padded
// to 4 bytes: 14 + 40 header bytes, 8 of colours, 8 of pixels.
std::string paletteBmp()
{
    std::string b;
    const auto put = [&b](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char((value >> (8 * i)) & 0xff);
    };
    b += "BM";
    put(70, 4); // file size
    put(0, 4);
    put(62, 4); // pixel data offset
    put(40, 4); // info header size
    put(2, 4);  // width
    put(2, 4);  // height
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    put(0, 4);  // no compression
    put(8, 4);  // pixel data bytes
    put(2835, 4);
    put(2835, 4);
    put(2, 4); // colours used
    put(0, 4);
    put(0x000000, 4);
    put(0xffffff, 4);
    for (const char* row : {"\0\1\0\0", "\1\0\0\0"})
        b.append(row, 4);
    return b;
}

std::string withField(std::string bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

// A colour table or pixel data the header places past the end of the file, or rows the file
// does not hold: the decoder would make a picture of what is not there (a 102-byte file declaring
// 16384 x 16384 pixels took seconds and gigabytes), and the relief would be machined from it.
// make-short-bmps.sh made the two short fixtures.
TEST(HostileInput, BitmapHeadersTheFileDoesNotHoldAreRefused)
{
    const QuietQtMessages quiet;
    const std::string sound = paletteBmp();
    ASSERT_EQ(sound.size(), 70u);
    // 24 bits per pixel, 78 bytes: a colour table is only there when the header counts one.
    const std::string trueColour = test::readFileBytes(test::dataPath("geometry/data/bitmap/colours-150dpi.bmp"));
    ASSERT_EQ(trueColour.size(), 78u);
    struct Case {
        const char* name;
        std::string bytes;
        LoadResult result;
        std::string errorText;
    };
    const Case cases[] = {
        {"sound", sound, LoadResult::Loaded, ""},
        {"colour count", withField(sound, 46, 256), LoadResult::Unreadable,
         "The bitmap's colour table of 256 colours would end at byte 1078, past the end of the file (70 bytes)."},
        {"colour count of a true-colour picture", withField(trueColour, 46, 100000), LoadResult::Unreadable,
         "The bitmap's colour table of 100000 colours would end at byte 400054, past the end of the file (78 bytes)."},
        {"pixel offset", withField(sound, 10, 1000000), LoadResult::Unreadable,
         "The bitmap's pixel data would start at byte 1000000, past the end of the file (70 bytes)."},
        // Rows of 16384 x 3 bytes, 16384 of them.
        {"declared 16384 x 16384", test::readFileBytes(test::dataPath("geometry/data/bitmap/declared-16384.bmp")),
         LoadResult::Unreadable,
         "The bitmap declares 16384 x 16384 pixels, 805306368 bytes of pixel data from byte 54, but the file holds "
         "only 48 bytes of them."},
        // Two rows of 3 x 3 bytes, each padded to 12.
        {"last row cut short", test::readFileBytes(test::dataPath("geometry/data/bitmap/short-row.bmp")),
         LoadResult::Unreadable,
         "The bitmap declares 3 x 2 pixels, 24 bytes of pixel data from byte 54, but the file holds only 20 bytes of "
         "them."},
        // A negative height stores the rows from the top: as many rows all the same.
        {"top-down rows", withField(trueColour, 22, std::uint32_t(-2)), LoadResult::Loaded, ""},
        {"top-down rows cut short",
         withField(test::readFileBytes(test::dataPath("geometry/data/bitmap/short-row.bmp")), 22, std::uint32_t(-2)),
         LoadResult::Unreadable,
         "The bitmap declares 3 x 2 pixels, 24 bytes of pixel data from byte 54, but the file holds only 20 bytes of "
         "them."},
    };
    const std::string path = test::makeTempDir("hostile-bmp-header") + "/picture.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeFileBytes(path, c.bytes));
        BitmapData bitmap;
        test::RecordingProgress progress;
        EXPECT_EQ(bitmap.load(progress, path), c.result);
        EXPECT_EQ(bitmap.errorText(), c.errorText);
        if (c.result == LoadResult::Loaded && c.bytes == sound) {
            // Row 0 is the picture's bottom: the file's first row, black then white.
            EXPECT_EQ(bitmap.width(), 2);
            EXPECT_EQ(bitmap.greyValue(0, 0), 0.0);
            EXPECT_EQ(bitmap.greyValue(1, 0), 1.0);
        }
    }
}

} // namespace
} // namespace kelvora
