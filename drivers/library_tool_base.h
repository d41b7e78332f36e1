#pragma once
// A driver library: every driver of one kind that the user has, each with its file, loaded
// from the drivers folder, kept sorted by display name with names unique ignoring case,
// written back when changed. The three kinds derive from it; the application context owns
// them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// A file title that names a file in the library's own folder and nowhere else: not empty, no
// "/" or "\\", no "..", no leading "." and no control character.
bool isSafeDriverFileTitle(std::string_view title);

class File_ToolBase;
class ToolBase;

// A driver file that could not be read or written, with the reason.
struct DriverFileError {
    std::filesystem::path path;
    std::string message;
};

class Library_ToolBase {
public:
    Library_ToolBase();
    virtual ~Library_ToolBase();
    Library_ToolBase(const Library_ToolBase&) = delete;
    Library_ToolBase& operator=(const Library_ToolBase&) = delete;

    // Remembers folder as the library's directory and adds the kind's files: the paths of
    // firstFiles first (in their order), then the folder's files oldest first by creation
    // time. Entries already present stay, so a reload clears first. A file whose reader
    // throws is skipped and recorded (takeLoadErrors); the rest still load.
    virtual void loadFiles(const std::filesystem::path& folder,
                           const std::vector<std::filesystem::path>& firstFiles) = 0;
    // Loads one file of the kind and adds its driver, numbering a taken name. False when the
    // file cannot be read; the reader's exceptions pass through.
    virtual bool loadFile(const std::string& utf8Path) = 0;
    virtual ToolBase* findByName(const std::string& name, bool ownNameOnly) const;
    // The index of the driver (other than exclude) named so exactly, else of the first one
    // named so ignoring ASCII case, else -1.
    virtual int indexOfName(const std::string& name, bool ownNameOnly, const ToolBase* exclude) const;
    // Adds the kind's default driver, marked modified; called on an empty library.
    virtual void createDefault() = 0;
    // With its point (".ctr").
    virtual std::string getFileExtension() const = 0;

    // Loads the listed paths that carry the kind's extension (compared in lower case) as a
    // folder load does, without listing a folder, then sorts. Errors as in loadFiles.
    void loadListedFiles(const std::vector<std::filesystem::path>& paths);
    // The files skipped by the loads since the last call, with their reasons; emptied.
    std::vector<DriverFileError> takeLoadErrors();

    bool containsName(const std::string& name, bool ownNameOnly, const ToolBase* exclude) const;
    int count() const { return static_cast<int>(m_entries.size()); }
    File_ToolBase* entryAt(int index) const;
    File_ToolBase* findFileByName(const std::string& name) const;
    File_ToolBase* fileOfTool(const ToolBase* tool) const;
    // The driver that sorts first by display name (the earliest of equals); null when empty.
    ToolBase* first() const;
    const std::filesystem::path& getDirectory() const { return m_directory; }

    // An entry's file title equals title ignoring ASCII case.
    bool fileTitleExists(const std::string& title) const;
    // Numbers a taken name as "name [#n]", continuing from a number it already has, until
    // no driver has it. Always appends at least one number.
    void numberName(std::string& name, bool ownNameOnly) const;
    // The same until no entry has that file title.
    void numberFileTitle(std::string& title) const;
    // A name that is neither a driver's name nor an entry's file title.
    std::string makeUniqueName(const std::string& name) const;

    // Deletes the entry's file (a failure is ignored) and the entry with its driver.
    void removeAt(int index);
    void removeTool(const ToolBase* tool);
    // Writes every modified driver. A file that cannot be written keeps its driver modified
    // and is returned; the others are still written.
    std::vector<DriverFileError> saveModified();
    void sort();
    // Deletes every entry and forgets the lists that point into them.
    void clear();

    // Drivers written by a newer release, as found by the last load.
    bool hasNewerDrivers() const { return !m_newerDrivers.empty(); }
    const std::vector<File_ToolBase*>& getNewerDrivers() const { return m_newerDrivers; }
    // So that the next saveModified writes them as current-release files.
    void markNewerDriversModified();

protected:
    // Lists the folder's files ending in "." + extension and loads them after firstFiles.
    void loadFolder(const std::filesystem::path& folder, const std::string& extension,
                    const std::vector<std::filesystem::path>& firstFiles);
    // Reads the file object's driver and appends it, numbering a taken name. False (and
    // the file object is dropped) when the file cannot be read; reader errors pass.
    bool loadEntry(std::unique_ptr<File_ToolBase> file);
    // Writes the new driver's file at once, appends it and sorts. False when the file could
    // not be written: the driver is still added and stays modified.
    bool addEntry(std::unique_ptr<File_ToolBase> file);
    // UTF-8 path of the file of that name (with its extension) in the directory.
    std::string pathInDirectory(const std::string& fileName) const;
    // Adds a default driver's entry, marked modified by the caller.
    void appendEntry(std::unique_ptr<File_ToolBase> file);

    // What the kind does after its files were loaded; the base sorts and rebuilds the list
    // of newer drivers.
    virtual void finishLoad();
    void rebuildNewerDrivers();
    // Called before an entry is deleted (null: all of them), so that the kinds drop their
    // own references into the entries.
    virtual void forgetEntry(const File_ToolBase* entry);

    std::vector<std::unique_ptr<File_ToolBase>> m_entries;
    std::vector<File_ToolBase*> m_newerDrivers;
    std::filesystem::path m_directory;

private:
    void loadPaths(std::vector<std::filesystem::path> listed, const std::vector<std::filesystem::path>& firstFiles,
                   const std::string& extension);

    std::vector<DriverFileError> m_loadErrors;
};

} // namespace kelvora
