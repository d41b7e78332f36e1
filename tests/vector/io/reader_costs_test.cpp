// Small files whose read once cost what they declared, not what they hold, or that were refused
// whole (tests/vector/data/readers/make_cost_fixtures.py made them; the bitmap is ImageMagick's,
// geometry/data/bitmap/make-short-bmps.sh): each read in a child process of its own, so that its
// resident peak is measured alone, and held to counts of what the file holds.
#include "geometry/bitmap_data.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/file_geometry.h"
#include "geometry/io/geometry_load.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace kelvora {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What a read made, as the child hands it back through a pipe.
struct ReadCost {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::int64_t items = 0;  // facets, curves, or pixels of a bitmap
    std::int64_t points = 0; // of all curves
    std::int64_t closedCurves = 0;
    std::int64_t countDeclared = 0; // a binary STL header's count
    std::int64_t peakKiB = 0;       // the resident peak during the read, above the child's start
    char message[256] = {};         // the first warning, or the refusal's text
};
static_assert(std::is_trivially_copyable_v<ReadCost>);

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
std::int64_t statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    return -1;
}

void keepMessage(ReadCost& cost, const std::string& text)
{
    std::snprintf(cost.message, sizeof cost.message, "%s", text.c_str());
}

// Runs read in a child: the peak is reset before it ("5" to clear_refs sets the high-water mark
// to what is resident now), so the parent's own memory does not count.
ReadCost readInChild(const std::function<ReadCost()>& read)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";
        }
        const std::int64_t start = statusKiB("VmRSS");
        ReadCost cost;
        try {
            cost = read();
        } catch (const std::exception& e) {
            keepMessage(cost, e.what());
        }
        cost.peakKiB = statusKiB("VmHWM") - start;
        const bool sent = ::write(channel[1], &cost, sizeof cost) == ssize_t(sizeof cost);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    ReadCost cost;
    const bool received = child > 0 && ::read(channel[0], &cost, sizeof cost) == ssize_t(sizeof cost);
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's read did not end";
    return cost;
}

ReadCost readGeometry(const std::string& path)
{
    ReadCost cost;
    test::FakeProgress progress;
    GeometryLoad load(path);
    GeometryBuilder builder;
    cost.result = load.loadFile(progress, &builder);
    cost.items = std::int64_t(builder.getFacetCount());
    if (const File_Geometry* file = load.getFile()) {
        cost.countDeclared = std::int64_t(file->getCountMismatch().declared);
        if (!file->loadWarnings().empty())
            keepMessage(cost, file->loadWarnings().front());
    }
    return cost;
}

ReadCost readVector(const std::string& path)
{
    ReadCost cost;
    test::FakeProgress progress;
    VectorDataLoad load(path);
    std::unique_ptr<VectorData> data;
    cost.result = load.load(progress, &data, false, nullptr, "");
    if (!load.warnings().empty())
        keepMessage(cost, load.warnings().front());
    if (!data)
        return cost;
    cost.items = data->curveCount();
    for (int i = 0; i < data->curveCount(); ++i) {
        cost.points += data->curve(i)->count();
        cost.closedCurves += data->curve(i)->isClosed() ? 1 : 0;
    }
    return cost;
}

ReadCost readBitmap(const std::string& path)
{
    ReadCost cost;
    test::FakeProgress progress;
    BitmapData bitmap;
    cost.result = bitmap.load(progress, path);
    cost.items = std::int64_t(bitmap.width()) * bitmap.height();
    keepMessage(cost, bitmap.errorText());
    return cost;
}

TEST(ReaderCosts, EachFileCostsWhatItHolds)
{
    enum class Kind { Geometry, Vector, Bitmap };
    struct Case {
        const char* file; // below tests/
        Kind kind;
        LoadResult result;
        std::int64_t items;     // the fewest
        std::int64_t mostItems; // 0: exactly items
        std::int64_t closedCurves;
        const char* message;  // held in the first warning or the refusal
        std::int64_t peakMiB; // the most the read may keep resident
    };
    const Case cases[] = {
        // 102 bytes declaring 16384 x 16384 pixels: refused from the header, where the decoder
        // took gigabytes to make up the rows the file lacks.
        {"geometry/data/bitmap/declared-16384.bmp", Kind::Bitmap, LoadResult::Unreadable, 0, 0, 0,
         "The bitmap declares 16384 x 16384 pixels", 16},
        // 2 ** 24 - 2 triangles by USE. Every node and facet a USE copies costs one of the
        // 5,000,000 it may add: about a third of them are facets here (a copy of t0 is a node
        // and a facet, each group one more node), and the warning says where the copies stopped.
        {"vector/data/readers/doubling_uses.wrl", Kind::Geometry, LoadResult::Loaded, 1'000'000, 1 + 5'000'000 / 2, 0,
         "would add more than 5000000 facets", 256},
        // A header count of 0 over 1,000 records: every record, and the count's mismatch.
        {"vector/data/readers/count_zero.stl", Kind::Geometry, LoadResult::UnreadablePartialKept, 1000, 0, 0, "", 16},
        // 300 nested groups: the line beside them, and the warning for what lies too deep.
        {"vector/data/readers/deep_groups.svg", Kind::Vector, LoadResult::Loaded, 1, 0, 0,
         "1 element nested deeper than 256 levels, from line 3", 16},
        // An arc of 2.5 km radius closed by Z: one closed curve.
        {"vector/data/readers/kilometre_arc.svg", Kind::Vector, LoadResult::Loaded, 1, 0, 1, "", 16},
        // 2 ** 19 copies of a triangle: read up to the 100,000 the package may expand to.
        {"vector/data/readers/expanding.3mf", Kind::Geometry, LoadResult::Loaded, 100'000, 0, 0,
         "the first 100000 copies were read, the rest left out.", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = test::dataPath(c.file);
        const ReadCost cost = readInChild([&] {
            return c.kind == Kind::Geometry ? readGeometry(path)
                   : c.kind == Kind::Vector ? readVector(path)
                                            : readBitmap(path);
        });
        EXPECT_EQ(cost.result, c.result) << cost.message;
        if (c.mostItems == 0) {
            EXPECT_EQ(cost.items, c.items);
        } else {
            EXPECT_GE(cost.items, c.items);
            EXPECT_LE(cost.items, c.mostItems);
        }
        EXPECT_EQ(cost.closedCurves, c.closedCurves);
        EXPECT_NE(std::string(cost.message).find(c.message), std::string::npos) << cost.message;
        // A sanitizer's shadow memory grows with the read: the bounds are a plain build's.
        if (!kSanitized)
            EXPECT_LE(cost.peakKiB, c.peakMiB * 1024) << "KiB resident at the peak";
        // A curve is flattened to at most some 7,000 points however large it is.
        EXPECT_LE(cost.points, 8000);
    }
}

} // namespace
} // namespace kelvora
