/*
 * Connects DataFileSnapshot to a project's two file collections by forwarding each access struct's
 * static calls to KvProject. Ownership travels as a unique_ptr: take hands the object out and
 * putBack gives it in again, while at only lends a pointer. The snapshot's restore loops until
 * count is 0, so take must really lower the count.
 */
#include "dialogs/project/data_file_snapshot.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "vector/vector_data.h"

namespace projectdata {

using kelvora::KvProject;

int GeometryFiles::count(const KvProject& project)
{
    return project.geometryCollection().count();
}

GeometryFiles::Data* GeometryFiles::at(const KvProject& project, int index)
{
    return project.geometryCollection().get(index);
}

std::unique_ptr<GeometryFiles::Data> GeometryFiles::take(KvProject& project, Data* data, bool keepBoundings)
{
    return project.takeGeometry(data, keepBoundings);
}

void GeometryFiles::putBack(KvProject& project, std::unique_ptr<Data> data)
{
    project.addGeometry(std::move(data));
}

// restore calls this once, between emptying the project and the first putBack; the vector
// counterpart is an empty function in the header.
void GeometryFiles::allTakenOut(KvProject& project)
{
    project.handleDataChange(kelvora::OperationBase::kGeometry, KvProject::kDataRemoved, false);
}

int VectorFiles::count(const KvProject& project)
{
    return project.vectorDataCollection().count();
}

VectorFiles::Data* VectorFiles::at(const KvProject& project, int index)
{
    return project.vectorDataCollection().at(index);
}

std::unique_ptr<VectorFiles::Data> VectorFiles::take(KvProject& project, Data* data, bool keepBoundings)
{
    return project.takeVectorData(data, keepBoundings);
}

void VectorFiles::putBack(KvProject& project, std::unique_ptr<Data> data)
{
    project.addVectorData(std::move(data), true);
}

std::uint64_t VectorFiles::id(const Data& data)
{
    return data.getId();
}

} // namespace projectdata
