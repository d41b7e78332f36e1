/*
 * Exports geometry, vector data and bitmaps to files the user picks. Geometry and vector saves
 * first ask which of the active part's settings to apply, build matrices from them and collect the
 * items into a temporary collection; the save dialog then supplies path and format, and a writer
 * runs behind a progress handler. Bitmaps skip the options and matrices and are converted from
 * their source file. The format tables link these steps, since the filter text chosen in the
 * dialog is the key that selects the writer.
 */
#include "app/load/save_cad_data_control.h"

#include "app/load/file_dialog_kinds.h"
#include "app/load/load_shell.h"
#include "app/load/save_options_dialogs.h"
#include "app/progress_handler.h"
#include "foundation/core/enum_codes.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/file_geometry.h"
#include "geometry/transform_set.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/io/file_vector_data.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QImage>

#include <array>
#include <exception>
#include <utility>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct SaveCadDataControlText {
    // The static tr() declared here looks under "SaveCadDataControl", without the namespace.
    Q_DECLARE_TR_FUNCTIONS(SaveCadDataControl)
};

// Geometry filters in the order offered, with their file types.
const std::array<std::pair<const char*, int>, 7> kGeometryFormats = {{
    {"DXF-file, Polyface Mesh (*.dxf)", geometryfile::DxfPolyfaceMesh},
    {"DXF-file, 3D Face (*.dxf)", geometryfile::Dxf3DFace},
    {"STL-file, ASCII (*.stl)", geometryfile::StlAscii},
    {"STL-file, Binary (*.stl)", geometryfile::StlBinary},
    {"VRML-file, Version 1.0 (*.wrl *.vrml)", geometryfile::Vrml1},
    {"VRML-file, Version 2.0 (*.wrl *.vrml)", geometryfile::Vrml2},
    {"3MF-file, 3D manufacturing format (*.3mf)", geometryfile::ThreeMF},
}};
// Order matters: writeVectorData preselects the first row. The texts are also lookup keys, so they
// are offered untranslated and have to be unique within a table.
const std::array<std::pair<const char*, int>, 2> kVectorFormats = {{
    {"DXF-file, Polylines (*.dxf)", vectorfile::Dxf},
    {"SVG-file, 2D Polylines (*.svg)", vectorfile::Svg},
}};
// The second column is the format name handed to QImage when saving, not a file extension.
const std::array<std::pair<const char*, const char*>, 5> kBitmapFormats = {{
    {"BMP-file (*.bmp)", "BMP"},
    {"JPEG-file (*.jpg *.jpeg)", "JPG"},
    {"PNG-file (*.png)", "PNG"},
    {"TIFF-file (*.tiff *.tif)", "TIFF"},
    {"WEBP-file (*.webp)", "WEBP"},
}};

// Joins the first column with the separator file dialogs expect; the vector table gives "DXF-file,
// Polylines (*.dxf);;SVG-file, 2D Polylines (*.svg)".
template <typename Table>
QString joinFilters(const Table& table)
{
    QStringList filters;
    for (const auto& entry : table)
        filters << QString::fromLatin1(entry.first);
    return filters.join(QStringLiteral(";;"));
}

// Compares the whole filter text, not the extension, because several rows share one: both DXF
// geometry formats end in *.dxf and differ only in their description. A text that matches no row
// returns the fallback.
template <typename Table, typename Value>
Value valueOfFilter(const Table& table, const QString& filter, Value otherwise)
{
    for (const auto& entry : table)
        if (filter == QLatin1String(entry.first))
            return entry.second;
    return otherwise;
}

// Without active preferences the answer is false, so the writers are told not to use inches.
bool inchUnit()
{
    const Preferences* preferences = activePreferences();
    return preferences && preferences->isInch();
}

// The writers add nothing to a path without an extension: the format's own goes on.
void addExtensionWhenMissing(File& file, const std::string& extension)
{
    // An extension the user typed is kept even if it differs from the chosen format's: "plate"
    // gets the default one, "plate.txt" stays.
    if (!file.hasExtension())
        file.replaceExtension(extension);
}

// Save dialog and write of vector data placed by the collection's matrix. zValuesCheck: the
// project uses Z values, which SVG cannot keep.
void writeVectorData(VectorDataCollection& output, const QString& defaultName, bool zValuesCheck)
{
    QWidget* window = loadMainWindow();
    // Serves both ways: it preselects a filter going in and holds the user's choice coming out.
    QString filter = QString::fromLatin1(kVectorFormats[0].first);
    const QString path =
        FileDialog::getSaveFileName(kDataFiles, window, SaveCadDataControlText::tr("Save Vectordata As"), defaultName,
                                    vectorSaveFilters(), &filter);
    if (path.isEmpty())
        return;
    const int format = vectorFormatOfFilter(filter);
    std::unique_ptr<File_VectorData> file = createVectorFileWriter(format, toPath(path.toStdString()));
    if (!file)
        return;
    addExtensionWhenMissing(*file, file->defaultExtension());
    // Asked before the write starts, so declining writes nothing. It needs both conditions: a
    // project with Z values saved as DXF goes through without the question.
    if (zValuesCheck && format == vectorfile::Svg
        && !Messenger::warningOkCancel(
            window,
            SaveCadDataControlText::tr("You are using vector data with Z-values. These cannot be stored in SVG "
                                       "files, so the new file will be without these Z-values."),
            SaveCadDataControlText::tr("VectorData Warning")))
        return;
    int result = 0;
    try {
        ProgressHandler handler(window);
        const bool inch = inchUnit();
        result = handler.run([&] { return enumCode(file->write(handler, output, inch)); }, false);
    } catch (const std::exception&) {
        // An exception is mapped to the code that the check below treats as a failed write, so
        // both cases end in the same message.
        result = 5;
    }
    if (result == 5)
        Messenger::critical(
            window, SaveCadDataControlText::tr("Unable to save vectordata file.") + ::Txt::getFileWriteErrorCauses(),
            SaveCadDataControlText::tr("VectorData Error"));
}

} // namespace

QString geometrySaveFilters()
{
    return joinFilters(kGeometryFormats);
}

QString vectorSaveFilters()
{
    return joinFilters(kVectorFormats);
}

QString bitmapSaveFilters()
{
    return joinFilters(kBitmapFormats);
}

int geometryFormatOfFilter(const QString& filter)
{
    return valueOfFilter(kGeometryFormats, filter, geometryfile::Unknown);
}

int vectorFormatOfFilter(const QString& filter)
{
    return valueOfFilter(kVectorFormats, filter, 3);
}

QString bitmapFormatOfFilter(const QString& filter)
{
    return QString::fromLatin1(valueOfFilter(kBitmapFormats, filter, ""));
}

// Sets no placement matrix and turns the Z-value question off, so this route needs neither a
// project nor an active part.
void exportVectorData(VectorData* item, const QString& defaultName)
{
    VectorDataCollection output(false);
    output.add(item);
    writeVectorData(output, defaultName, false);
}

SaveCadDataControl::SaveCadDataControl(KvProject* project) : m_project(project) {}

// Does nothing without an active part. An empty answer from the options dialog ends the save
// before any file is chosen.
void SaveCadDataControl::saveGeometry(const GeometryCollection& items)
{
    Part* part = m_project->activePart();
    if (!part)
        return;
    if (const std::optional<SaveGeometryChoices> choices = askSaveGeometryChoices(*part, loadMainWindow()))
        saveGeometryWith(items, *choices);
}

void SaveCadDataControl::saveSingleGeometry(Geometry* item)
{
    GeometryCollection single(false);
    single.addGeometry(item);
    saveGeometry(single);
}

// Works with two matrices: g carries the chosen part settings for the items, s carries at most the
// translation for the supports. Scale, mirror, rotation and centring therefore don't reach the
// supports.
void SaveCadDataControl::saveGeometryWith(const GeometryCollection& items, const SaveGeometryChoices& choices)
{
    Part* part = m_project->activePart();
    if (!part)
        return;
    const PartGeometrySettings& settings = part->geometrySettings();
    // Settings whose box is unchecked are never copied in, so that part of the set keeps its
    // initial state.
    TransformSet transform;
    if (choices.checkScale)
        transform.setScale({settings.scaleX(), settings.scaleY(), settings.scaleZ()});
    if (choices.checkMirror)
        transform.setMirror(settings.mirrorX(), settings.mirrorY(), settings.mirrorZ());
    if (choices.checkRotation)
        transform.setRotation(settings.rotationX(), settings.rotationY(), settings.rotationZ());
    if (choices.checkTranslation)
        transform.setTranslationPoint(part->translationPoint());
    Matrix4x4 g = transform.toMatrix();
    if (choices.checkCenter) {
        // The bounds are taken without a matrix, so the centre is in the items' own coordinates
        // and the shift has to go in front of the other steps. A centre of (10, 20, 5) gives a
        // shift of (-10, -20, -5).
        const Point3D centre = items.computeBounds(nullptr).center();
        g.preTranslate(-centre.x, -centre.y, -centre.z);
    }
    Matrix4x4 s;
    if (choices.checkTranslation)
        s.translate(part->translationPoint());

    GeometryCollection output(false);
    for (int i = 0; i < items.count(); ++i)
        output.addGeometry(items.get(i));
    // Taken before the supports are appended, this count marks the border between the two groups.
    // With two items and three supports, indices 0 and 1 get g and 2 to 4 get s.
    const int geometries = output.count();
    if (choices.checkSupports)
        for (int i = 0; i < part->geometryTabs().count(); ++i)
            output.addGeometry(part->geometryTabs().get(i));
    // Has to follow the last addGeometry, so that the count covers the supports too. The matrices
    // are passed by address; g and s are locals that outlive the write below.
    output.setExportMatrixCount(output.count());
    for (int i = 0; i < output.count(); ++i)
        output.setExportMatrix(i, i < geometries ? &g : &s);

    QWidget* window = loadMainWindow();
    // A name is suggested only for a single item; with several, none of their paths would stand
    // for the whole file.
    const QString defaultName = items.count() == 1 ? QString::fromStdString(items.get(0)->getFilePath()) : QString();
    // Index 3 is binary STL; reordering the table changes the preselected format.
    QString filter = QString::fromLatin1(kGeometryFormats[3].first);
    const QString path =
        FileDialog::getSaveFileName(kDataFiles, window, SaveCadDataControlText::tr("Save 3D Geometry As"), defaultName,
                                    geometrySaveFilters(), &filter);
    if (path.isEmpty())
        return;
    // The chosen filter alone decides the writer; an extension typed into the name has no say.
    std::unique_ptr<File_Geometry> file =
        createGeometryFileWriter(geometryFormatOfFilter(filter), toPath(path.toStdString()));
    if (!file)
        return;
    addExtensionWhenMissing(*file, file->getDefaultExtension());
    bool failed = false;
    try {
        ProgressHandler handler(window);
        const bool inch = inchUnit();
        handler.run([&] { return file->write(&handler, &output, inch) ? 1 : 0; }, false);
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed)
        Messenger::critical(
            window, SaveCadDataControlText::tr("Unable to save geometry file.") + ::Txt::getFileWriteErrorCauses(),
            SaveCadDataControlText::tr("Geometry Error"));
}

void SaveCadDataControl::saveVectorData(const VectorDataCollection& items)
{
    Part* part = m_project->activePart();
    if (!part)
        return;
    if (const std::optional<SaveVectorChoices> choices = askSaveVectorChoices(*part, loadMainWindow()))
        saveVectorDataWith(items, *choices);
}

void SaveCadDataControl::saveSingleVectorData(VectorData* item)
{
    VectorDataCollection single(false);
    single.add(item);
    saveVectorData(single);
}

// Folds scale, mirror, rotation and pan into one matrix for the whole collection, then adds the
// part's translation if chosen. Settings that aren't chosen enter as neutral values, 1.0 for scale
// and 0.0 for angles and shifts.
void SaveCadDataControl::saveVectorDataWith(const VectorDataCollection& items, const SaveVectorChoices& choices)
{
    Part* part = m_project->activePart();
    if (!part)
        return;
    const VectorSettings& settings = part->vectorSettings();
    const double sx = choices.checkScale ? settings.getScaleX() : 1.0;
    const double sy = choices.checkScale ? settings.getScaleY() : 1.0;
    const double sz = choices.checkScale ? settings.getScaleZ() : 1.0;
    const bool mirror = choices.checkMirror;
    Matrix4x4 v;
    // Mirroring is a negative scale factor: a scale of 2 with X mirrored gives -2, and with
    // scaling unchecked -1. Rotation is about Z only, and the pan has no Z part.
    v.setScaleRotateTranslate(
        mirror && settings.getMirrorX() ? -sx : sx, mirror && settings.getMirrorY() ? -sy : sy,
        mirror && settings.getMirrorZ() ? -sz : sz, 0.0, 0.0, choices.checkRotation ? settings.getRotationZ() : 0.0,
        choices.checkPanning ? settings.getPanX() : 0.0, choices.checkPanning ? settings.getPanY() : 0.0, 0.0);
    // Only X and Y move.
    if (choices.checkTranslation)
        v.translate(part->translationX(), part->translationY(), 0.0);

    VectorDataCollection output(false);
    for (int i = 0; i < items.count(); ++i)
        output.add(items.at(i));
    // Passed by address: v is a local of this method and lives until writeVectorData below has
    // returned.
    output.setPlacementMatrix(&v);
    const QString defaultName = items.count() == 1 ? QString::fromStdString(items.at(0)->getFilePath()) : QString();
    writeVectorData(output, defaultName, m_project->useVectorDataZValues());
}

// Converts the bitmap's source file rather than pixels held in memory, so that file must still be
// readable at save time. A null item is ignored.
void SaveCadDataControl::saveBitmapData(BitmapData* item)
{
    if (!item)
        return;
    QWidget* window = loadMainWindow();
    // Index 2 is PNG, the preselected format.
    QString filter = QString::fromLatin1(kBitmapFormats[2].first);
    const QString path =
        FileDialog::getSaveFileName(kDataFiles, window, SaveCadDataControlText::tr("Save Bitmap As"),
                                    QString::fromStdString(item->fileName()), bitmapSaveFilters(), &filter);
    if (path.isEmpty())
        return;
    // The format is passed to QImage explicitly and then takes precedence over the suffix:
    // choosing PNG and typing "a.jpg" writes PNG data.
    const QString format = bitmapFormatOfFilter(filter);
    // Doubles as status and message tail: empty means no failure so far and lets the save run,
    // otherwise it names the failed step. A WEBP save that returns false adds "save WEBP" to the
    // error text.
    QString detail;
    QImage image;
    try {
        if (!image.load(QString::fromStdString(item->fileName())))
            detail = QStringLiteral("\nload");
    } catch (const std::exception&) {
        detail = QStringLiteral("\nloadexc");
    }
    if (detail.isEmpty()) {
        try {
            if (!image.save(path, format.toLatin1().constData()))
                detail = QStringLiteral("\nsave ") + format;
        } catch (const std::exception&) {
            detail = QStringLiteral("\nsaveexc ") + format;
        }
    }
    if (!detail.isEmpty())
        Messenger::critical(window, SaveCadDataControlText::tr("Could not save bitmap data!") + detail);
}

} // namespace kelvora
