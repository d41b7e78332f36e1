#pragma once
// Extracts selected entries of a ZIP archive into a folder: the program walks the archive's
// headers itself and inflates each entry with zlib's raw inflate.

#include <cstdint>
#include <string>
#include <vector>

class QString;

namespace kelvora {

// What a call found besides its result.
struct UnzipOutcome {
    // A matching entry declares more than the call's limit: nothing of it was written.
    bool tooLarge = false;
    std::uint64_t declaredBytes = 0; // that entry's declared size
};

// Extracts every entry whose name ends with suffix (byte-wise, case-sensitive; every file
// entry for an empty suffix) into targetFolder/<archive base name>/<entry file name>, the
// entry's own folders dropped; an entry file name that is not UTF-8 (or holds a control
// character) is written as "entry<N><suffix>" instead, N its place among the matching entries,
// so that every extracted file can be named and removed again. Appends each output path ("/"
// separators) to extracted.
// True when at least one entry matched and every matching entry was extracted completely:
// an entry whose deflate stream is truncated or corrupt, or inflates to more than the size its
// central directory record declares, fails the call, and so does an entry declaring more than
// maxEntryBytes (before anything of it is written; outcome says so). The target folder
// must exist. Offsets are 64-bit and checked against the archive's size; names that would
// leave the target folder ("..") fail the call. Files extracted before a failure stay.
bool unzipEntries(const std::string& archivePath, const QString& targetFolder, std::vector<std::string>& extracted,
                  const std::string& suffix, std::uint64_t maxEntryBytes = UINT64_MAX, UnzipOutcome* outcome = nullptr);

} // namespace kelvora
