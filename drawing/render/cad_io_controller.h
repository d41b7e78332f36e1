#pragma once
// Puts the meshes, colour buffers and textures of data being loaded or built on the graphics
// card. Every call runs in the calling thread with that thread's context current: on the task
// worker, its own context shares its objects with the views, so the result is drawable in every
// view once the job has ended.

#include "geometry/cad_io_controller.h"

#include <QObject>

namespace kelvora {

class CadIOController final : public QObject, public ICadIOController {
    Q_OBJECT
public:
    CadIOController() = default;
    ~CadIOController() override;

    std::unique_ptr<Geometry> loadGeoToGraphicsCard(GeometryBuilder* builder) override;
    std::unique_ptr<Geometry> copyGeoToGraphicsCard(Geometry* geometry) override;
    void updateGeoOnGraphicsCard(Geometry* geometry) override;
    void removeGeoFromGraphicsCard(std::unique_ptr<Geometry> geometry) override;
    void removeGeoFromGraphicsCard(GeometryCollection* collection) override;
    bool loadBmpToGraphicsCard(BitmapData* bitmap) override;
    void loadGeoColorBufferToGraphicsCard(Drawing_GeometryCollection* drawing) override;
    void removeGeoColorBufferFromGraphicsCard(Drawing_GeometryCollection* drawing) override;
};

} // namespace kelvora
