#pragma once
// The result codes of writing and sending NC programs. The writer and the send checks
// produce them; the user-interface side turns each into its message in one place.

namespace kelvora {

namespace NcWriteResult {
inline constexpr int Written = 0;
inline constexpr int Cancelled = 1;        // the partial file is deleted
inline constexpr int FileOutputFailed = 5; // opening or writing a file failed
inline constexpr int OperationReady = 128; // internal: prepared, to be written
inline constexpr int DuplicateToolNumber = 129;
inline constexpr int ToolNumberAboveMachine = 130;
inline constexpr int OperationNotVisible = 131; // internal: skipped silently
// 132 to 137: restrictions of sending to a machine, checked before the writer runs.
inline constexpr int MachineLimitsFileSize = 132;
inline constexpr int PartCuttersDiffer = 133;
inline constexpr int PartTiltsDiffer = 134;
inline constexpr int ChainCuttersDiffer = 135;
inline constexpr int ChainTiltsDiffer = 136;
inline constexpr int SeveralChains = 137;
inline constexpr int DeviceFailed = 138;
inline constexpr int LaserNeedsSpindlespeed = 139;
inline constexpr int LaserNotConfigured = 140;
inline constexpr int HotWireNotConfigured = 141;
inline constexpr int SizeLimitTooSmall = 142; // the size limit leaves no room for movements
} // namespace NcWriteResult

} // namespace kelvora
