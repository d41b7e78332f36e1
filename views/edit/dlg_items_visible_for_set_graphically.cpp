/*
 * Offers one check box per displayable item, built from a static table, and carries the ticks
 * between the scene and the user. The table gives each box its text, picture, grid cell and main
 * box, while the Item value is the index under which m_checks holds it. The constructor creates
 * all boxes, then links the dependents, then loads the scene's state and connects the buttons
 * last. storeData writes the ticks back to the scene and to the optional toolpath drawing, which
 * keeps its own visibility.
 */
#include "views/edit/dlg_items_visible_for_set_graphically.h"

#include "drawing/core/drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "views/edit/edit_visible_items.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QVBoxLayout>

using kelvora::EditVisibleItems;

namespace {

// Used both for restoring and for saving the window geometry; the two calls must share it or the
// saved position is not found again.
const QString kItemsVisibleGeometryKey = QStringLiteral("DlgItemsVisibleForSetGraphically");

// One check box of the dialog. The constructor uses the place and picture fields, setupControls
// the dependence.
struct Row {
    DlgItemsVisibleForSetGraphically::Item item;
    // Becomes the object name of the box, by which it can be looked up.
    const char* name;
    // The untranslated source text; the constructor translates it when it builds the box.
    const char* text;
    const char* icon; // empty: none
    int size;         // the icon's box
    int group;        // 0 CAD data, 1 parts, 2 operation
    // The row inside the grid of the box's own group, so counting starts again at 0 in each group.
    int row;
    // The picture goes into column + 1, so columns 0 and 3 put pictures in 1 and 4. A box in
    // column 1 would land on a picture's place.
    int column; // 0 main, 3 dependent (or a second main box)
    // An Item value, and Vectors is 0, so a valid main box can be 0. That is why the test is for
    // >= 0 and why -1 stands for none.
    int mainOf; // the main box of a dependent, else -1
};

using D = DlgItemsVisibleForSetGraphically;

// Needs one row for each Item below ItemCount, since loadFromScene uses every entry of m_checks
// and an item without a row would leave a null pointer there. The order of the rows is free, as
// each names its item. The context string in QT_TRANSLATE_NOOP must equal the class name, because
// tr() looks the texts up under that name. CadZeroPoint sits in the dependent column with mainOf
// -1: it shares a line with PartZeroPoint but stands on its own.
const Row kRows[] = {
    {D::Vectors, "checkVectors", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Vector curves"),
     ":/gfx/view/obj_vector.svg", 38, 0, 0, 0, -1},
    {D::VectorsPoints, "checkVectorsPoints", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show points"),
     ":/gfx/view/obj_vector_points.svg", 38, 0, 0, 3, D::Vectors},
    {D::GeoRendered, "checkGeoRendered", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Geometry, rendered"),
     ":/gfx/view/obj_geo_rendered.png", 24, 0, 1, 0, -1},
    {D::GeoShowDownward, "checkGeoShowDownward",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show downward faces"), ":/gfx/view/obj_geo_downward.png",
     24, 0, 1, 3, D::GeoRendered},
    {D::GeoWireframe, "checkGeoWireframe", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Geometry, wireframe"),
     ":/gfx/view/obj_geo_wireframe.svg", 24, 0, 2, 0, -1},
    {D::GeoRemoveHidden, "checkGeoRemoveHidden",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Remove hidden lines"),
     ":/gfx/view/obj_geo_wireframe_hidden.svg", 24, 0, 2, 3, D::GeoWireframe},
    {D::GeoPoints, "checkGeoPoints", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Geometry, points"),
     ":/gfx/view/obj_geo_points.svg", 24, 0, 3, 0, -1},
    {D::Bitmap, "checkBitmap", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Bitmap"),
     ":/gfx/view/obj_bitmap.svg", 36, 0, 4, 0, -1},
    {D::BitmapTranslucent, "checkBitmapTranslucent",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Translucent"), "", 0, 0, 4, 3, D::Bitmap},
    {D::PartSegment, "checkPartSegment", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Material block"),
     ":/gfx/view/obj_part_segment.svg", 24, 1, 0, 0, -1},
    {D::PartSegmentTranslucent, "checkPartSegmentTranslucent",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Translucent"),
     ":/gfx/view/obj_part_segment_translucent.svg", 24, 1, 0, 3, D::PartSegment},
    {D::PartSupportTabs, "checkPartSupportTabs",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "3D support tabs"), ":/gfx/view/supports_rendered.svg", 24,
     1, 1, 0, -1},
    {D::PartSupportTabsWireframe, "checkPartSupportTabsWireframe",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show as wireframe"), ":/gfx/view/supports_wireframe.svg",
     24, 1, 1, 3, D::PartSupportTabs},
    {D::PartZeroPoint, "checkPartZeroPoint",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Workpiece zero-point"), ":/gfx/view/obj_part_zeropoint.png",
     20, 1, 2, 0, -1},
    {D::CadZeroPoint, "checkCadZeroPoint",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Untranslated zero-point"),
     ":/gfx/view/obj_cad_zeropoint.png", 20, 1, 2, 3, -1},
    {D::OperToolpath, "checkOperToolpath", QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Toolpath"),
     ":/gfx/view/obj_oper_toolpath.svg", 29, 2, 0, 0, -1},
    {D::OperToolpathPoints, "checkOperToolpathPoints",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show points"), ":/gfx/view/obj_oper_toolpath_points.svg",
     29, 2, 0, 3, D::OperToolpath},
    {D::OperToolpathArrows, "checkOperToolpathArrows",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show arrows"), ":/gfx/view/obj_oper_toolpath_arrows.svg",
     29, 2, 1, 3, D::OperToolpath},
    {D::OperToolpathRapid, "checkOperToolpathRapid",
     QT_TRANSLATE_NOOP("DlgItemsVisibleForSetGraphically", "Show rapid movements"),
     ":/gfx/view/obj_oper_toolpath_rapid.svg", 29, 2, 2, 3, D::OperToolpath},
};

} // namespace

DlgItemsVisibleForSetGraphically::DlgItemsVisibleForSetGraphically(kelvora::Drawing_ViewScene* scene, QWidget* parent,
                                                                   kelvora::Drawing* toolpathDrawing)
    : DlgBase(parent), m_scene(scene), m_toolpathDrawing(toolpathDrawing)
{
    setHelpTopic(QStringLiteral("hidd_items_visible_for_set_graphically.htm"));
    setWindowTitle(tr("Items Visible for Set graphically"));
    auto* layout = new QVBoxLayout(this);
    // The order matches Row::group, which indexes groups and grids alike: 0, 1 and 2.
    QGroupBox* groups[3] = {new QGroupBox(tr("CAD Data"), this), new QGroupBox(tr("Parts"), this),
                            new QGroupBox(tr("Operation"), this)};
    const char* groupNames[3] = {"groupGeometry", "groupParts", "groupOperation"};
    QGridLayout* grids[3];
    for (int g = 0; g < 3; ++g) {
        groups[g]->setObjectName(QString::fromLatin1(groupNames[g]));
        grids[g] = new QGridLayout(groups[g]);
        layout->addWidget(groups[g]);
    }
    grids[2]->setHorizontalSpacing(6);
    grids[2]->setVerticalSpacing(2);
    grids[2]->setContentsMargins(15, 3, 9, 9);
    // Kept for setupControls, which shows or hides the whole group.
    m_groupOperation = groups[2];
    for (const Row& r : kRows) {
        auto* box = new CheckBox(groups[r.group]);
        box->setObjectName(QString::fromLatin1(r.name));
        // Translation happens here, when the dialog is built, so the static table can hold plain
        // strings that do not depend on the language.
        box->setText(tr(r.text));
        m_checks[r.item] = box;
        grids[r.group]->addWidget(box, r.row, r.column);
        // Pictures not among the resources yet leave their place empty.
        if (*r.icon && QFile::exists(QString::fromLatin1(r.icon))) {
            // Reached only with a non-empty path that exists. BitmapTranslucent has an empty path,
            // so the first test already stops it and column 4 of its row stays free.
            auto* icon = new Label(groups[r.group]);
            icon->setPixmap(QIcon(QString::fromLatin1(r.icon)).pixmap(r.size, r.size));
            // QIcon may deliver a pixmap smaller than asked for; the fixed size keeps the cell at
            // r.size all the same.
            icon->setFixedSize(r.size, r.size);
            grids[r.group]->addWidget(icon, r.row, r.column + 1);
            box->addLabel(icon);
        }
    }
    layout->addStretch(1);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    // Must follow the loop, because it reaches main and dependent boxes through m_checks.
    // loadFromScene comes next, since it updates dependents that are linked only here.
    setupControls();
    loadFromScene();
    connectButtonBox(buttons);
}

// Links the boxes and adapts the dialog to the scene and to the presence of a toolpath drawing.
// The links take a pass of their own so that a row may name a main box from anywhere in the table.
// For example, OperToolpathArrows is registered with the box at index OperToolpath.
void DlgItemsVisibleForSetGraphically::setupControls()
{
    for (const Row& r : kRows)
        if (r.mainOf >= 0)
            m_checks[std::size_t(r.mainOf)]->addDependentControl(m_checks[r.item]);
    // The group is hidden, not left out: its boxes exist without a drawing too, so loading and
    // storing need no special case for them.
    m_groupOperation->setVisible(m_toolpathDrawing != nullptr);
    // The height without the Operation group is 124 pixels less, 337 instead of 461. The
    // visibility above and this height test the same pointer and have to stay in step.
    setFixedSize(440, m_toolpathDrawing ? 461 : 337);
    // A part turned about the rotation axis never shows downward faces.
    if (m_scene->part().useRotationAxis())
        m_checks[GeoShowDownward]->setLocked(true, true);
    restoreWindowGeometry(kItemsVisibleGeometryKey);
}

// Fills the boxes from the scene's present state rather than from stored settings, so the dialog
// opens on what the view shows.
void DlgItemsVisibleForSetGraphically::loadFromScene()
{
    const EditVisibleItems items = kelvora::sceneVisibleItems(*m_scene);
    // The values are matched to the boxes by position alone and must stand in the order of Item.
    // The toolpath's visibility is entry 15, the value of OperToolpath; it comes from the drawing
    // and is false without one. A new Item needs its value at the same place here, as a missing
    // entry at the end would silently read as false.
    const std::array<bool, ItemCount> values{items.vectors,
                                             items.vectorsPoints,
                                             items.geoRendered,
                                             items.geoShowDownward,
                                             items.geoWireframe,
                                             items.geoRemoveHidden,
                                             items.geoPoints,
                                             items.bitmap,
                                             items.bitmapTranslucent,
                                             items.partSegment,
                                             items.partSegmentTranslucent,
                                             items.partSupportTabs,
                                             items.partSupportTabsAsWireframe,
                                             items.partZeroPoint,
                                             items.cadZeroPoint,
                                             m_toolpathDrawing && m_toolpathDrawing->isVisible(),
                                             items.toolpathPoints,
                                             items.toolpathArrows,
                                             items.toolpathRapid};
    for (std::size_t i = 0; i < values.size(); ++i)
        m_checks[i]->setChecked(values[i]);
    // A second pass, so that each dependent is updated when all boxes already have their final
    // values, whatever the order of the items.
    for (CheckBox* box : m_checks)
        box->updateDependents();
}

// Reads each box by itself without asking its main box, so with Vectors unticked the tick of
// VectorsPoints is still passed on as it stands. The fields are assigned by name, so their order
// is free here, unlike in loadFromScene.
void DlgItemsVisibleForSetGraphically::storeData()
{
    auto on = [this](Item item) { return m_checks[item]->isChecked(); };
    EditVisibleItems items;
    items.geoRendered = on(GeoRendered);
    items.geoShowDownward = on(GeoShowDownward);
    items.geoWireframe = on(GeoWireframe);
    items.geoRemoveHidden = on(GeoRemoveHidden);
    items.geoPoints = on(GeoPoints);
    items.bitmap = on(Bitmap);
    items.bitmapTranslucent = on(BitmapTranslucent);
    items.vectors = on(Vectors);
    items.vectorsPoints = on(VectorsPoints);
    items.cadZeroPoint = on(CadZeroPoint);
    items.partSegment = on(PartSegment);
    items.partSegmentTranslucent = on(PartSegmentTranslucent);
    items.partSupportTabs = on(PartSupportTabs);
    items.partSupportTabsAsWireframe = on(PartSupportTabsWireframe);
    items.partZeroPoint = on(PartZeroPoint);
    items.toolpathPoints = on(OperToolpathPoints);
    items.toolpathArrows = on(OperToolpathArrows);
    items.toolpathRapid = on(OperToolpathRapid);
    // The last argument includes the toolpath items even when the Operation group is hidden; its
    // boxes were loaded from the same scene, so untouched ones hand back what was there.
    kelvora::applyEditVisibleItems(*m_scene, items, m_scene->part().useRotationAxis(), true);
    // The toolpath as a whole has no field in items; its tick goes straight to the drawing, and
    // without a drawing it has no effect.
    if (m_toolpathDrawing)
        m_toolpathDrawing->setVisible(on(OperToolpath));
}

void DlgItemsVisibleForSetGraphically::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the event, while the window is still on screen.
    saveWindowGeometry(kItemsVisibleGeometryKey);
    DlgBase::closeEvent(event);
}
