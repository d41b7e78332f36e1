#pragma once
// The common base of the project tree's items (project, part, operation): name, notes, the
// modified flag, the cached validation status, the owned ordered children and the warning
// codes of the last calculation, plus the unique-naming rule of added and copied items.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class KvProject;

class ProjectItem : public QObject {
    Q_OBJECT

public:
    ProjectItem(const ProjectItem&) = delete;
    ProjectItem& operator=(const ProjectItem&) = delete;
    ~ProjectItem() override = 0;

    // Name, modified flag, status and notes; never the children. Copying from itself is a no-op.
    virtual void copyFrom(const ProjectItem& other);
    // False, and nothing changed, when the name is equal byte for byte.
    virtual bool setName(const std::string& name);
    // Moves by adjacent swaps; false when from equals to or an index is out of range.
    virtual bool moveChild(int from, int to);
    virtual void setUnmodified() = 0;
    virtual bool isModified() const = 0;
    virtual bool isValid() = 0;
    // Deletes the child; false for an index out of range.
    virtual bool removeChild(int index);

    std::string name() const { return m_name; }
    const std::vector<std::string>& notes() const { return m_notes; }
    bool setNotes(const std::vector<std::string>& lines);

    // -1 not computed, 0 valid, else a validation code of the item's kind.
    int status() const { return m_status; }

    void setModified();
    // true calls setUnmodified, false setModified.
    void setUnmodifiedState(bool unmodified);

    int numberOfChildren() const { return static_cast<int>(m_children.size()); }
    int indexOfChild(const ProjectItem* item) const;
    ProjectItem* child(int index) const;
    bool moveChildUp(const ProjectItem* child);
    bool moveChildDown(const ProjectItem* child);
    // Puts the listed children first in list order and removes every other child.
    void setChildrenOrder(const std::vector<ProjectItem*>& order);
    // Renames child i to names[i]; nothing unless the counts match and there is a child.
    void setChildNames(const std::vector<std::string>& names);
    bool hasChildNamed(const std::string& name, const ProjectItem* except) const;
    // Makes name unique among the current children as "base [#n]".
    void makeUniqueName(std::string& name) const;

    bool isOperation() const;
    // The owning project (itself for a project); null for other items.
    KvProject* project() const;

    std::vector<std::int32_t>& calculationWarnings() { return m_calculationWarnings; }
    const std::vector<std::int32_t>& calculationWarnings() const { return m_calculationWarnings; }

protected:
    ProjectItem();

    void setStatus(int status) { m_status = status; }
    bool ownModifiedFlag() const { return m_modified; }
    // Clears the own flag and the status, not the children's.
    void clearOwnModified();
    void appendChild(std::unique_ptr<ProjectItem> child);
    // Hands a child over without deleting it.
    std::unique_ptr<ProjectItem> takeChild(int index);

private:
    std::string m_name;
    std::vector<std::string> m_notes;
    bool m_modified = true;
    std::int32_t m_status = -1;
    std::vector<std::unique_ptr<ProjectItem>> m_children;
    std::vector<std::int32_t> m_calculationWarnings;
};

} // namespace kelvora
