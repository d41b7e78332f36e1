#pragma once
// Loading one 3D geometry file for a command: the open dialog, the load job on the task worker
// (with a graphics context, so the mesh goes to the card at once) and the warning or error box
// of a failed or partial load. The caller adds the geometry to the project.

#include "geometry/io/cad_load_result.h"

#include <QObject>

#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class CadIOController;
class Geometry;
class GeometryLoad;
struct TransformSet;

class GeometryLoadControl : public QObject {
    Q_OBJECT

public:
    // parent: of the dialogs and boxes; may be null.
    explicit GeometryLoadControl(QWidget* parent);
    ~GeometryLoadControl() override;

    // UTF-8.
    void setFilePath(const std::string& path);
    std::string filePath() const;
    // Whether a mesh that faces inward is turned outward as it loads (GeometryLoad); on by default.
    void setOrientOutward(bool on);
    // The open dialog; the chosen path (empty when cancelled) replaces the path. True when chosen.
    bool selectFile();

    // Runs the load; *result holds the geometry when keepsLoadedData. A mesh that faced inward
    // and was turned is reported here, as a warning naming the file. Exceptions
    // (isLoadException) are the caller's to report.
    LoadResult loadGeometry(std::unique_ptr<Geometry>* result, const TransformSet* transform);
    LoadResult result() const;
    // The box for the last result: a warning for UnreadablePartialKept, else an error.
    void showLoadResult();

private:
    std::unique_ptr<GeometryLoad> m_load;
    QWidget* m_parent;
    std::unique_ptr<CadIOController> m_cadIO;
};

} // namespace kelvora
