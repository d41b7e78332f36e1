/*
 * Builds four titled groups of check boxes and a title edit into the caller's grid and ties each
 * box to one bool of SceneViewSettings through a pointer to member. The constructor does the
 * layout by calling add, which makes the box, lets placeBox set it beside its picture, and
 * registers it in m_boxes for lookup and in m_fields for data transfer. load and store then just
 * pass the record to that binding, so another setting needs one more add call. The widgets have Qt
 * parents and the form keeps plain pointers, so it must not be used after the parent is gone.
 */
#include "dialogs/view/view_items_form.h"

#include "dialogs/view/view_dialog_resources.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPixmap>

namespace kelvora {

namespace {

// The texts are the Items Visible dialog's own, shared by the default one.
struct ViewItemsFormText {
    // Gives the struct a static tr() in the translation context DlgViewObjects without making it a
    // QObject. Changing the name here would detach the texts from translations filed under that
    // context.
    Q_DECLARE_TR_FUNCTIONS(DlgViewObjects)
};

using S = SceneViewSettings;

} // namespace

ViewItemsForm::ViewItemsForm(QWidget* parent, QGridLayout* grid, bool areasRow) : m_parent(parent)
{
    // Has to come before the first add: placeBox loads its picture immediately, and a QPixmap made
    // from an unregistered resource path is null.
    ensureViewDialogResources();
    // QGridLayout(box) installs itself on the new group box, so parentWidget() of the returned
    // layout is that box; m_partsGroup below relies on this.
    const auto group = [&](const QString& title, int row, int column) {
        auto* box = new QGroupBox(title, parent);
        grid->addWidget(box, row, column);
        return new QGridLayout(box);
    };

    // The right-hand groups hold two boxes with their pictures a row.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    QGridLayout* general = group(ViewItemsFormText::tr("General"), 0, 0);
    CheckBox* title = add(general, 0, 0, ViewItemsFormText::tr("Title"), &S::showName, nullptr, nullptr);
    m_title = new LineEditStdString(parent);
    m_title->setObjectName(QStringLiteral("editTitle"));
    general->addWidget(m_title, 1, 0);
    general->setColumnMinimumWidth(0, 200);
    title->addDependentWidget(m_title);
    add(general, 2, 0, ViewItemsFormText::tr("View orientator"), &S::showOrientator, nullptr,
        ":/gfx/view/obj_orientator.png");
    add(general, 3, 0, ViewItemsFormText::tr("Use fog"), &S::useFog, nullptr, nullptr);
    add(general, 4, 0, ViewItemsFormText::tr("Working area of the milling machine"), &S::showWorkingArea, nullptr,
        ":/gfx/view/obj_proj_machinearea.svg");

    QGridLayout* cad = group(ViewItemsFormText::tr("CAD Data"), 0, 1);
    // A box that governs another is kept in a local and passed as master to the later add, so it
    // has to be created first. The other pairs below follow the same pattern.
    CheckBox* vectors =
        add(cad, 0, 0, ViewItemsFormText::tr("Vector curves"), &S::showVectors, nullptr, ":/gfx/view/obj_vector.svg");
    add(cad, 0, 1, ViewItemsFormText::tr("Show points"), &S::showVectorsPoints, vectors,
        ":/gfx/view/obj_vector_points.svg");
    CheckBox* rendered = add(cad, 1, 0, ViewItemsFormText::tr("Geometry, rendered"), &S::showGeometryRendered, nullptr,
                             ":/gfx/view/obj_geo_rendered.png");
    add(cad, 1, 1, ViewItemsFormText::tr("Show downward faces"), &S::showDownwardFaces, rendered,
        ":/gfx/view/obj_geo_downward.png");
    CheckBox* wireframe = add(cad, 2, 0, ViewItemsFormText::tr("Geometry, wireframe"), &S::showGeometryWireframe,
                              nullptr, ":/gfx/view/obj_geo_wireframe.svg");
    add(cad, 2, 1, ViewItemsFormText::tr("Remove hidden lines"), &S::removeHiddenLines, wireframe,
        ":/gfx/view/obj_geo_wireframe_hidden.svg");
    add(cad, 3, 0, ViewItemsFormText::tr("Geometry, points"), &S::showGeometryPoints, nullptr,
        ":/gfx/view/obj_geo_points.svg");
    CheckBox* bitmap =
        add(cad, 4, 0, ViewItemsFormText::tr("Bitmap"), &S::showBitmap, nullptr, ":/gfx/view/obj_bitmap.svg");
    add(cad, 4, 1, ViewItemsFormText::tr("Translucent"), &S::showBitmapTranslucent, bitmap, nullptr);

    QGridLayout* toolpaths = group(ViewItemsFormText::tr("Toolpaths"), 1, 0);
    add(toolpaths, 0, 0, ViewItemsFormText::tr("Show points"), &S::showToolpathPoints, nullptr,
        ":/gfx/view/obj_oper_toolpath_points.svg");
    add(toolpaths, 1, 0, ViewItemsFormText::tr("Show arrows"), &S::showToolpathArrows, nullptr,
        ":/gfx/view/obj_oper_toolpath_arrows.svg");
    add(toolpaths, 2, 0, ViewItemsFormText::tr("Show rapid movements"), &S::showToolpathRapid, nullptr,
        ":/gfx/view/obj_oper_toolpath_rapid.svg");

    // In a group box title a single ampersand marks a shortcut letter; the doubled one shows as
    // one ampersand.
    QGridLayout* parts =
        group(areasRow ? ViewItemsFormText::tr("Parts && Operations") : ViewItemsFormText::tr("Parts"), 1, 1);
    m_partsGroup = static_cast<QGroupBox*>(parts->parentWidget());
    CheckBox* block = add(parts, 0, 0, ViewItemsFormText::tr("Material block"), &S::showSegment, nullptr,
                          ":/gfx/view/obj_part_segment.svg");
    add(parts, 0, 1, ViewItemsFormText::tr("Translucent"), &S::showSegmentTranslucent, block,
        ":/gfx/view/obj_part_segment_translucent.svg");
    CheckBox* tabs = add(parts, 1, 0, ViewItemsFormText::tr("3D support tabs"), &S::show3DSupportTabs, nullptr,
                         ":/gfx/view/supports_rendered.svg");
    add(parts, 1, 1, ViewItemsFormText::tr("Show as wireframe"), &S::show3DSupportTabsAsWireframe, tabs,
        ":/gfx/view/supports_wireframe.svg");
    add(parts, 2, 0, ViewItemsFormText::tr("Workpiece zero-point"), &S::showWorkpieceZeroPoint, nullptr,
        ":/gfx/view/obj_part_zeropoint.png");
    add(parts, 2, 1, ViewItemsFormText::tr("Untranslated zero-point"), &S::showCadZeroPoint, nullptr,
        ":/gfx/view/obj_cad_zeropoint.png");
    // Without this row checkBox returns null for showSubsegments and showSubsegmentTranslucent.
    // Being added last, the optional boxes leave the numbered object names of the others the same
    // in both forms.
    if (areasRow) {
        CheckBox* areas = add(parts, 3, 0, ViewItemsFormText::tr("Areas to be machined"), &S::showSubsegments, nullptr,
                              ":/gfx/view/obj_oper_segment.svg");
        add(parts, 3, 1, ViewItemsFormText::tr("Translucent"), &S::showSubsegmentTranslucent, areas,
            ":/gfx/view/obj_oper_segment_translucent.svg");
    }
    // The title is no check box, so it goes into the binding directly and is not found through
    // m_boxes.
    m_fields.member(m_title, &S::name, std::string());
}

// The column counts boxes, not grid columns; placeBox converts it. The master, if given, gets the
// new box as a dependent control.
CheckBox* ViewItemsForm::add(QGridLayout* layout, int row, int column, const QString& text,
                             bool SceneViewSettings::*field, CheckBox* master, const char* image)
{
    auto* box = new CheckBox(m_parent);
    box->setText(text);
    // The number is the count of boxes before this one: Title is check0 and View orientator
    // check1. Inserting an add call in the middle renames the boxes after it.
    box->setObjectName(QStringLiteral("check%1").arg(m_boxes.size()));
    placeBox(layout, row, column, box, image);
    if (master)
        master->addDependentControl(box);
    m_boxes.push_back({field, box});
    // A bound box is loaded through setValue, not setChecked: the Items Visible dialog tells a
    // loaded box from an untouched one.
    m_fields.member(box, field, leaveShown);
    return box;
}

// A box in column 1 lands in grid column 2 and its picture in grid column 3. The box needs its
// parent and its object name beforehand, since the picture takes over the one and derives its own
// name from the other.
void ViewItemsForm::placeBox(QGridLayout* layout, int row, int column, CheckBox* box, const char* image)
{
    // Two grid columns a box: the box, then its picture.
    layout->addWidget(box, row, 2 * column);
    if (!image)
        return;
    auto* picture = new Label(box->parentWidget());
    // The tighter limit decides the fitted size: a 64 x 64 picture becomes 24 x 24, a 64 x 24 one
    // 32 x 12. Smaller pictures are not enlarged.
    QPixmap pixmap(QString::fromLatin1(image));
    // The pictures are drawn 32 x 24; a larger one (the toolbar's simulation icon) is fitted.
    if (pixmap.width() > 32 || pixmap.height() > 24)
        pixmap = pixmap.scaled(32, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(pixmap);
    picture->setObjectName(box->objectName() + QStringLiteral("Picture"));
    layout->addWidget(picture, row, 2 * column + 1);
    box->addLabel(picture);
}

void ViewItemsForm::load(const SceneViewSettings& settings)
{
    m_fields.load(settings);
}

void ViewItemsForm::store(SceneViewSettings& settings) const
{
    m_fields.store(settings);
}

// Compares pointers to member one by one and returns the first match. Callers have to expect null
// for a field whose box this form did not create.
CheckBox* ViewItemsForm::checkBox(bool SceneViewSettings::*field) const
{
    for (const Box& b : m_boxes)
        if (b.field == field)
            return b.box;
    return nullptr;
}

} // namespace kelvora
