/*
 * Forwards load, copy, refresh and release requests to the geometry, bitmap and drawing objects
 * that hold the buffers. The controller keeps no state of its own, and a null argument makes each
 * call do nothing or report failure.
 */
#include "drawing/render/cad_io_controller.h"

#include "drawing/data/drawing_geometry_collection.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"

namespace kelvora {

CadIOController::~CadIOController() = default;

// Null when there is no builder or it has no facets, so callers must test the result.
std::unique_ptr<Geometry> CadIOController::loadGeoToGraphicsCard(GeometryBuilder* builder)
{
    if (!builder || builder->getFacetCount() == 0)
        return nullptr;
    return builder->createGeometry();
}

std::unique_ptr<Geometry> CadIOController::copyGeoToGraphicsCard(Geometry* geometry)
{
    if (!geometry)
        return nullptr;
    // The copy is rebuilt from the source's facets. The name goes in through the builder; the
    // path, type, matrix and box are carried over afterwards, once createGeometry has given a
    // result.
    GeometryBuilder builder;
    builder.appendFacetsOf(*geometry);
    builder.setName(geometry->getName());
    std::unique_ptr<Geometry> copy = builder.createGeometry();
    if (copy) {
        copy->setFilePath(geometry->getFilePath());
        copy->setFileType(geometry->getFileType());
        copy->setMatrix(geometry->getMatrix());
        copy->setBoundingBox(geometry->getBoundingBox());
    }
    return copy;
}

void CadIOController::updateGeoOnGraphicsCard(Geometry* geometry)
{
    if (geometry)
        geometry->reloadBuffers();
}

// Takes ownership, so the geometry is destroyed here, in the calling thread.
void CadIOController::removeGeoFromGraphicsCard(std::unique_ptr<Geometry> geometry)
{
    geometry.reset();
}

// Empties each geometry, but leaves the entries in the collection, which the caller still owns.
void CadIOController::removeGeoFromGraphicsCard(GeometryCollection* collection)
{
    if (!collection)
        return;
    for (int i = 0; i < collection->count(); ++i)
        if (Geometry* geometry = collection->get(i))
            geometry->clear();
}

// A null bitmap and any result other than Loaded both give false.
bool CadIOController::loadBmpToGraphicsCard(BitmapData* bitmap)
{
    return bitmap && bitmap->uploadTexture() == LoadResult::Loaded;
}

void CadIOController::loadGeoColorBufferToGraphicsCard(Drawing_GeometryCollection* drawing)
{
    if (drawing)
        drawing->loadColourBuffers();
}

void CadIOController::removeGeoColorBufferFromGraphicsCard(Drawing_GeometryCollection* drawing)
{
    if (drawing)
        drawing->removeColourBuffers();
}

} // namespace kelvora
