/*
 * Keeps an item's owned children in order and tracks whether the item has changed. Edits to the
 * name, notes or children first test whether they would change anything, and only a real change
 * reaches setModified, which also drops the cached status to -1. Moves go through moveChild and
 * pointer lookups through indexOfChild, whose -1 for an unknown item the range checks reject.
 * appendChild and takeChild alter the list without marking the item, so a caller that wants it
 * marked has to do so itself.
 */
#include "model/project/project_item.h"

#include "foundation/text/string_utils.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <utility>

namespace kelvora {

ProjectItem::ProjectItem() = default;

ProjectItem::~ProjectItem() = default;

void ProjectItem::copyFrom(const ProjectItem& other)
{
    if (&other == this)
        return;
    // The flag and status are assigned directly, not through setModified, so a copy of an
    // unmodified, validated item starts out unmodified and validated.
    m_name = other.m_name;
    m_modified = other.m_modified;
    m_status = other.m_status;
    m_notes = other.m_notes;
}

bool ProjectItem::setName(const std::string& name)
{
    if (name == m_name)
        return false;
    m_name = name;
    setModified();
    return true;
}

bool ProjectItem::moveChild(int from, int to)
{
    const int count = numberOfChildren();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return false;
    // Swapping neighbours shifts the items in between by one and keeps their order: moving 0 to 2
    // in A B C D gives B C A D.
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step)
        std::swap(m_children[i], m_children[i + step]);
    setModified();
    return true;
}

bool ProjectItem::removeChild(int index)
{
    if (index < 0 || index >= numberOfChildren())
        return false;
    // The child leaves the list before it is destroyed, so code run by its destructor no longer
    // finds it here.
    std::unique_ptr<ProjectItem> removed = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    removed.reset();
    setModified();
    return true;
}

bool ProjectItem::setNotes(const std::vector<std::string>& lines)
{
    if (lines == m_notes)
        return false;
    m_notes = lines;
    setModified();
    return true;
}

void ProjectItem::setModified()
{
    m_modified = true;
    m_status = -1;
}

void ProjectItem::setUnmodifiedState(bool unmodified)
{
    if (unmodified)
        setUnmodified();
    else
        setModified();
}

void ProjectItem::clearOwnModified()
{
    m_modified = false;
    m_status = -1;
}

int ProjectItem::indexOfChild(const ProjectItem* item) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

ProjectItem* ProjectItem::child(int index) const
{
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return m_children[index].get();
}

bool ProjectItem::moveChildUp(const ProjectItem* item)
{
    const int i = indexOfChild(item);
    if (i < 1)
        return false;
    return moveChild(i, i - 1);
}

bool ProjectItem::moveChildDown(const ProjectItem* item)
{
    const int i = indexOfChild(item);
    if (i < 0 || i >= numberOfChildren() - 1)
        return false;
    return moveChild(i, i + 1);
}

void ProjectItem::setChildrenOrder(const std::vector<ProjectItem*>& order)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        moveChild(indexOfChild(order[i]), static_cast<int>(i));
    // Runs from the back so that a removal does not shift the indices still to be visited. With
    // children A B C and the order C, A, the moves give C A B and this loop removes B.
    for (int i = numberOfChildren() - 1; i >= static_cast<int>(order.size()); --i) {
        bool listed = false;
        for (const ProjectItem* item : order)
            listed = listed || item == m_children[i].get();
        if (!listed)
            removeChild(i);
    }
}

void ProjectItem::setChildNames(const std::vector<std::string>& names)
{
    if (m_children.empty() || names.size() != m_children.size())
        return;
    // Goes through the virtual setName, so overrides apply and a child whose name stays equal is
    // not marked.
    for (std::size_t i = 0; i < names.size(); ++i)
        m_children[i]->setName(names[i]);
}

// The exception is matched by pointer, so an item being renamed can be left out of its own check.
bool ProjectItem::hasChildNamed(const std::string& name, const ProjectItem* except) const
{
    for (const auto& item : m_children)
        if (item.get() != except && item->m_name == name)
            return true;
    return false;
}

void ProjectItem::makeUniqueName(std::string& name) const
{
    if (!hasChildNamed(name, nullptr))
        return;
    std::string base = name;
    int counter = 1;
    // A failed parse must leave no trace in base or counter, so both are set back.
    if (!parseNumberedName(base, counter, " ")) {
        base = name;
        counter = 1;
    }
    std::string candidate;
    // Counting starts above the parsed number: a taken "Cut" tries "Cut [#2]", then "Cut [#3]",
    // until one is free.
    do {
        ++counter;
        candidate = base + " [#" + std::to_string(counter) + "]";
    } while (hasChildNamed(candidate, nullptr));
    name = candidate;
}

bool ProjectItem::isOperation() const
{
    return dynamic_cast<const OperationBase*>(this) != nullptr;
}

KvProject* ProjectItem::project() const
{
    // An operation reaches the project through its part, so the answer is null while it has none.
    if (auto* operation = dynamic_cast<const OperationBase*>(this))
        return operation->part() ? operation->part()->project() : nullptr;
    if (auto* part = dynamic_cast<const Part*>(this))
        return part->project();
    if (auto* self = dynamic_cast<const KvProject*>(this))
        return const_cast<KvProject*>(self);
    return nullptr;
}

void ProjectItem::appendChild(std::unique_ptr<ProjectItem> child)
{
    m_children.push_back(std::move(child));
}

std::unique_ptr<ProjectItem> ProjectItem::takeChild(int index)
{
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    std::unique_ptr<ProjectItem> taken = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    return taken;
}

} // namespace kelvora
