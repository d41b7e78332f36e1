#pragma once
// What NcProgramWriter knows while it writes, as a plain copyable value: a program's movements
// can then be written in slices, each from the state its first line starts with. The modal
// state of the lines sits in records of its own (axes, feed, spindle, rotary, laser, hot wire),
// so that a reset or a comparison names what it covers.

#include "drivers/post_processor_command.h"
#include "nc/nc_program_input.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvora {

class PostProcessor;

// A movement record the writer keeps, comparable field by field (writer states are compared).
struct NcMovementRecord : toolpath::TCMovementBaseData {
    NcMovementRecord() = default;
    NcMovementRecord& operator=(const toolpath::TCMovementBaseData& m)
    {
        toolpath::TCMovementBaseData::operator=(m);
        return *this;
    }
    friend bool operator==(const NcMovementRecord& a, const NcMovementRecord& b)
    {
        const Raw r = a.raw();
        const Raw s = b.raw();
        return r.x == s.x && r.y == s.y && r.z == s.z && r.gridColumn == s.gridColumn && r.extraValue == s.extraValue
               && r.feedFactor == s.feedFactor && r.fraction == s.fraction && r.flags == s.flags;
    }
};

// Context, counters, texts, the operation's settings and the modal state of the lines.
struct NcProgramWriterState {
    struct AxisState {
        double last = 0.0;
        bool known = false;
        int letter = 0; // output letter 0 X .. 4 B
        bool negated = false;
        bool alwaysWrite = false;
        bool marked = false; // the postprocessor asks for the letter on every line
        bool defaultIsText = false;
        double defaultValue = 0.0;
        std::string defaultText;
        bool hasDefault = false;
        bool operator==(const AxisState&) const = default;
    };
    struct LetterCache {
        double value = 0.0;
        bool valid = false;
        std::string text;
        bool operator==(const LetterCache&) const = default;
    };
    // The data axes (0 X .. 4 B), their output letters and what the file has written of them.
    struct Axes {
        std::array<AxisState, 5> axis;
        std::array<int, 5> dataAtPosition{0, 1, 2, 3, 4};
        std::array<LetterCache, 5> letterCache;
        bool suppressX = false;
        bool suppressY = false;
        bool rotationAlongY = false;
        bool rotaryAsB = false;
        bool hotWireOrHorizontal = false; // the operation's cutter: Y and Z change places
        bool yZero = false;               // the machine wants Y 0 while the part turns
        bool anyWritten = false;
        bool coordinateOnLine = false;
        bool operator==(const Axes&) const = default;
    };
    // The modal feed: its last values, its text and whether it was written.
    struct Feed {
        bool lastRapid = false;
        bool written = false;
        bool equalsOperation = false;
        double lastRounded = -1.0;
        double roundedInput = -1.0;
        double roundedOutput = -1.0;
        bool lastRotary = false;
        double textValue = -1.0;
        bool textRotary = false;
        std::string text;
        bool textWhole = false; // text holds the start and end texts around the number
        bool lineModeRotary = false;
        int inverseTimeState = -1; // -1 unknown, 0 off, 1 on
        bool due = false;
        bool rotary = false;
        bool operator==(const Feed&) const = default;
    };
    struct Spindle {
        bool dynamic = false; // the value follows the movement's feed factor
        bool onMovementLines = true;
        int value = INT_MIN;
        std::string text;
        bool written = false;
        bool operator==(const Spindle&) const = default;
    };
    struct Rotary {
        bool machining = false; // the operation's y is an angle in degrees
        bool useAxis = false;   // the part uses the rotation axis
        double aOffset = 0.0;
        double layerRadius = -DBL_MAX; // of the movement being written; -DBL_MAX none
        double fullTurn = 360.0;
        bool operator==(const Rotary&) const = default;
    };
    struct Laser {
        bool operation = false;
        bool bitmap = false;
        int method = 0;
        bool on = false;
        bool changed = false; // switched on this movement
        bool operator==(const Laser&) const = default;
    };
    struct HotWire {
        bool operation = false;
        bool slaves = false;
        bool otherZ = false; // the postprocessor writes Z under a letter of its own
        bool operator==(const HotWire&) const = default;
    };
    bool operator==(const NcProgramWriterState&) const = default;

    // Context.
    const NcProgramInput* m_input = nullptr;
    const MillingMachine* m_machine = nullptr;
    PostProcessor* m_pp = nullptr;
    int m_current = -1; // operation index
    int m_fileStartOperation = 0;
    int m_failedOperation = -1;
    int m_failedOperation2 = -1;
    std::vector<const Cutter*> m_toolList;

    // Counters.
    int m_fileNumber = 1;
    int m_lineCount = 1;
    std::int64_t m_lineNumber = 0;
    std::uint64_t m_lineNumbersTaken = 0; // how often m_lineNumber went on to the next
    std::uint64_t m_totalMovements = 0;
    std::uint64_t m_movementsDone = 0;
    int m_lastPercent = -1;
    int m_programNumberDigits = 4;
    std::string m_programNumberText;
    std::string m_groupName;
    bool m_splitBySize = false;
    bool m_firstOperationWritten = false;

    // Texts.
    std::string m_newline;
    std::array<std::uint64_t, postProcessorCommandCount> m_masks{}; // by command; None: the operation's own
    std::uint64_t m_userMask = 0;
    bool m_anyPlaceholder = false;
    std::string m_feedrateText;   // {FEEDRATE}
    std::string m_feedrateNcText; // {F}, {FEEDRATE_IN_NCFILE_UNIT}
    std::string m_zFreeText;

    // Per operation.
    const Cutter* m_cutter = nullptr;
    const Cutter* m_previousCutter = nullptr;
    int m_toolNumber = INT_MAX;
    int m_previousToolNumber = INT_MAX;
    double m_tilt = 0.0;
    double m_previousTilt = 0.0;
    double m_feedrate = 0.0;
    int m_passCount = 1;
    bool m_userCommandWritten = false;
    bool m_havePrevious = false;
    NcMovementRecord m_previous;
    NcMovementRecord m_lastWritten;
    bool m_haveLastWritten = false;

    Axes m_axes;
    Feed m_feed;
    Spindle m_spindle;
    Rotary m_rotary;
    Laser m_laser;
    HotWire m_hotWire;
};

} // namespace kelvora
