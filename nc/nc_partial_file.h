#pragma once
// The file an NC program is written into: a private file beside the target, moved onto the
// target in one rename once the program is complete, so that a program that fails or is
// cancelled half-way never replaces what the target held. A target that exists and is no
// regular file (a FIFO, a device) is written directly, as there is nothing to rename onto.

#include <filesystem>
#include <string>

namespace kelvora {

class NcPartialFile {
public:
    // Creates the private file for target (a symbolic link is followed: the rename replaces
    // the file it names). It takes the mode of the file it replaces, else the umask's. Throws
    // std::runtime_error when it cannot be created.
    explicit NcPartialFile(const std::filesystem::path& target);
    // Removes the private file unless it was committed.
    ~NcPartialFile();
    NcPartialFile(const NcPartialFile&) = delete;
    NcPartialFile& operator=(const NcPartialFile&) = delete;

    // Where the program's bytes go.
    const std::filesystem::path& writePath() const { return m_direct ? m_target : m_partial; }
    // Moves the complete file onto the target; throws std::runtime_error when that fails (the
    // private file is then removed and the target keeps what it held).
    void commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_partial;
    bool m_direct = false;
    bool m_committed = false;
};

} // namespace kelvora
