/*
 * Keeps the list of written NC files and turns its entries into text and back. add finds an entry
 * by its cleaned path, so writing a file again refreshes the entry instead of doubling it. Parts
 * and operations are held as plain pointers the list does not own; isEntryValid checks them
 * against the project by address before they are used. The text form stores their indices instead,
 * so it can be read back only after the project has its parts and operations again.
 */
#include "model/project/cnc_program_list.h"

#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QDateTime>
#include <QFileInfo>

#include <charconv>
#include <string_view>

namespace kelvora {

namespace {

std::int64_t fileTimeSeconds(const std::string& path)
{
    // The -1 for a missing file lets add tell it from a real time and keep the time it had.
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return -1;
    return static_cast<std::int64_t>(info.lastModified().toSecsSinceEpoch());
}

template <typename T>
void appendNumber(std::string& out, T value)
{
    // The longest 64-bit number takes 20 characters with its sign, so 24 are enough. to_chars
    // writes no terminating zero, hence the append up to result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Reads the literal prefix then an integer; false when either is missing.
template <typename T>
bool readField(std::string_view& text, std::string_view prefix, T& value)
{
    // substr shortens itself to what is left, so a text that ends early simply fails the
    // comparison. A failure after the prefix leaves text already advanced, so callers must stop at
    // the first false.
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return true;
}

} // namespace

bool CNCProgramEntry::rename(const std::string& newName, int* resultFlags, std::wstring* message)
{
    // Copied first because renameFile is handed the path member itself, and a failure must report
    // the old path.
    const std::string oldPath = path;
    if (renameFile(path, newName, resultFlags))
        return true;
    if (message)
        *message = toPath(oldPath).wstring();
    return false;
}

CNCProgramList::CNCProgramList(KvProject* project) : m_project(project) {}

CNCProgramList::~CNCProgramList()
{
    clear();
}

CNCProgramEntry* CNCProgramList::entry(int index) const
{
    return index >= 0 && index < size() ? m_entries[index].get() : nullptr;
}

int CNCProgramList::add(const std::string& path, Part* part, OperationBase* operation, int fileNumber, int flag,
                        bool readModificationTime)
{
    const QString cleaned = cleanAbsolutePath(path);
    // Upper case is used only to compare: "/nc/Gear.nc" and "/NC/gear.NC" share one entry, which
    // keeps the spelling it was first added with.
    const QString upper = cleaned.toUpper();
    int index = -1;
    for (int i = size() - 1; i >= 0 && index < 0; --i)
        if (QString::fromStdString(m_entries[i]->path).toUpper() == upper)
            index = i;
    const bool found = index >= 0;
    if (!found) {
        m_entries.push_back(std::make_unique<CNCProgramEntry>());
        index = size() - 1;
        m_entries[index]->path = cleaned.toStdString();
    }
    CNCProgramEntry& e = *m_entries[index];
    e.part = part;
    e.operation = operation;
    e.fileNumber = fileNumber;
    e.flag = flag;
    if (readModificationTime) {
        const std::int64_t seconds = fileTimeSeconds(e.path);
        // If the file cannot be found, an updated entry keeps its earlier time and a new one keeps
        // 0.
        if (seconds >= 0)
            e.modificationTime = seconds;
    }
    // The signal goes out after all fields are set, so a directly connected slot can read the
    // finished entry.
    if (found)
        emit itemUpdated(index);
    else
        emit itemAdded(index);
    return index;
}

std::string CNCProgramList::remove(int index)
{
    if (!entry(index))
        return std::string();
    // The path is copied before erase destroys the entry. Pointers to that entry become invalid,
    // and the entries behind it move down by one index.
    std::string path = m_entries[index]->path;
    m_entries.erase(m_entries.begin() + index);
    emit itemRemoved(index);
    return path;
}

void CNCProgramList::clear()
{
    m_entries.clear();
    // Sent even if the list was already empty, and once more from the destructor.
    emit allItemsRemoved();
}

bool CNCProgramList::isEntryValid(const CNCProgramEntry* e) const
{
    if (!e)
        return false;
    if (!e->part)
        return true;
    // The part is looked up by address before it is used, so e->part is followed only if the
    // project still holds it. An entry without a part is valid whatever its operation.
    if (!m_project || m_project->partIndex(e->part) < 0)
        return false;
    return !e->operation || e->part->indexOfOperation(e->operation) >= 0;
}

std::string CNCProgramList::entryText(int index) const
{
    const CNCProgramEntry* e = entry(index);
    if (!e)
        return std::string();
    int partIndex = 0;
    int operationIndex = 0;
    if (e->part) {
        // Indices count from 0: the second part's third operation, file 1, flag set and time
        // 1700000000 give "Part1,Operation2,#1,1,1700000000". A part the project does not hold is
        // written as -1 and is not asked for its operation.
        partIndex = m_project ? m_project->partIndex(e->part) : -1;
        if (partIndex >= 0 && e->operation)
            operationIndex = e->part->indexOfOperation(e->operation);
    }
    std::string text = "Part";
    appendNumber(text, partIndex);
    text += ",Operation";
    appendNumber(text, operationIndex);
    text += ",#";
    appendNumber(text, e->fileNumber);
    text += ",";
    appendNumber(text, e->flag != 0 ? 1 : 0);
    text += ",";
    appendNumber(text, e->modificationTime); // all 64 bits: times after 2038 and 2106 survive
    return text;
}

void CNCProgramList::setEntryFromText(int index, const std::string& text)
{
    CNCProgramEntry* e = entry(index);
    if (text.empty() || !isEntryValid(e))
        return;
    std::string_view rest(text);
    int partIndex = 0, operationIndex = 0, fileNumber = 0, flag = 0;
    long long time = 0;
    // All five fields are read into locals first, so a malformed text leaves the entry as it was.
    if (!readField(rest, "Part", partIndex) || !readField(rest, ",Operation", operationIndex)
        || !readField(rest, ",#", fileNumber) || !readField(rest, ",", flag) || !readField(rest, ",", time))
        return;
    // A part index out of range keeps the entry's part and operation; file number, flag and time
    // are still taken over.
    if (m_project && partIndex >= 0 && partIndex < m_project->numberOfParts()) {
        e->part = m_project->part(partIndex);
        if (operationIndex >= 0 && operationIndex < e->part->numberOfOperations())
            e->operation = e->part->operation(operationIndex);
    }
    e->fileNumber = fileNumber;
    // Only 1 counts as set, matching entryText, which writes just 0 or 1.
    e->flag = flag == 1 ? 1 : 0;
    e->modificationTime = time;
}

} // namespace kelvora
