#pragma once
// The command texts of a postprocessor by number. The NC writer names the text it expands, so
// that the expansion finds which placeholders that text holds; the placeholder scans walk the
// numbers 1 to 45. The numbers index the postprocessor's command table.

#include <cstddef>

namespace kelvora {

enum class PostProcessorCommand : int {
    None = 0, // no postprocessor text: the operation's own user-defined commands
    LineNumberingStart = 1,
    LineNumberingEnd = 2,
    StartText = 3, // the joined start lines
    EndText = 4,   // the joined end lines
    MovementStart = 5,
    MovementEnd = 6,
    XValueStart = 7,    // 7 to 11: X, Y, Z, A, B
    XValueEnd = 12,     // 12 to 16
    XValueDefault = 17, // 17 to 21
    RapidMovementStart = 22,
    FeedrateStart = 23,
    FeedrateEnd = 24,
    InverseTimeFeedrateOn = 25,
    InverseTimeFeedrateOff = 26,
    InverseTimeFeedrateStart = 27,
    InverseTimeFeedrateEnd = 28,
    AngularFeedrateStart = 29,
    AngularFeedrateEnd = 30,
    SpindlespeedStart = 31,
    SpindlespeedEnd = 32,
    ToolChangeStart = 33,
    ToolChangeEnd = 34,
    ToolChangeExtraStart = 35,
    ToolChangeExtraEnd = 36,
    ToolChangeThirdStart = 37,
    ToolChangeThirdEnd = 38,
    Pause = 39,
    LaserModeStart = 40,
    LaserModeEnd = 41,
    LaserSwitchOn = 42,
    LaserSwitchOff = 43,
    HotWireModeStart = 44,
    HotWireModeEnd = 45,
};

inline constexpr int postProcessorCommandCount = 46;

// The command's place in the command table and in a placeholder usage list.
constexpr std::size_t commandIndex(PostProcessorCommand c)
{
    return static_cast<std::size_t>(c);
}

// The value texts of an axis letter (0 X, 1 Y, 2 Z, 3 A, 4 B).
constexpr PostProcessorCommand valueStartCommandOf(int letter)
{
    return static_cast<PostProcessorCommand>(static_cast<int>(PostProcessorCommand::XValueStart) + letter);
}
constexpr PostProcessorCommand valueEndCommandOf(int letter)
{
    return static_cast<PostProcessorCommand>(static_cast<int>(PostProcessorCommand::XValueEnd) + letter);
}
constexpr PostProcessorCommand valueDefaultOf(int letter)
{
    return static_cast<PostProcessorCommand>(static_cast<int>(PostProcessorCommand::XValueDefault) + letter);
}

// The joined start and end texts: already lines, so "{N}" does not break them, and the only
// texts in which "{TOOLLIST}" expands.
constexpr bool isStartOrEndText(PostProcessorCommand c)
{
    return c == PostProcessorCommand::StartText || c == PostProcessorCommand::EndText;
}

} // namespace kelvora
