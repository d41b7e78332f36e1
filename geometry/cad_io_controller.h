#pragma once
// The graphics-card side of data loads: load jobs and model code hand finished meshes and
// bitmaps to it, and the drawing layer implements it on a thread with a current OpenGL context
// shared with the views. Load paths map a failed bitmap upload to load result 13.

#include <memory>

namespace kelvora {

class BitmapData;
class Drawing_GeometryCollection;
class Geometry;
class GeometryBuilder;
class GeometryCollection;

class ICadIOController {
public:
    virtual ~ICadIOController() = default;
    // Turns the builder into a new geometry with its vertex and index containers; the builder
    // is left empty. Null for an empty builder.
    virtual std::unique_ptr<Geometry> loadGeoToGraphicsCard(GeometryBuilder* builder) = 0;
    // A copy of the geometry with containers of its own.
    virtual std::unique_ptr<Geometry> copyGeoToGraphicsCard(Geometry* geometry) = 0;
    // Uploads the geometry's containers again after its vertices changed.
    virtual void updateGeoOnGraphicsCard(Geometry* geometry) = 0;
    // Deletes the geometry with its containers; null is ignored.
    virtual void removeGeoFromGraphicsCard(std::unique_ptr<Geometry> geometry) = 0;
    // Releases the containers of every geometry of the collection.
    virtual void removeGeoFromGraphicsCard(GeometryCollection* collection) = 0;
    // Creates the bitmap's texture; false when it could not be created.
    virtual bool loadBmpToGraphicsCard(BitmapData* bitmap) = 0;
    virtual void loadGeoColorBufferToGraphicsCard(Drawing_GeometryCollection* drawing) = 0;
    virtual void removeGeoColorBufferFromGraphicsCard(Drawing_GeometryCollection* drawing) = 0;
};

} // namespace kelvora
