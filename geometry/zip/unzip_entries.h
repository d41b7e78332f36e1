#pragma once
// Extracts selected entries of a ZIP archive into a folder: the program walks the archive's
// headers itself and inflates each entry with zlib's raw inflate.

#include <string>
#include <vector>

class QString;

namespace kelvora {

// Extracts every entry whose name ends with suffix (byte-wise, case-sensitive; every file
// entry for an empty suffix) into targetFolder/<archive base name>/<entry file name>, the
// entry's own folders dropped. Appends each output path ("/" separators) to extracted.
// True when at least one entry matched and every matching entry was extracted completely:
// an entry whose deflate stream is truncated or corrupt, or inflates to more than the size its
// central directory record declares, fails the call. The target folder
// must exist. Offsets are 64-bit and checked against the archive's size; names that would
// leave the target folder ("..") fail the call. Files extracted before a failure stay.
bool unzipEntries(const std::string& archivePath, const QString& targetFolder, std::vector<std::string>& extracted,
                  const std::string& suffix);

} // namespace kelvora
