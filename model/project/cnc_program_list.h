#pragma once
// The NC files written for a project: one entry per file with the part and operation it was
// written for, its number within a split program, the writer's flag and the file's
// modification time. Qt signals keep the NC file list view in step.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class KvProject;
class OperationBase;
class Part;

struct CNCProgramEntry {
    std::string path; // absolute, cleaned, "/" separators
    Part* part = nullptr;
    OperationBase* operation = nullptr;
    std::int32_t fileNumber = 0; // from 1 within a split program; 0 for files the user added
    std::int32_t flag = 0;
    std::int64_t modificationTime = 0; // seconds since 1970-01-01 UTC, 0 when unknown

    // Renames the file on disk within its folder; path follows on success.
    bool rename(const std::string& newName, int* resultFlags, std::wstring* message);
};

class CNCProgramList : public QObject {
    Q_OBJECT

public:
    explicit CNCProgramList(KvProject* project);
    ~CNCProgramList() override;

    int size() const { return static_cast<int>(m_entries.size()); }
    CNCProgramEntry* entry(int index) const;
    // Updates the entry of the same path (compared without regard to case) or appends one;
    // returns its index.
    int add(const std::string& path, Part* part, OperationBase* operation, int fileNumber, int flag,
            bool readModificationTime);
    // The removed entry's path, or empty for an index out of range.
    std::string remove(int index);
    void clear();
    bool isEntryValid(const CNCProgramEntry* entry) const;
    // "Part%d,Operation%d,#%d,%d,%lld" with the full 64-bit time; empty out of range.
    std::string entryText(int index) const;
    void setEntryFromText(int index, const std::string& text);

signals:
    void itemAdded(int index);
    void itemUpdated(int index);
    void itemRemoved(int index);
    void allItemsRemoved();

private:
    std::vector<std::unique_ptr<CNCProgramEntry>> m_entries;
    KvProject* m_project;
};

} // namespace kelvora
