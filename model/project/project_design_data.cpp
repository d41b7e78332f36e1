// The project's design data: its geometries, its bitmap and its vector data, the queries on
// them, and the notification that carries every change to the parts' scenes, to the parts and
// to the user interface in a fixed order.

#include "model/project/kv_project.h"

#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "model/part/bitmap_settings.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project_signals.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "vector/vector_data.h"

namespace kelvora {

namespace {

// Every scene of every part, in part order.
template <typename Visit>
void forEachScene(const KvProject& project, Visit visit)
{
    // parts() returns a vector by value, so the walk runs over a copy of the part list. Each scene
    // pointer is dereferenced unchecked: part->scene(view) must be non-null for every view below
    // sceneCount().
    for (Part* part : project.parts())
        for (int view = 0; view < part->sceneCount(); ++view)
            visit(*part->scene(view));
}

std::string fileStem(const std::string& path)
{
    return stemString(toPath(path));
}

} // namespace

bool KvProject::isGeometryDataPresent() const
{
    return m_geometryCollection->count() > 0;
}

bool KvProject::isVectorDataPresent() const
{
    return m_vectorDataCollection->count() > 0;
}

Box3D KvProject::geometryBoundingBox() const
{
    // The empty box is the neutral start for unite, so with one geometry the result is exactly
    // that geometry's box.
    Box3D box = Box3D::emptyBox();
    for (int i = 0; i < m_geometryCollection->count(); ++i)
        box.unite(m_geometryCollection->get(i)->getBoundingBox());
    return box;
}

void KvProject::addGeometry(std::unique_ptr<Geometry> owned, int index)
{
    if (!owned)
        return;
    // Ownership passes to the collection on the next line. The raw pointer stays usable afterwards
    // because the collection keeps the geometry alive, and the steps below still need it.
    Geometry* geometry = owned.release();
    m_geometryCollection->addGeometry(geometry, index);
    // Inverting comes before the drawings are created and the parts are told, so both meet the
    // geometry with its final normals. The vertices change, hence the reload of its buffers.
    if (m_settings.flipNormals) {
        geometry->invert();
        updateOnGraphicsCard(geometry);
    }
    forEachScene(*this, [geometry](Drawing_Scene& scene) { scene.addGeometryDrawing(geometry); });
    handleDataChange(OperationBase::kGeometry, kDataAdded, false);
    setModified();
    m_signals->geometryDataChanged(true);
}

void KvProject::removeGeometry(Geometry* geometry, bool keepBoundings)
{
    // Without this check the scenes and parts would be told of a removal that did not happen, and
    // the project would be marked modified.
    if (!m_geometryCollection->contains(geometry))
        return;
    // The drawings must go first: the collection deletes the geometry on the next line, and a
    // drawing left behind would refer to freed memory.
    forEachScene(*this, [geometry](Drawing_Scene& scene) { scene.removeGeometryDrawing(geometry); });
    m_geometryCollection->removeGeometry(geometry);
    handleDataChange(OperationBase::kGeometry, kDataRemoved, keepBoundings);
    setModified();
    // Presence is read after the removal: taking one of two geometries signals true, taking the
    // last one signals false.
    m_signals->geometryDataChanged(isGeometryDataPresent());
}

std::unique_ptr<Geometry> KvProject::takeGeometry(Geometry* geometry, bool keepBoundings)
{
    if (!m_geometryCollection->contains(geometry))
        return nullptr;
    forEachScene(*this, [geometry](Drawing_Scene& scene) { scene.removeGeometryDrawing(geometry); });
    // From here the local pointer is the only owner. The geometry stays alive through the
    // notifications below and is deleted if the caller drops the result.
    std::unique_ptr<Geometry> taken = m_geometryCollection->takeGeometry(geometry);
    // addGeometry turns it inside out again while FlipNormals is set.
    if (m_settings.flipNormals) {
        taken->invert();
        updateOnGraphicsCard(taken.get());
    }
    handleDataChange(OperationBase::kGeometry, kDataRemoved, keepBoundings);
    setModified();
    m_signals->geometryDataChanged(isGeometryDataPresent());
    return taken;
}

void KvProject::removeAllGeometries(bool keepBoundings)
{
    // Index 0 is removed until the count, read afresh on each pass, reaches zero. Three geometries
    // signal true, true, false here, and the line after the loop adds a fourth signal, false. On
    // an empty collection only that last signal is sent, and the modified flag is left alone.
    while (m_geometryCollection->count() > 0)
        removeGeometry(m_geometryCollection->get(0), keepBoundings);
    m_signals->geometryDataChanged(false);
}

void KvProject::updateOnGraphicsCard(Geometry* geometry)
{
    if (m_cadIOController)
        m_cadIOController->updateGeoOnGraphicsCard(geometry);
    else
        geometry->reloadBuffers();
}

void KvProject::refreshGeometryDrawings()
{
    forEachScene(*this, [](Drawing_Scene& scene) { scene.refreshGeometryCollectionDrawing(); });
}

void KvProject::setBitmapData(std::unique_ptr<BitmapData> bitmap)
{
    // A null bitmap would otherwise be announced as present.
    if (!bitmap) {
        // With no bitmap loaded this does nothing, so passing null to a project without one
        // neither signals nor marks it modified. The return matters, since the code below
        // dereferences m_bitmap.
        removeBitmapData();
        return;
    }
    // The former bitmap is deleted by this assignment, so a pointer obtained earlier from
    // bitmapData() is no longer valid.
    m_bitmap = std::move(bitmap);
    // Parts that size the picture from the file's DPI take the new picture's size.
    for (Part* part : parts()) {
        BitmapSettings& settings = part->bitmapSettings();
        // Parts with another size method keep their settings, but every part has its boundings
        // invalidated. Both happen before handleDataChange, which makes the parts update their
        // boundings and so must find the new DPI in place.
        if (settings.sizeMethod() == BitmapSettings::SizeFromFileDpi) {
            settings.setCustomDpi(m_bitmap->dpi(), false);
            settings.update();
        }
        part->invalidateBoundings();
    }
    handleDataChange(OperationBase::kBitmap, kBitmapReplaced, false);
    setModified();
    m_signals->bitmapDataChanged(true);
}

void KvProject::removeBitmapData()
{
    if (!m_bitmap)
        return;
    // Cleared before the parts are told, so that a part asking for the bitmap during the
    // notification gets null instead of the old picture.
    m_bitmap.reset();
    handleDataChange(OperationBase::kBitmap, kDataRemoved, false);
    setModified();
    m_signals->bitmapDataChanged(false);
}

std::unique_ptr<BitmapData> KvProject::takeBitmapData()
{
    if (!m_bitmap)
        return nullptr;
    // Moving from the member leaves it null, so isBitmapDataPresent() is already false while the
    // parts and listeners are being told.
    std::unique_ptr<BitmapData> taken = std::move(m_bitmap);
    handleDataChange(OperationBase::kBitmap, kDataRemoved, false);
    setModified();
    m_signals->bitmapDataChanged(false);
    return taken;
}

Rect2D KvProject::bitmapSizeInMm() const
{
    if (m_bitmap)
        return m_bitmap->sizeInMm();
    Rect2D empty;
    empty.setEmpty();
    return empty;
}

void KvProject::addVectorData(std::unique_ptr<VectorData> owned, bool keepBoundings, int index)
{
    if (!owned)
        return;
    VectorData* data = owned.release();
    // Runs even with keepBoundings, which holds back only the recalculation of the collection and
    // the parts. The data's own box is thus current before anything can read it.
    data->updateBounds(true);
    m_vectorDataCollection->add(data, index);
    forEachScene(*this, [data](Drawing_Scene& scene) { scene.addVectorDataDrawing(data); });
    handleDataChange(OperationBase::kVector, kDataAdded, keepBoundings);
    setModified();
    m_signals->vectorDataChanged(true);
}

void KvProject::removeVectorData(VectorData* data, bool keepBoundings)
{
    // Membership is decided by comparing addresses, so data itself is not dereferenced before it
    // is known to be in the collection. The search ends at the first match.
    bool member = false;
    for (int i = 0; i < m_vectorDataCollection->count() && !member; ++i)
        member = m_vectorDataCollection->at(i) == data;
    if (!member)
        return;
    forEachScene(*this, [data](Drawing_Scene& scene) { scene.removeVectorDataDrawing(data); });
    m_vectorDataCollection->remove(data);
    handleDataChange(OperationBase::kVector, kDataRemoved, keepBoundings);
    setModified();
    m_signals->vectorDataChanged(isVectorDataPresent());
}

std::unique_ptr<VectorData> KvProject::takeVectorData(VectorData* data, bool keepBoundings)
{
    bool member = false;
    for (int i = 0; i < m_vectorDataCollection->count() && !member; ++i)
        member = m_vectorDataCollection->at(i) == data;
    if (!member)
        return nullptr;
    forEachScene(*this, [data](Drawing_Scene& scene) { scene.removeVectorDataDrawing(data); });
    // The scenes have dropped their drawings by now, so the caller may keep or destroy the data
    // without a drawing still referring to them.
    std::unique_ptr<VectorData> taken = m_vectorDataCollection->take(data);
    handleDataChange(OperationBase::kVector, kDataRemoved, keepBoundings);
    setModified();
    m_signals->vectorDataChanged(isVectorDataPresent());
    return taken;
}

void KvProject::removeAllVectorData(bool keepBoundings)
{
    while (m_vectorDataCollection->count() > 0)
        removeVectorData(m_vectorDataCollection->at(0), keepBoundings);
    m_signals->vectorDataChanged(false);
}

Box3D KvProject::vectorDataBoundingBox() const
{
    Box3D box = Box3D::emptyBox();
    for (int i = 0; i < m_vectorDataCollection->count(); ++i)
        box.unite(m_vectorDataCollection->at(i)->getBoundingBox());
    // Only Z is overwritten: curves reaching from Z -2 to 5 give a box from 0 to 0 with X and Y
    // unchanged. The stored data are not touched.
    if (!m_settings.useVectorDataZValues) {
        box.minZ = 0.0;
        box.maxZ = 0.0;
    }
    return box;
}

int KvProject::numberOfDataTypesPresent() const
{
    // Each kind counts as 0 or 1, however many files it has: three geometries and a bitmap give 2
    // here but 4 in numberOfDataFiles().
    return int(isBitmapDataPresent()) + int(isGeometryDataPresent()) + int(isVectorDataPresent());
}

int KvProject::numberOfDataFiles() const
{
    return m_vectorDataCollection->count() + m_geometryCollection->count() + (m_bitmap ? 1 : 0);
}

int KvProject::projectType() const
{
    // Only the first part's first operation decides. A project whose first part has no operation
    // yields -1, even if later parts have some.
    const Part* first = part(0);
    const OperationBase* operation = first ? first->firstOperation() : nullptr;
    return operation ? operation->type() : -1;
}

bool KvProject::isProjectDataMissing() const
{
    // A type of -1 reaches the default, so a project without a first operation does not count as
    // missing data. If that operation is a vector one and only a geometry is loaded, the result is
    // true.
    switch (projectType()) {
    case OperationBase::kGeometry: return !isGeometryDataPresent();
    case OperationBase::kVector: return !isVectorDataPresent();
    case OperationBase::kBitmap: return !isBitmapDataPresent();
    default: return false;
    }
}

std::string KvProject::singleDataFileName() const
{
    // A count of exactly one makes the branches below exclusive: index 0 exists in whichever
    // collection is filled, and if both are empty the bitmap must be set.
    if (numberOfDataFiles() != 1)
        return std::string();
    if (isGeometryDataPresent())
        return fileStem(m_geometryCollection->get(0)->getFilePath());
    if (isVectorDataPresent())
        return fileStem(m_vectorDataCollection->at(0)->getFilePath());
    return fileStem(m_bitmap->fileName());
}

void KvProject::handleDataChange(int dataKind, int change, bool keepBoundings)
{
    // The collection is updated before any part is told, so a part reading its bounds while
    // rebuilding finds the new ones. A bitmap has no collection and goes straight to the parts.
    if (!keepBoundings) {
        if (dataKind == OperationBase::kGeometry)
            m_geometryCollection->updateBounds();
        else if (dataKind == OperationBase::kVector)
            m_vectorDataCollection->updateBounds();
    }
    notifyPartsOfDataChange(dataKind, change, keepBoundings);
}

void KvProject::notifyPartsOfDataChange(int dataKind, int change, bool keepBoundings)
{
    // A copy of the pointers, not of the parts: no part may be deleted while this loop runs.
    const std::vector<Part*> all = parts();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Part* part = *it;
        // Sent even with keepBoundings, so each part learns of the change although its tabs and
        // boundings stay as they are.
        part->onDataSettingsChanged(dataKind, change, keepBoundings);
        if (!keepBoundings) {
            part->updateRegularTabs();
            part->updateBoundings(true);
        }
    }
}

} // namespace kelvora
