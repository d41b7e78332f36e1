// Long operations are written in slices on several threads: the program must be the one a
// single thread writes, byte for byte, whatever the postprocessor repeats or leaves out, and
// cancel and failing output must behave as they do on one thread.

#include "nc_test_fixture.h"

#include "foundation/core/progress.h"
#include "foundation/platform/thread_budget.h"
#include "nc/output_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace kelvora::test {
namespace {

// Rows of a finishing path long enough for several slices: a rapid to each row's start, feeds
// that change along the row, repeated positions (also within the writer's tolerance) and an
// odd count so that the last slice is short.
Movements longZigzag(int rows, double zBase)
{
    Movements m;
    const int perRow = 700;
    for (int r = 0; r < rows; ++r) {
        m.push_back(rapid(0.0, r * 0.25, 5.0));
        for (int c = 0; c < perRow; ++c) {
            const double x = (r % 2 ? perRow - 1 - c : c) * 0.1;
            const double z = zBase - 0.001 * ((c * 7 + r * 3) % 50);
            const double factor = c % 97 < 9 ? 0.5 : (c % 31 == 0 ? 0.75 : 1.0);
            m.push_back(move(x, r * 0.25, z, factor));
            if (c % 113 == 5)
                m.push_back(move(x, r * 0.25, z, factor));
            if (c % 211 == 7)
                m.push_back(move(x + 4e-7, r * 0.25, z, factor));
        }
        m.push_back(rapid((r % 2 ? 0.0 : perRow - 1) * 0.1, r * 0.25, 5.0));
    }
    m.push_back(move(1.0, 1.0, zBase));
    return m;
}

// A run of movements that stay at one place around movement `at`, long enough that no line
// in its middle shows how it began: at a feed of its own, the only line it writes.
Movements withStandstillAround(Movements m, std::size_t at)
{
    const toolpath::TCMovementBaseData still = m[at];
    Movements run;
    for (int i = 0; i < 400; ++i)
        run.push_back(move(still.x(), still.y(), still.z(), i == 0 ? 0.25 : i % 2 ? 0.5 : 0.75));
    // Leaving at a feed the run had but never wrote: a feed written only when it changes is due.
    run.push_back(move(still.x() + 0.05, still.y(), still.z(), 0.75));
    m.insert(m.begin() + static_cast<std::ptrdiff_t>(at - 200), run.begin(), run.end());
    return m;
}

void setFeed(NcFixture& f, bool onlyIfChanged, int placement)
{
    PostProcessorFeedrate feed = f.pp->feedrate();
    feed.toBeUsed = true;
    feed.writeOnlyIfChanged = onlyIfChanged;
    feed.placement = placement;
    f.pp->setFeedrate(feed);
}

std::string writeWithThreads(NcFixture& f, int threads, const std::string& folder)
{
    const platform::ThreadBudgetScope budget(threads);
    f.numbers.setInt("NCNextProgNumber", 7); // each program takes the next number
    EXPECT_EQ(f.writeTo(folder), NcWriteResult::Written) << f.lastError;
    return folderListing(folder);
}

TEST(NcMovementSlices, ManyThreadsWriteWhatOneThreadWrites)
{
    struct Case {
        const char* name;
        const char* postProcessor;
        void (*adjust)(NcFixture&);
    };
    const Case cases[] = {
        {"numbered lines, feed after the axes", "gcode_numbered", [](NcFixture&) {}},
        {"feed on its own line, only when it changes", "gcode_numbered", [](NcFixture& f) { setFeed(f, true, 0); }},
        {"every axis and the feed on every line, numbering from line 9", "gcode_numbered",
         [](NcFixture& f) {
             f.pp->setCoordinateOptions(false, true, true, " ", 0, 0);
             f.pp->setLineNumbering(true, 9, "N", " ", 5, 5, 0, 0);
             setFeed(f, false, 1);
         }},
        // without numbers each slice is made at once from its guess
        {"no line numbers, feed on its own line only when it changes", "gcode_numbered",
         [](NcFixture& f) {
             f.pp->setLineNumbering(false, 10, "N", " ", 10, 4, 0, 0);
             setFeed(f, true, 0);
         }},
        {"no line numbers, every axis and the feed on every line", "gcode_numbered",
         [](NcFixture& f) {
             f.pp->setLineNumbering(false, 10, "N", " ", 10, 4, 0, 0);
             f.pp->setCoordinateOptions(false, true, true, " ", 0, 0);
             setFeed(f, false, 1);
         }},
        {"commands only on the first of a run, spindle on the movement line", "pause_method1",
         [](NcFixture& f) {
             f.pp->setMovement("G1", ";", true);
             f.pp->setRapidMovement(0, "G0", true);
             f.pp->setSpindlespeed(true, " S", " M3", 1, 0, 1.0, 1, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcFixture f(c.postProcessor);
        c.adjust(f);
        // The second operation starts from the state the first one's slices left.
        f.operation("First", f.cutter("Flat 6", 1), withStandstillAround(longZigzag(60, -1.0), 32768));
        f.operation("Second", f.cutter("Ball 3", 2), longZigzag(55, -2.0));
        const std::string one = writeWithThreads(f, 1, makeTempDir(std::string("slices_1_") + c.name));
        const std::string many = writeWithThreads(f, 4, makeTempDir(std::string("slices_4_") + c.name));
        ASSERT_GT(one.size(), 1'000'000u);
        EXPECT_TRUE(one == many) << "the texts first differ at byte "
                                 << std::mismatch(one.begin(), one.end(), many.begin(), many.end()).first - one.begin();
    }
}

class CancelAt : public IProgress {
public:
    explicit CancelAt(int percent) : m_percent(percent) {}
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int percent) override
    {
        m_highest = std::max(m_highest, percent);
        return percent < m_percent;
    }
    bool isCancelled() override { return m_highest >= m_percent; }
    void setBusy(bool) override {}
    int m_highest = -1;

private:
    int m_percent;
};

TEST(NcMovementSlices, CancelHalfWayRemovesTheFile)
{
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("Flat 6", 1), longZigzag(120, -1.0));
    const std::string folder = makeTempDir("slices_cancel");
    const platform::ThreadBudgetScope budget(4);
    NcProgramWriter writer(std::filesystem::path(folder) / "part.nc", false, &f.numbers);
    CancelAt progress(50);
    EXPECT_EQ(writer.write(f.input, &progress), NcWriteResult::Cancelled);
    EXPECT_GE(progress.m_highest, 50) << "progress goes up to the cancel";
    EXPECT_LT(progress.m_highest, 100) << "and the writing stops there";
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Takes the text until it has enough, then fails as a cut line does.
class FailingDevice : public IOutputDevice {
public:
    int open() override { return 0; }
    int close() override { return 0; }
    int write(const std::string& bytes) override
    {
        m_bytes += bytes.size();
        if (m_bytes > 200'000)
            throw std::runtime_error("The port is gone");
        return 1;
    }
    std::string displayName() const override { return "failing"; }

private:
    std::uint64_t m_bytes = 0;
};

TEST(NcMovementSlices, AFailingWriteIsReported)
{
    NcFixture f("gcode_numbered");
    f.operation("Op", f.cutter("Flat 6", 1), longZigzag(120, -1.0));
    const platform::ThreadBudgetScope budget(4);
    FailingDevice device;
    NcProgramWriter writer(&device, &f.numbers);
    EXPECT_EQ(writer.write(f.input, nullptr), NcWriteResult::DeviceFailed);
    EXPECT_EQ(writer.errorText(), "The port is gone");
}

} // namespace
} // namespace kelvora::test
