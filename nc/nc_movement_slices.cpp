// A long operation's movements written in slices on the worker threads: one pass on the calling
// thread runs the lines' state without making text, keeping the state each slice starts with;
// each slice's text is then made from that state on a worker, and the texts are written in
// order as they are done. The pass answers the progress and the cancel as the serial loop does.

#include "drivers/post_processor.h"
#include "foundation/platform/thread_budget.h"
#include "foundation/platform/worker_pool.h"
#include "nc/nc_program_writer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

namespace kelvora {

namespace {

// About half a megabyte of text per slice: few enough to cost nothing to hand out, many
// enough to keep every thread busy and the memory held small.
constexpr std::size_t kSliceMovements = 16384;

enum SliceState : int { Waiting = 0, Taken = 1, Done = 2 };

struct Slice {
    NcProgramWriterState start;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
    std::exception_ptr error;
    std::atomic<int> state{Waiting};
};

// Shared with the posted tasks, which may run after the writer left the slices behind.
struct SliceWork {
    std::deque<Slice> slices; // push_back keeps the slices where they are
    std::mutex mutex;
    std::condition_variable done;
};

// The commands a movement line writes: with placeholders in them the slices would expand
// texts on the worker threads.
bool lineCommandsHavePlaceholders(const std::array<std::uint64_t, postProcessorCommandCount>& masks)
{
    using C = PostProcessorCommand;
    for (int c = static_cast<int>(C::MovementStart); c <= static_cast<int>(C::SpindlespeedEnd); ++c)
        if (masks[static_cast<std::size_t>(c)] != 0)
            return true;
    return masks[commandIndex(C::LaserSwitchOn)] != 0 || masks[commandIndex(C::LaserSwitchOff)] != 0;
}

} // namespace

bool NcProgramWriter::canWriteInSlices(std::size_t movementCount) const
{
    // What the slices leave to the serial loop: file splitting by size (it counts the bytes
    // written), several laser passes, the laser's switching and power, the hot wire, rotary
    // parts and a spindle that follows the feed.
    if (movementCount < 2 * kSliceMovements || platform::calculationThreads() < 2)
        return false;
    if (m_passCount != 1 || m_laser || m_hotWire || m_rotaryMachining || m_useRotation || m_dynamicSpindle)
        return false;
    if (m_pp->useMaximumOutputFilesize() && !m_device)
        return false;
    return !lineCommandsHavePlaceholders(m_masks);
}

int NcProgramWriter::writeMovementsInSlices(const std::vector<toolpath::TCMovementBaseData>& moves)
{
    const auto work = std::make_shared<SliceWork>();
    const std::size_t inFlight = static_cast<std::size_t>(platform::calculationThreads()) * 2;
    std::size_t joined = 0;

    auto run = [&moves](Slice& slice) {
        try {
            slice.text = writeSlice(slice.start, moves, slice.begin, slice.end);
        } catch (...) {
            slice.error = std::current_exception();
        }
    };
    // Waits for the oldest slice (making it here when no worker took it) and writes its text.
    auto joinOldest = [&]() {
        Slice& slice = work->slices[joined];
        int expected = Waiting;
        if (slice.state.compare_exchange_strong(expected, Taken)) {
            run(slice);
            slice.state = Done;
        } else {
            std::unique_lock lock(work->mutex);
            work->done.wait(lock, [&] { return slice.state.load() == Done; });
        }
        ++joined;
        if (slice.error)
            std::rethrow_exception(slice.error);
        writeOut(slice.text);
        std::string().swap(slice.text);
        slice.start = NcProgramWriterState();
    };
    // However this ends, no worker may still be making a slice of these movements.
    struct Settle {
        SliceWork& work;
        ~Settle()
        {
            for (Slice& slice : work.slices) {
                int expected = Waiting;
                slice.state.compare_exchange_strong(expected, Done);
            }
            std::unique_lock lock(work.mutex);
            work.done.wait(lock, [&] {
                for (const Slice& slice : work.slices)
                    if (slice.state.load() != Done)
                        return false;
                return true;
            });
        }
    } settle{*work};

    struct Counting {
        bool& flag;
        ~Counting() { flag = false; }
    } counting{m_counting};
    m_counting = true;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i % kSliceMovements == 0) {
            Slice& slice = work->slices.emplace_back();
            slice.start = static_cast<const NcProgramWriterState&>(*this);
            slice.begin = i;
            slice.end = std::min(moves.size(), i + kSliceMovements);
            platform::WorkerPool::shared().post([work, &slice, run] {
                int expected = Waiting;
                if (!slice.state.compare_exchange_strong(expected, Taken))
                    return;
                run(slice);
                {
                    const std::lock_guard lock(work->mutex);
                    slice.state = Done;
                }
                work->done.notify_all();
            });
            while (work->slices.size() - joined > inFlight)
                joinOldest();
        }
        if (!progressAllows())
            return NcWriteResult::Cancelled;
        writeUnlessRepeated(moves[i], i == 0);
    }
    m_counting = false;
    while (joined < work->slices.size())
        joinOldest();
    return 0;
}

std::string NcProgramWriter::writeSlice(const NcProgramWriterState& start,
                                        const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t begin,
                                        std::size_t end)
{
    // A writer of its own without a device: the text only gathers in its buffer.
    NcProgramWriter writer(static_cast<IOutputDevice*>(nullptr));
    static_cast<NcProgramWriterState&>(writer) = start;
    writer.m_buffer.reserve((end - begin) * 40);
    for (std::size_t i = begin; i < end; ++i)
        writer.writeUnlessRepeated(moves[i], i == 0);
    return std::move(writer.m_buffer);
}

} // namespace kelvora
