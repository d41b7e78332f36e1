#include "dialogs/view/view_items_form.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>

namespace kelvora {

namespace {

// The texts are the Items Visible dialog's own, shared by the default one.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgViewObjects)
};

using S = SceneViewSettings;

} // namespace

ViewItemsForm::ViewItemsForm(QWidget* parent, QGridLayout* grid, bool areasRow) : m_parent(parent)
{
    const auto group = [&](const QString& title, int row, int column) {
        auto* box = new QGroupBox(title, parent);
        grid->addWidget(box, row, column);
        return new QGridLayout(box);
    };

    QGridLayout* general = group(Text::tr("General"), 0, 0);
    CheckBox* title = add(general, 0, 0, Text::tr("Title"), &S::showName, nullptr);
    m_title = new LineEditStdString(parent);
    m_title->setObjectName(QStringLiteral("editTitle"));
    general->addWidget(m_title, 1, 0);
    general->setColumnMinimumWidth(0, 200);
    title->addDependentWidget(m_title);
    add(general, 2, 0, Text::tr("View orientator"), &S::showOrientator, nullptr);
    add(general, 3, 0, Text::tr("Use fog"), &S::useFog, nullptr);
    add(general, 4, 0, Text::tr("Working area of the milling machine"), &S::showWorkingArea, nullptr);

    QGridLayout* cad = group(Text::tr("CAD Data"), 0, 1);
    CheckBox* vectors = add(cad, 0, 0, Text::tr("Vector curves"), &S::showVectors, nullptr);
    add(cad, 0, 1, Text::tr("Show points"), &S::showVectorsPoints, vectors);
    CheckBox* rendered = add(cad, 1, 0, Text::tr("Geometry, rendered"), &S::showGeometryRendered, nullptr);
    add(cad, 1, 1, Text::tr("Show downward faces"), &S::showDownwardFaces, rendered);
    CheckBox* wireframe = add(cad, 2, 0, Text::tr("Geometry, wireframe"), &S::showGeometryWireframe, nullptr);
    add(cad, 2, 1, Text::tr("Remove hidden lines"), &S::removeHiddenLines, wireframe);
    add(cad, 3, 0, Text::tr("Geometry, points"), &S::showGeometryPoints, nullptr);
    CheckBox* bitmap = add(cad, 4, 0, Text::tr("Bitmap"), &S::showBitmap, nullptr);
    add(cad, 4, 1, Text::tr("Translucent"), &S::showBitmapTranslucent, bitmap);

    QGridLayout* toolpaths = group(Text::tr("Toolpaths"), 1, 0);
    add(toolpaths, 0, 0, Text::tr("Show points"), &S::showToolpathPoints, nullptr);
    add(toolpaths, 1, 0, Text::tr("Show arrows"), &S::showToolpathArrows, nullptr);
    add(toolpaths, 2, 0, Text::tr("Show rapid movements"), &S::showToolpathRapid, nullptr);

    QGridLayout* parts = group(areasRow ? Text::tr("Parts && Operations") : Text::tr("Parts"), 1, 1);
    m_partsGroup = static_cast<QGroupBox*>(parts->parentWidget());
    CheckBox* block = add(parts, 0, 0, Text::tr("Material block"), &S::showSegment, nullptr);
    add(parts, 0, 1, Text::tr("Translucent"), &S::showSegmentTranslucent, block);
    CheckBox* tabs = add(parts, 1, 0, Text::tr("3D support tabs"), &S::show3DSupportTabs, nullptr);
    add(parts, 1, 1, Text::tr("Show as wireframe"), &S::show3DSupportTabsAsWireframe, tabs);
    add(parts, 2, 0, Text::tr("Workpiece zero-point"), &S::showWorkpieceZeroPoint, nullptr);
    add(parts, 2, 1, Text::tr("Untranslated zero-point"), &S::showCadZeroPoint, nullptr);
    if (areasRow) {
        CheckBox* areas = add(parts, 3, 0, Text::tr("Areas to be machined"), &S::showSubsegments, nullptr);
        add(parts, 3, 1, Text::tr("Translucent"), &S::showSubsegmentTranslucent, areas);
    }
}

CheckBox* ViewItemsForm::add(QGridLayout* layout, int row, int column, const QString& text,
                             bool SceneViewSettings::*field, CheckBox* master)
{
    auto* box = new CheckBox(m_parent);
    box->setText(text);
    box->setObjectName(QStringLiteral("check%1").arg(m_boxes.size()));
    layout->addWidget(box, row, column);
    if (master)
        master->addDependentControl(box);
    m_boxes.push_back({field, box});
    return box;
}

void ViewItemsForm::load(const SceneViewSettings& settings)
{
    for (const Box& b : m_boxes)
        b.box->setValue(settings.*(b.field));
    m_title->setValue(settings.name);
}

void ViewItemsForm::store(SceneViewSettings& settings) const
{
    for (const Box& b : m_boxes)
        settings.*(b.field) = b.box->isChecked();
    settings.name = m_title->value();
}

CheckBox* ViewItemsForm::checkBox(bool SceneViewSettings::*field) const
{
    for (const Box& b : m_boxes)
        if (b.field == field)
            return b.box;
    return nullptr;
}

} // namespace kelvora
