#pragma once
// The undo store of the project dialog's geometry and vector pages: the project's files as the
// dialog found them, and the objects of that state that the page took out (removed or
// replaced), held aside instead of deleted. Cancel puts those very objects back in their order
// with their placement, so nothing is read from disk again (a file changed or deleted since
// loading would otherwise be lost). One access struct a data kind says how to reach it; the
// data themselves answer for their placement and file (complete types where it is used).

#include "foundation/text/path_utils_qt.h"
#include "geometry/transform_set.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {
class Geometry;
class KvProject;
class VectorData;
} // namespace kelvora

namespace projectdata {

struct GeometryFiles {
    using Data = kelvora::Geometry;
    static int count(const kelvora::KvProject& project);
    static Data* at(const kelvora::KvProject& project, int index);
    static std::unique_ptr<Data> take(kelvora::KvProject& project, Data* data, bool keepBoundings);
    static void putBack(kelvora::KvProject& project, std::unique_ptr<Data> data);
    // After everything left the project and before the snapshot comes back.
    static void allTakenOut(kelvora::KvProject& project);
    // Geometry has no identifier that the dialog keeps.
    static std::uint64_t id(const Data&) { return 0; }
};

struct VectorFiles {
    using Data = kelvora::VectorData;
    static int count(const kelvora::KvProject& project);
    static Data* at(const kelvora::KvProject& project, int index);
    static std::unique_ptr<Data> take(kelvora::KvProject& project, Data* data, bool keepBoundings);
    static void putBack(kelvora::KvProject& project, std::unique_ptr<Data> data);
    static void allTakenOut(kelvora::KvProject&) {}
    static std::uint64_t id(const Data& data);
};

template <class Files>
class DataFileSnapshot {
public:
    using Data = typename Files::Data;

    void take(const kelvora::KvProject& project)
    {
        m_entries.clear();
        for (int i = 0; i < Files::count(project); ++i) {
            Data* data = Files::at(project, i);
            m_entries.push_back({data, Files::id(*data), data->getTransformSet(), path(*data)});
        }
    }

    // The native paths in the project's order when the snapshot was taken.
    QStringList paths() const
    {
        QStringList out;
        for (const Entry& entry : m_entries)
            out << entry.path;
        return out;
    }

    // Takes the data out of the project: held aside when the snapshot holds them, else deleted.
    void release(kelvora::KvProject& project, Data* data, bool keepBoundings)
    {
        std::unique_ptr<Data> taken = Files::take(project, data, keepBoundings);
        if (taken && contains(taken.get()))
            m_heldAside.push_back(std::move(taken));
    }

    // The project's data differ from the snapshot: in number, object, identifier, path or placement.
    bool isChanged(const kelvora::KvProject& project) const
    {
        if (Files::count(project) != int(m_entries.size()))
            return true;
        for (int i = 0; i < Files::count(project); ++i) {
            const Data* data = Files::at(project, i);
            const Entry& entry = m_entries[std::size_t(i)];
            if (data != entry.data || Files::id(*data) != entry.id || path(*data) != entry.path
                || data->getTransformSet().notEquals(entry.transform))
                return true;
        }
        return false;
    }

    // Everything leaves the project; the snapshot's own data come back in their order with
    // their identifiers and placements, the data read since are dropped.
    void restore(kelvora::KvProject& project)
    {
        std::vector<std::unique_ptr<Data>> pool = std::move(m_heldAside);
        m_heldAside.clear();
        while (Files::count(project) > 0)
            pool.push_back(Files::take(project, Files::at(project, 0), true));
        Files::allTakenOut(project);
        for (const Entry& entry : m_entries) {
            const auto found =
                std::find_if(pool.begin(), pool.end(), [&entry](const auto& held) { return held.get() == entry.data; });
            if (found == pool.end())
                continue;
            std::unique_ptr<Data> data = std::move(*found);
            if (data->getTransformSet().notEquals(entry.transform))
                data->applyTransformSet(entry.transform);
            Files::putBack(project, std::move(data));
        }
    }

    // After an Apply the objects held aside are no longer needed for an undo.
    void dropHeldAside() { m_heldAside.clear(); }

private:
    struct Entry {
        Data* data; // the project's, or held aside
        std::uint64_t id;
        kelvora::TransformSet transform;
        QString path;
    };

    static QString path(const Data& data) { return kelvora::toNativeAbsolutePath(data.getFilePath()); }

    bool contains(const Data* data) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [data](const Entry& entry) { return entry.data == data; });
    }

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<Data>> m_heldAside;
};

} // namespace projectdata
