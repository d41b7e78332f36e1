/*
 * Keeps the drivers of one kind in m_entries, from loading to saving and deletion. A load sends
 * paths through loadPaths to the derived loadFile, and loadEntry numbers a taken name before it
 * appends the driver; finishLoad then sorts and collects the newer drivers. The entries own the
 * file objects, while m_newerDrivers holds bare pointers to them, so forgetEntry must run before
 * an entry is destroyed. An index is good only until the next sort, addition or removal.
 */
#include "drivers/library_tool_base.h"

#include "drivers/file_tool_base.h"
#include "drivers/tool_base.h"
#include "foundation/core/product_version.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/string_utils.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace kelvora {

namespace {

// Paths compare as the files they name, whether given relative or with "." and "..".
std::filesystem::path comparablePath(const std::filesystem::path& path)
{
    // With an error_code, absolute reports failure instead of throwing, and the path is then
    // normalised as given. "drv/./a/../x.mch" and "drv/x.mch" give the same result; symbolic links
    // are not followed, since the normalising works on the text alone.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return (error ? path : full).lexically_normal();
}

bool hasDriverExtension(const std::filesystem::path& path, const std::string& extension)
{
    // The extension must come without its point, which is added here: "mch" accepts "Router.MCH".
    return endsWith(toLowerCopy(toUtf8String(path.filename())), "." + toLowerCopy(extension));
}

std::string numbered(const std::string& base, int number)
{
    return base + " [#" + std::to_string(number) + "]";
}

} // namespace

bool isSafeDriverFileTitle(std::string_view title)
{
    // A double dot is refused even inside a name: "a..b" fails, while "mill.v2" passes.
    if (title.empty() || title.front() == '.' || title.find("..") != std::string_view::npos)
        return false;
    return std::none_of(title.begin(), title.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would count
        // as below 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

Library_ToolBase::Library_ToolBase() = default;

Library_ToolBase::~Library_ToolBase() = default;

ToolBase* Library_ToolBase::findByName(const std::string& name, bool ownNameOnly) const
{
    const int index = indexOfName(name, ownNameOnly, nullptr);
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)]->getTool();
}

// With the entries "MILL" and "Mill", a search for "Mill" returns 1 and one for "mill" returns 0.
// Passing a driver as exclude lets it be checked for a new name without matching itself.
int Library_ToolBase::indexOfName(const std::string& name, bool /*ownNameOnly*/, const ToolBase* exclude) const
{
    // An exact match wins over one that differs in case, even when that one comes first.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const ToolBase* tool = m_entries[i]->getTool();
        if (tool != exclude && tool->getName() == name)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const ToolBase* tool = m_entries[i]->getTool();
        if (tool != exclude && equalsIgnoreCase(name, tool->getName()))
            return static_cast<int>(i);
    }
    return -1;
}

bool Library_ToolBase::containsName(const std::string& name, bool ownNameOnly, const ToolBase* exclude) const
{
    return indexOfName(name, ownNameOnly, exclude) != -1;
}

File_ToolBase* Library_ToolBase::entryAt(int index) const
{
    // A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it as
    // for one past the end; removeAt ignores both.
    return m_entries.at(static_cast<std::size_t>(index)).get();
}

File_ToolBase* Library_ToolBase::findFileByName(const std::string& name) const
{
    const int index = indexOfName(name, false, nullptr);
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].get();
}

File_ToolBase* Library_ToolBase::fileOfTool(const ToolBase* tool) const
{
    return tool ? findFileByName(tool->getName()) : nullptr;
}

ToolBase* Library_ToolBase::first() const
{
    ToolBase* best = nullptr;
    std::string bestName;
    for (const auto& entry : m_entries) {
        std::string name = entry->getTool()->getDisplayName();
        // The strict comparison keeps the earlier of two equal names. The scan does not rely on
        // the entries being sorted, which they need not be after appendEntry.
        if (!best || lessIgnoreCase(name, bestName)) {
            best = entry->getTool();
            bestName = std::move(name);
        }
    }
    return best;
}

bool Library_ToolBase::fileTitleExists(const std::string& title) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (equalsIgnoreCase((*it)->getFileTitle(), title))
            return true;
    }
    return false;
}

void Library_ToolBase::numberName(std::string& name, bool ownNameOnly) const
{
    std::string base = name;
    int number = 1;
    parseNumberedName(base, number, " ");
    do {
        // Counting up before the first test makes the lowest number 2: a plain "Mill" becomes
        // "Mill [#2]", and "Mill [#3]" if that is taken too.
        ++number;
        name = numbered(base, number);
    } while (containsName(name, ownNameOnly, nullptr));
}

void Library_ToolBase::numberFileTitle(std::string& title) const
{
    std::string base = title;
    int number = 1;
    parseNumberedName(base, number, " ");
    do {
        ++number;
        title = numbered(base, number);
    } while (fileTitleExists(title));
}

std::string Library_ToolBase::makeUniqueName(const std::string& name) const
{
    std::string out = name;
    // Curing one clash can cause the other, so both are tested again. With a driver "Mill" and a
    // file title "Mill [#2]", "Mill" first becomes "Mill [#2]", then "Mill [#3]", which is
    // returned if it is free on both sides.
    while (containsName(out, false, nullptr) || fileTitleExists(out)) {
        if (containsName(out, false, nullptr))
            numberName(out, false);
        if (fileTitleExists(out))
            numberFileTitle(out);
    }
    return out;
}

void Library_ToolBase::loadListedFiles(const std::vector<std::filesystem::path>& paths)
{
    std::string extension = getFileExtension();
    // hasDriverExtension adds its own point, so leaving this one would look for "..mch" and match
    // no ordinary driver file.
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    loadPaths(paths, {}, extension);
}

std::vector<DriverFileError> Library_ToolBase::takeLoadErrors()
{
    std::vector<DriverFileError> errors;
    errors.swap(m_loadErrors);
    return errors;
}

void Library_ToolBase::loadFolder(const std::filesystem::path& folder, const std::string& extension,
                                  const std::vector<std::filesystem::path>& firstFiles)
{
    m_directory = folder;
    std::vector<std::filesystem::path> listed;
    filesByCreationTime(folder, extension, listed);
    loadPaths(std::move(listed), firstFiles, extension);
}

void Library_ToolBase::loadPaths(std::vector<std::filesystem::path> listed,
                                 const std::vector<std::filesystem::path>& firstFiles, const std::string& extension)
{
    std::vector<std::filesystem::path> firstComparable;
    for (const auto& path : firstFiles)
        firstComparable.push_back(comparablePath(path));
    // A file named in firstFiles usually lies in the folder as well; loaded twice, it would appear
    // a second time under a numbered name.
    std::erase_if(listed, [&](const std::filesystem::path& path) {
        return std::find(firstComparable.begin(), firstComparable.end(), comparablePath(path)) != firstComparable.end();
    });

    const auto loadOne = [&](const std::filesystem::path& path) {
        if (!hasDriverExtension(path, extension))
            return;
        // One damaged file must not cost the user the rest of the library.
        try {
            std::error_code ec;
            // A file that is there but gives no text (unreadable, not decodable) is as
            // damaged as one that does not parse.
            if (!loadFile(toUtf8String(path)) && std::filesystem::exists(path, ec))
                m_loadErrors.push_back({path, "The file cannot be read or decoded"});
        } catch (const std::exception& error) {
            m_loadErrors.push_back({path, error.what()});
        }
    };
    // Order decides who keeps a shared name: the file loaded first stays as it is and later ones
    // are numbered.
    for (const auto& path : firstFiles)
        loadOne(path);
    for (const auto& path : listed)
        loadOne(path);
    finishLoad();
}

void Library_ToolBase::finishLoad()
{
    sort();
    rebuildNewerDrivers();
}

void Library_ToolBase::rebuildNewerDrivers()
{
    m_newerDrivers.clear();
    for (const auto& entry : m_entries) {
        if (entry->getTool()->getVersion() > ProductVersion::current())
            m_newerDrivers.push_back(entry.get());
    }
}

bool Library_ToolBase::loadEntry(std::unique_ptr<File_ToolBase> file)
{
    if (!file->load())
        return false;
    ToolBase* tool = file->getTool();
    // The check comes before the append, otherwise the driver would find its own name and be
    // numbered needlessly.
    if (containsName(tool->getName(), true, nullptr)) {
        // Marks the driver modified: the next save writes the new name into its file.
        std::string name = tool->getName();
        numberName(name, true);
        tool->setName(name);
    }
    m_entries.push_back(std::move(file));
    return true;
}

bool Library_ToolBase::addEntry(std::unique_ptr<File_ToolBase> file)
{
    bool written = true;
    try {
        file->save();
    } catch (const std::exception&) {
        written = false;
    }
    m_entries.push_back(std::move(file));
    sort();
    return written;
}

void Library_ToolBase::appendEntry(std::unique_ptr<File_ToolBase> file)
{
    m_entries.push_back(std::move(file));
}

std::string Library_ToolBase::pathInDirectory(const std::string& fileName) const
{
    return toUtf8String(m_directory / toPath(fileName));
}

void Library_ToolBase::removeAt(int index)
{
    const auto position = static_cast<std::size_t>(index);
    if (index < 0 || position >= m_entries.size())
        return;
    File_ToolBase* entry = m_entries[position].get();
    entry->remove();
    // The lists hold bare pointers, so they must drop this entry while it still exists; the erase
    // below destroys it.
    forgetEntry(entry);
    m_entries.erase(m_entries.begin() + index);
}

void Library_ToolBase::removeTool(const ToolBase* tool)
{
    if (!tool)
        return;
    const int index = indexOfName(tool->getName(), false, nullptr);
    if (index >= 0)
        removeAt(index);
}

std::vector<DriverFileError> Library_ToolBase::saveModified()
{
    std::vector<DriverFileError> failed;
    for (const auto& entry : m_entries) {
        if (!entry->getTool()->isModified())
            continue;
        try {
            entry->save();
        } catch (const std::exception& error) {
            failed.push_back({entry->getPath(), error.what()});
        }
    }
    return failed;
}

void Library_ToolBase::sort()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return lessIgnoreCase(a->getTool()->getDisplayName(), b->getTool()->getDisplayName());
    });
}

void Library_ToolBase::clear()
{
    // Null tells the derived kinds too to empty their lists before the entries go. The directory
    // is kept, so pathInDirectory still works afterwards.
    forgetEntry(nullptr);
    m_entries.clear();
    m_loadErrors.clear();
}

void Library_ToolBase::markNewerDriversModified()
{
    for (File_ToolBase* entry : m_newerDrivers)
        entry->getTool()->setModified();
}

void Library_ToolBase::forgetEntry(const File_ToolBase* entry)
{
    if (entry)
        std::erase(m_newerDrivers, entry);
    else
        m_newerDrivers.clear();
}

} // namespace kelvora
