#pragma once
// Writes the project's design data back to files: geometry in one of seven formats with the
// chosen part transformations built in, vector data as DXF or SVG, and the bitmap re-read from
// its source file and converted. The writers run on the task worker behind the progress dialog.

#include "app/load/save_choices.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace kelvora {

class BitmapData;
class Geometry;
class GeometryCollection;
class KvProject;
class Part;
class VectorData;
class VectorDataCollection;

// The save filters and what each gives: the geometry file type (9 none), the vector file type
// (3 none) and the image format name (empty none).
QString geometrySaveFilters();
QString vectorSaveFilters();
QString bitmapSaveFilters();
int geometryFormatOfFilter(const QString& filter);
int vectorFormatOfFilter(const QString& filter);
QString bitmapFormatOfFilter(const QString& filter);

// The freeform-area export: save dialog and write of one item, as it is, without options.
void exportVectorData(VectorData* item, const QString& defaultName);

class SaveCadDataControl : public QObject {
    Q_OBJECT

public:
    // The project is not owned.
    explicit SaveCadDataControl(KvProject* project);

    // Options dialog, save dialog, write.
    void saveGeometry(const GeometryCollection& items);
    void saveSingleGeometry(Geometry* item);
    void saveVectorData(const VectorDataCollection& items);
    void saveSingleVectorData(VectorData* item);
    // Save dialog, then the bitmap's source file converted to the chosen format.
    void saveBitmapData(BitmapData* item);

    // The steps after the options dialog: save dialog and write.
    void saveGeometryWith(const GeometryCollection& items, const SaveGeometryChoices& choices);
    void saveVectorDataWith(const VectorDataCollection& items, const SaveVectorChoices& choices);

private:
    KvProject* m_project;
};

} // namespace kelvora
