// A long operation's movements written in slices on the worker threads. The first slice is
// counted here (its lines run without making text); every later slice starts from a guess, the
// state a short run of the movements before it leaves. A guess that proves to be the state the
// slice before really ends with (all but the line counters, which are then carried over) holds.
// Where the lines are numbered, a slice's text hangs on the lines before it: every later slice
// is counted on a worker from its guess, a guess that fails is counted again here from the true
// state, and each slice's text is then made on a worker from its true start. Without numbers
// the text is the same from a guess that holds: each slice is made at once from its guess, and
// is checked when the slice before it is done (made again here when its guess failed). The
// texts are written in order as they are done.

#include "drivers/post_processor.h"
#include "foundation/core/process_exception.h"
#include "foundation/platform/row_parallel.h"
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
// Movements a guess runs through before its slice: the state of a line hangs on the few lines
// before it.
constexpr std::size_t kGuessMovements = 64;

enum SliceState : int { Waiting = 0, Taken = 1, Done = 2 };

struct Slice {
    NcProgramWriterState start; // the true one, or the guess's base for a slice made at once
    std::size_t from = 0;       // where the run to the guess begins
    std::size_t begin = 0;
    std::size_t end = 0;
    bool atOnce = false;
    // A slice made at once: its count (the states at begin and end, the lines between).
    NcProgramWriterState countedStart;
    NcProgramWriterState countedEnd;
    int countedLines = 0;
    std::uint64_t countedLineNumbers = 0;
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

// Marks the slices no worker took as done and waits for those being made, so that a writer that
// leaves early (cancelled, or on an error) leaves no worker on its movements.
struct SettleSlices {
    SliceWork& work;
    explicit SettleSlices(SliceWork& w) : work(w) {}
    SettleSlices(const SettleSlices&) = delete;
    SettleSlices& operator=(const SettleSlices&) = delete;
    ~SettleSlices()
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
    if (m_passCount != 1 || m_laser.operation || m_hotWire.operation || m_rotary.machining || m_rotary.useAxis
        || m_spindle.dynamic)
        return false;
    if (m_pp->useMaximumOutputFilesize() && !m_device)
        return false;
    return !lineCommandsHavePlaceholders(m_masks);
}

int NcProgramWriter::writeMovementsInSlices(const std::vector<toolpath::TCMovementBaseData>& moves)
{
    const std::size_t count = (moves.size() + kSliceMovements - 1) / kSliceMovements;
    const int threads = platform::calculationThreads();
    auto sliceBegin = [&](std::size_t k) { return std::min(moves.size(), k * kSliceMovements); };
    auto reportProgress = [this] {
        const int percent = static_cast<int>(m_movementsDone * 100 / std::max<std::uint64_t>(1, m_totalMovements));
        m_lastPercent = percent;
        return !m_progress || m_progress->setPercentage(percent);
    };

    // The first slice counted here; the others guessed on the workers.
    const NcProgramWriterState first = static_cast<const NcProgramWriterState&>(*this);
    NcProgramWriterState next = countSlice(first, moves, 0, 0, sliceBegin(1)).end;
    const bool atOnce = !m_pp->isLineNumberingUsed();
    // Line numbers that start only after some lines would make the guesses number differently.
    const bool guessing = !atOnce && next.m_lineCount >= m_pp->lineToStartAt();
    std::vector<SliceCount> guesses(atOnce ? 0 : count);
    if (guessing) {
        try {
            forEachChunk(
                static_cast<int>(count) - 1, 1, threads,
                [&](int a, int b) {
                    for (int k = a + 1; k <= b + 1; ++k) {
                        const auto uk = static_cast<std::size_t>(k);
                        const std::size_t begin = sliceBegin(uk);
                        const std::size_t from = std::max(sliceBegin(1), begin - std::min(begin, kGuessMovements));
                        guesses[uk] = countSlice(next, moves, from, begin, sliceBegin(uk + 1));
                    }
                },
                [&](int) { return reportProgress(); });
        } catch (const ProcessException&) {
            return NcWriteResult::Cancelled;
        }
    }

    const auto work = std::make_shared<SliceWork>();
    // Slices handed out and not yet written: no more than the threads the budget grants.
    const std::size_t inFlight = static_cast<std::size_t>(threads);
    std::size_t joined = 0;
    // A slice made at once keeps its count beside its text.
    auto writeCounted = [&moves](Slice& slice, const NcProgramWriterState& start, std::size_t from) {
        SliceCount count;
        slice.text = writeCountedSlice(start, moves, from, slice.begin, slice.end, count);
        slice.countedStart = std::move(count.start);
        slice.countedEnd = std::move(count.end);
        slice.countedLines = count.lines;
        slice.countedLineNumbers = count.lineNumbers;
    };
    auto run = [&moves, writeCounted](Slice& slice) {
        try {
            if (slice.atOnce)
                writeCounted(slice, slice.start, slice.from);
            else
                slice.text = writeSlice(slice.start, moves, slice.begin, slice.end);
        } catch (...) {
            slice.error = std::current_exception();
        }
    };
    // The true start of the oldest slice not yet written, for the slices made at once.
    NcProgramWriterState truth = first;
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
        if (slice.atOnce) {
            if (!equalButCounters(truth, slice.countedStart))
                writeCounted(slice, truth, slice.begin);
            SliceCount count;
            count.end = std::move(slice.countedEnd);
            count.lines = slice.countedLines;
            count.lineNumbers = slice.countedLineNumbers;
            truth = stateAfter(truth, count);
            slice.countedStart = slice.countedEnd = NcProgramWriterState();
        }
        writeOut(slice.text);
        m_movementsDone += slice.end - slice.begin;
        std::string().swap(slice.text);
        slice.start = NcProgramWriterState();
        return reportProgress();
    };
    // However this ends, no worker may still be making a slice of these movements.
    const SettleSlices settle{*work};

    NcProgramWriterState start = first;
    for (std::size_t k = 0; k < count; ++k) {
        Slice& slice = work->slices.emplace_back();
        slice.begin = sliceBegin(k);
        slice.end = sliceBegin(k + 1);
        slice.atOnce = atOnce;
        // a slice made at once runs to its guess from where the first slice ends
        slice.start = atOnce && k > 0 ? next : start;
        slice.from = atOnce && k > 0 ? std::max(sliceBegin(1), slice.begin - std::min(slice.begin, kGuessMovements))
                                     : slice.begin;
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
        // Where the next slice starts: the first slice's count, a guess that held, or a count
        // from this slice's true start.
        if (!atOnce) {
            if (k > 0) {
                if (guessing && equalButCounters(start, guesses[k].start))
                    next = stateAfter(start, guesses[k]);
                else
                    next = stateAfter(start, countSlice(start, moves, slice.begin, slice.begin, slice.end));
            }
            std::swap(start, next);
            guesses[k] = SliceCount();
        }
        while (work->slices.size() - joined > inFlight)
            if (!joinOldest())
                return NcWriteResult::Cancelled;
    }
    while (joined < work->slices.size())
        if (!joinOldest())
            return NcWriteResult::Cancelled;
    // The writer goes on from where the last slice ends; the progress is its own.
    const std::uint64_t done = m_movementsDone;
    const int percent = m_lastPercent;
    static_cast<NcProgramWriterState&>(*this) = atOnce ? truth : start;
    m_movementsDone = done;
    m_lastPercent = percent;
    return 0;
}

NcProgramWriter::SliceCount NcProgramWriter::countSlice(const NcProgramWriterState& start,
                                                        const std::vector<toolpath::TCMovementBaseData>& moves,
                                                        std::size_t from, std::size_t begin, std::size_t end)
{
    NcProgramWriter writer(static_cast<IOutputDevice*>(nullptr));
    static_cast<NcProgramWriterState&>(writer) = start;
    writer.m_counting = true;
    for (std::size_t i = from; i < begin; ++i)
        writer.writeUnlessRepeated(moves[i], i == 0);
    SliceCount count;
    count.start = static_cast<const NcProgramWriterState&>(writer);
    for (std::size_t i = begin; i < end; ++i)
        writer.writeUnlessRepeated(moves[i], i == 0);
    count.end = static_cast<const NcProgramWriterState&>(writer);
    count.lines = count.end.m_lineCount - count.start.m_lineCount;
    count.lineNumbers = count.end.m_lineNumbersTaken - count.start.m_lineNumbersTaken;
    return count;
}

NcProgramWriterState NcProgramWriter::stateAfter(const NcProgramWriterState& start, const SliceCount& count) const
{
    NcProgramWriterState after = count.end;
    after.m_lineCount = start.m_lineCount + count.lines;
    after.m_lineNumber = start.m_lineNumber;
    for (std::uint64_t i = 0; i < count.lineNumbers; ++i)
        after.m_lineNumber = m_pp->nextLineNumber(after.m_lineNumber);
    after.m_lineNumbersTaken = start.m_lineNumbersTaken + count.lineNumbers;
    after.m_movementsDone = start.m_movementsDone;
    after.m_lastPercent = start.m_lastPercent;
    return after;
}

bool NcProgramWriter::equalButCounters(const NcProgramWriterState& truth, const NcProgramWriterState& guess)
{
    // The counters the slices carry on, and the texts kept only to save formatting (each is
    // the text of the value beside it): a guess that differs in nothing else runs its lines
    // as the truth does.
    NcProgramWriterState g = guess;
    g.m_lineCount = truth.m_lineCount;
    g.m_lineNumber = truth.m_lineNumber;
    g.m_lineNumbersTaken = truth.m_lineNumbersTaken;
    g.m_movementsDone = truth.m_movementsDone;
    g.m_lastPercent = truth.m_lastPercent;
    g.m_axes.letterCache = truth.m_axes.letterCache;
    g.m_feed.text = truth.m_feed.text;
    g.m_feed.textWhole = truth.m_feed.textWhole;
    g.m_feed.textValue = truth.m_feed.textValue;
    g.m_feed.textRotary = truth.m_feed.textRotary;
    g.m_feed.roundedInput = truth.m_feed.roundedInput;
    g.m_feed.roundedOutput = truth.m_feed.roundedOutput;
    return g == truth;
}

std::string NcProgramWriter::writeCountedSlice(const NcProgramWriterState& start,
                                               const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t from,
                                               std::size_t begin, std::size_t end, SliceCount& count)
{
    NcProgramWriter writer(static_cast<IOutputDevice*>(nullptr));
    static_cast<NcProgramWriterState&>(writer) = start;
    writer.m_counting = true;
    for (std::size_t i = from; i < begin; ++i)
        writer.writeUnlessRepeated(moves[i], i == 0);
    writer.m_counting = false;
    count.start = static_cast<const NcProgramWriterState&>(writer);
    writer.m_buffer.reserve((end - begin) * 40);
    for (std::size_t i = begin; i < end; ++i)
        writer.writeUnlessRepeated(moves[i], i == 0);
    count.end = static_cast<const NcProgramWriterState&>(writer);
    count.lines = count.end.m_lineCount - count.start.m_lineCount;
    count.lineNumbers = count.end.m_lineNumbersTaken - count.start.m_lineNumbersTaken;
    return std::move(writer.m_buffer);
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
