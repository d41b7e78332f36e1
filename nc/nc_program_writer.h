#pragma once
// Turns the toolpaths of a list of operations into one NC program, or into several numbered
// files, in the text form the machine's postprocessor defines: start and end commands, line
// numbers, tool changes or pauses, laser and hot-wire modes, rotary feeds, the operations'
// own command sets. Output goes to a file or to an IOutputDevice; the result is an
// NcWriteResult code. The movement line, the text expansion and the file splitting are in
// their own .cpp files.

#include "drivers/post_processor_command.h"
#include "foundation/core/progress.h"
#include "foundation/core/file.h"
#include "nc/nc_program_input.h"
#include "nc/nc_program_writer_state.h"
#include "nc/nc_write_result.h"
#include "toolpath/core/rotary_a_turns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class IOutputDevice;
class IProgress;
class NcPartialFile;
class ISettings;
class PostProcessor;

// One file of the program, reported when it is closed (not for temporary files).
struct NcFileRecord {
    std::string path;
    int partIndex = 0;
    int operationIndex = 0; // the operation at which the file started
    int fileNumber = 1;
    bool splitBySize = false;
};

// The distinct cutters of the operations, sorted by tool number ("{TOOLLIST}").
std::vector<const Cutter*> makeToolList(const std::vector<NcOperationInput>& operations);
// What "{TOOLLIST}" becomes in a tool's copy of its line: "Tool#<number>: <name>".
std::string toolListEntryText(const Cutter& tool);

// Control characters (CR, LF, TAB, ...) become blanks: a name cannot start an NC line.
std::string ncSafeText(std::string text);

class NcProgramWriter : public File, private NcProgramWriterState {
public:
    // File output to path. programNumbers holds "NCNextProgNumber" and "NCProgNrNumDigits"
    // (group "Settings" of the user settings when null).
    NcProgramWriter(const std::filesystem::path& path, bool temporary, ISettings* programNumbers = nullptr);
    // Device output (not owned, outlives the writer).
    explicit NcProgramWriter(IOutputDevice* device, ISettings* programNumbers = nullptr);
    ~NcProgramWriter() override;
    NcProgramWriter(const NcProgramWriter&) = delete;
    NcProgramWriter& operator=(const NcProgramWriter&) = delete;

    // Receives every non-temporary file when it is closed.
    void setFileRecorder(std::function<void(const NcFileRecord&)> recorder) { m_recorder = std::move(recorder); }
    // The clock text of "{DATETIME}", "{DATE}", "{TIME}" (tests fix it); the local time when unset.
    void setDateTime(const std::string& dateTime) { m_fixedDateTime = dateTime; }

    // Writes the program; one call per writer. Result NcWriteResult.
    int write(const NcProgramInput& input, IProgress* progress);

    // After 129 or 130: the operations the message names (-1 when none).
    int failedOperation() const { return m_failedOperation; }
    int failedOperation2() const { return m_failedOperation2; }
    // After a failure: the device's or stream's text, or why the program was refused.
    const std::string& errorText() const { return m_errorText; }

    // ---- Text expansion and line numbering -------------------------------------------
    // text is the postprocessor's command text, or the operation's own commands for None.
    std::string expandPlaceholders(const std::string& text, PostProcessorCommand command);

private:
    // Structure (nc_program_writer.cpp).
    int checkToolNumbers();
    int writeProgram();
    int startFile();
    void endFile();
    int writeOperation(int index);
    int prepareOperation(int index);
    void buildOperationTexts(const NcOperationInput& op);
    void prepareStartTexts(int index);
    void writeToolChange();
    void writeOneLine(const std::string& text, PostProcessorCommand command);
    void writeCommandSet(const NcCommandSet& set);
    void writeModeStart();
    void openOutput();
    void closeOutput();
    void abortOutput();
    int nextOperationIndex(int index) const;
    bool isWritten(int index) const;

    // Movement output (nc_movement_output.cpp).
    void configureAxes();
    void resetModalState();
    void writeMovement(const toolpath::TCMovementBaseData& m, bool firstOfOperation);
    // A movement at the position of the one before it writes no line.
    void writeUnlessRepeated(const toolpath::TCMovementBaseData& m, bool first)
    {
        if (!m_havePrevious || !isRepeated(m)) {
            writeMovement(m, first);
            m_lastWritten = m;
            m_haveLastWritten = true;
        }
        m_previous = m;
        m_havePrevious = true;
    }
    bool isRepeated(const toolpath::TCMovementBaseData& m) const
    {
        return std::abs(m.x() - m_previous.x()) <= 1e-6 && std::abs(m.z() - m_previous.z()) <= 1e-6
               && (std::abs(m.y() - m_previous.y()) <= 1e-6
                   || (m_rotary.machining && seamTurn(m_previous, m, m_rotary.fullTurn) != 0.0));
    }
    // Counts the movement done; false when the user cancelled.
    bool progressAllows()
    {
        if (m_progress) {
            const int percent = static_cast<int>(m_movementsDone * 100 / std::max<std::uint64_t>(1, m_totalMovements));
            if (percent != m_lastPercent || (m_movementsDone & 1023) == 0) {
                m_lastPercent = percent;
                if (!m_progress->setPercentage(percent))
                    return false;
            }
        }
        ++m_movementsDone;
        return true;
    }
    void writeLine(const std::array<double, 5>& values, bool rapid, double feed, int onlyAxis, bool commandSet);
    // What a line writes around its axes, decided before any of it is written.
    struct LinePlan {
        bool rapid = false;
        bool rotary = false;   // a rotary feed: the part turns on this line
        bool ownRapid = false; // the postprocessor's own rapid command, without a feed
        bool commandDue = true;
        bool feedDue = false;
        double feedValue = 0.0;
        bool feedRotary = false;
        int feedPlacement = 0;
        bool spindleDue = false;
        int spindlePlacement = 0;
    };
    // The steps of writeLine, inline (defined beside it) so that they cost a line no calls.
    // False when the line takes no rotary feed; else its spiral length and angle in degrees.
    inline bool rotaryFeedOf(const std::array<double, 5>& values, int onlyAxis, double& length, double& angle) const;
    [[gnu::always_inline]] inline LinePlan planLine(const std::array<double, 5>& values, bool rapid, double feed,
                                                    int onlyAxis, bool commandSet);
    inline void planMovementFeed(LinePlan& plan, double feed, double length, double angle, bool commandSet);
    inline void noteFeedWritten(const LinePlan& plan);
    [[gnu::always_inline]] inline void writeLineHead(const LinePlan& plan);
    inline void writeLineAxes(const std::array<double, 5>& values, int onlyAxis);
    inline void writeLineTail(const LinePlan& plan);
    void writeAxisValue(int dataAxis, double value);
    void rewriteAxis(int dataAxis);
    void writeFeed(bool rotary);
    struct FeedTexts {
        const std::string& start;
        const std::string& end;
        PostProcessorCommand startCommand;
        PostProcessorCommand endCommand;
    };
    FeedTexts feedTexts(bool rotary) const;
    void writeSpindleLine();
    void writeInverseTimeSwitch(bool on);
    void setSpindleValue(int value);
    void switchLaser(const toolpath::TCMovementBaseData& m);
    // Before movement index of the operation is written (its first included).
    void updateAOffset(const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t index);
    void turnBackAtFreeHeight(double turn);
    void resetAOffsetAtFileStart();

    // Slices written on worker threads (nc_movement_slices.cpp).
    bool canWriteInSlices(std::size_t movementCount) const;
    int writeMovementsInSlices(const std::vector<toolpath::TCMovementBaseData>& moves);
    // The lines of moves [begin, end) counted from the state start after a run through
    // [from, begin): the states at begin and at end, and the lines and line numbers between.
    struct SliceCount {
        NcProgramWriterState start;
        NcProgramWriterState end;
        int lines = 0;
        std::uint64_t lineNumbers = 0;
    };
    static SliceCount countSlice(const NcProgramWriterState& start,
                                 const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t from,
                                 std::size_t begin, std::size_t end);
    // The state after a slice counted from a state equal to start but for its line counters.
    NcProgramWriterState stateAfter(const NcProgramWriterState& start, const SliceCount& count) const;
    static bool equalButCounters(const NcProgramWriterState& truth, const NcProgramWriterState& guess);
    // The text of moves [begin, end) written from the state start.
    static std::string writeSlice(const NcProgramWriterState& start,
                                  const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t begin,
                                  std::size_t end);
    // The text of moves [begin, end) written from the state start after a run through
    // [from, begin), with the slice's count as countSlice gives it.
    static std::string writeCountedSlice(const NcProgramWriterState& start,
                                         const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t from,
                                         std::size_t begin, std::size_t end, SliceCount& count);
    // Writes the text of the whole buffer and of text, in that order.
    void writeOut(const std::string& text);

    // Splitting and numbering (nc_file_splitting.cpp).
    void nextProgramNumber();
    int groupEnd(int first, bool& needsNewFile) const;
    bool sameFile(int a, int b) const;
    std::string groupName(int first, int last) const;
    int startNewFileForGroup();
    int splitForSize(const toolpath::TCMovementBaseData& lastWritten);
    int checkSizeLimit();

    // Text (nc_text_expansion.cpp).
    void buildLineFormat();
    void buildPlaceholderMasks();
    std::uint64_t maskOf(const std::string& text) const;
    std::string placeholderValue(int placeholder);
    void writeLineNumber();
    void writeNewline();
    bool numberingActive() const;
    // Empty texts (a postprocessor leaves most end texts empty) cost no append.
    void out(const std::string& text)
    {
        if (!m_counting && !text.empty())
            m_buffer += text;
    }
    // Appends text expanded; a text without placeholders is copied without a search. While
    // counting, an expansion still numbers the lines it starts.
    [[gnu::always_inline]] void outExpanded(const std::string& text, PostProcessorCommand command)
    {
        if (m_masks[commandIndex(command)] == 0) {
            if (!m_counting && !text.empty())
                m_buffer += text;
        } else {
            std::string expanded = expandPlaceholders(text, command);
            if (!m_counting)
                m_buffer += expanded;
        }
    }
    void out(char c)
    {
        if (!m_counting)
            m_buffer += c;
    }
    void flushBuffer(bool force);
    std::string displayLength(double mm) const;
    std::string ncLength(int letter, double mm) const;

    // Output.
    IOutputDevice* m_device = nullptr;
    std::unique_ptr<std::ofstream> m_stream;
    std::unique_ptr<NcPartialFile> m_partial; // the open file's, until it is complete
    std::string m_buffer;
    std::uint64_t m_flushedBytes = 0;
    bool m_temporary = false;
    bool m_open = false;
    std::string m_baseName;
    std::filesystem::path m_firstPath;
    ISettings* m_numberStore = nullptr;
    std::unique_ptr<ISettings> m_ownNumberStore;
    std::function<void(const NcFileRecord&)> m_recorder;
    IProgress* m_progress = nullptr;
    std::string m_errorText;
    std::string m_fixedDateTime;
    // The state advances line by line as when writing, but no text is made: the pass that
    // finds where each slice of movements starts.
    bool m_counting = false;
};

} // namespace kelvora
