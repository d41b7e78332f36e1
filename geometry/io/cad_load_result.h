#pragma once
// The result of the geometry, vector and bitmap load jobs and of the readers under them. The
// load controls turn it into the user's message; the numbers are those of the messages' table
// and of the batch output's log.

namespace kelvora {

enum class LoadResult : int {
    Loaded = 0,
    Cancelled = 1,
    NoFileName = 2,
    FileMissing = 3,
    CannotOpen = 4,
    WrongContent = 6,
    Unreadable = 7,
    UnreadablePartialKept = 8,
    Empty = 9,
    UnknownExtension = 10,
    UnsupportedVariant = 11,
    OutOfMemory = 12,
    TextureUploadFailed = 13,
    // The load control around the job threw: the window's load commands report it like the two
    // below, by its number.
    ExceptionInLoadControl = 1001,
    ExceptionWhileLoading = 1002,
    ExceptionWhileHandingOver = 1003,
};

// The number a message table or a log line takes.
constexpr int loadResultCode(LoadResult result)
{
    return static_cast<int>(result);
}

// Loaded, or unreadable with the part read kept: the caller has data to use.
constexpr bool keepsLoadedData(LoadResult result)
{
    return result == LoadResult::Loaded || result == LoadResult::UnreadablePartialKept;
}

// An exception ended the load: there is no message text for it, only its number.
constexpr bool isLoadException(LoadResult result)
{
    return loadResultCode(result) > 1000;
}

namespace cadload {
// The text of a file name field that means "no file".
inline constexpr const char* NoFileText = "<none>";
} // namespace cadload

} // namespace kelvora
