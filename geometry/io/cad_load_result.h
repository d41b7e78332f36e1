#pragma once
// The result codes shared by the geometry, vector and bitmap load jobs and the readers under
// them. The load controls turn them into the user's message.

namespace kelvora::cadload {

inline constexpr int Loaded = 0;
inline constexpr int Cancelled = 1;
inline constexpr int NoFileName = 2;
inline constexpr int FileMissing = 3;
inline constexpr int CannotOpen = 4;
inline constexpr int WrongContent = 6;
inline constexpr int Unreadable = 7;
inline constexpr int UnreadablePartialKept = 8;
inline constexpr int Empty = 9;
inline constexpr int UnknownExtension = 10;
inline constexpr int UnsupportedVariant = 11;
inline constexpr int OutOfMemory = 12;
inline constexpr int TextureUploadFailed = 13;
inline constexpr int ExceptionWhileLoading = 1002;
inline constexpr int ExceptionWhileHandingOver = 1003;

// The text of a file name field that means "no file".
inline constexpr const char* NoFileText = "<none>";

} // namespace kelvora::cadload
