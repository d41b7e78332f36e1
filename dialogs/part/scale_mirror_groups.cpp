#include "dialogs/part/scale_mirror_groups.h"

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/edit_scale_gui.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/project/kv_project.h"
#include "vector/vector_settings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// The texts' context in the translation files.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ScaleMirrorGroups)
};

using kelvora::Box3D;
using kelvora::KvProject;
using kelvora::Part;

// Where the project keeps the placed data's box and whether it is scaled by dimensions.
struct ProjectScaling {
    Box3D (KvProject::*box)() const;
    bool (KvProject::*byDimensions)() const;
    void (KvProject::*setByDimensions)(bool);
};

ProjectScaling projectScaling(PlacedData data)
{
    if (data == PlacedData::Vector)
        return {&KvProject::vectorDataBoundingBox, &KvProject::useDimensionScalingForVector,
                &KvProject::setUseDimensionScalingForVector};
    return {&KvProject::geometryBoundingBox, &KvProject::useDimensionScalingForGeometry,
            &KvProject::setUseDimensionScalingForGeometry};
}

// The placed data's scale factors and mirrored axes, as its settings hold them.
struct AxisSettings {
    std::array<double, 3> scale;
    std::array<bool, 3> mirror;
};

AxisSettings axisSettingsOf(const Part& p, PlacedData data)
{
    if (data == PlacedData::Vector) {
        const kelvora::VectorSettings& v = p.vectorSettings();
        return {{v.getScaleX(), v.getScaleY(), v.getScaleZ()}, {v.getMirrorX(), v.getMirrorY(), v.getMirrorZ()}};
    }
    const kelvora::PartGeometrySettings& g = p.geometrySettings();
    return {{g.scaleX(), g.scaleY(), g.scaleZ()}, {g.mirrorX(), g.mirrorY(), g.mirrorZ()}};
}

} // namespace

ScaleMirrorGroups addScaleAndMirrorGroups(QWidget* page, QGridLayout* grid, EditScaleGui& scaleGui,
                                          LineEditDouble* scale[3], CheckBox*& uniform, CheckBox* mirror[3],
                                          bool showsZ, bool defaultsMode)
{
    const char* axes[3] = {"X", "Y", "Z"};

    auto* scaleGroup = new QGroupBox(Text::tr("1. Scale"), page);
    scaleGroup->setObjectName(QStringLiteral("groupScale"));
    auto* scaleGrid = new QGridLayout(scaleGroup);
    QLabel* labels[3];
    Label* units[3];
    for (int a = 0; a < 3; ++a) {
        labels[a] = new QLabel(QString::fromLatin1(axes[a]), scaleGroup);
        labels[a]->setObjectName(QStringLiteral("labelScale") + QLatin1String(axes[a]));
        scale[a] = new LineEditDouble(scaleGroup);
        scale[a]->setObjectName(QStringLiteral("editScale") + QLatin1String(axes[a]));
        scale[a]->setFixedWidth(60);
        units[a] = new LabelDistanceUnit(scaleGroup);
        units[a]->setObjectName(QStringLiteral("labelScale") + QLatin1String(axes[a]) + QStringLiteral("Unit"));
        scaleGrid->addWidget(labels[a], a, 0);
        scaleGrid->addWidget(scale[a], a, 1);
        scaleGrid->addWidget(units[a], a, 2);
    }
    uniform = new CheckBox(scaleGroup);
    uniform->setObjectName(QStringLiteral("checkScaleUniform"));
    uniform->setText(Text::tr("Uniform"));
    scaleGrid->addWidget(uniform, 3, 0, 1, 3);
    auto* modes = new QButtonGroup(page);
    modes->setObjectName(QStringLiteral("radioGroupScalingMode"));
    auto* factors = new QRadioButton(Text::tr("Scale factors"), scaleGroup);
    factors->setObjectName(QStringLiteral("radioScaleFactors"));
    auto* dimensions = new QRadioButton(Text::tr("Dimensions"), scaleGroup);
    dimensions->setObjectName(QStringLiteral("radioScaleDimensions"));
    modes->addButton(factors, 0);
    modes->addButton(dimensions, 1);
    scaleGrid->addWidget(factors, 4, 0, 1, 3);
    scaleGrid->addWidget(dimensions, 5, 0, 1, 3);
    grid->addWidget(scaleGroup, 0, 0, 2, 1);
    EditScaleGui::Controls scaleControls;
    scaleControls.labelText = scaleGroup->title();
    scaleControls.uniform = uniform;
    scaleControls.edits = {scale[0], scale[1], scale[2]};
    scaleControls.labels = {labels[0], labels[1], labels[2]};
    scaleControls.unitLabels = {units[0], units[1], units[2]};
    scaleControls.buttons = modes;
    scaleControls.factorsRadio = factors;
    scaleControls.dimensionsRadio = dimensions;
    scaleControls.threeD = showsZ;
    scaleControls.defaultsMode = defaultsMode;
    scaleGui.setupControls(scaleControls);

    auto* mirrorGroup = new QGroupBox(Text::tr("2. Mirror"), page);
    mirrorGroup->setObjectName(QStringLiteral("groupMirror"));
    auto* mirrorLayout = new QVBoxLayout(mirrorGroup);
    const QString mirrorTexts[3] = {Text::tr("In Y-Z plane (invert X)"), Text::tr("In X-Z plane (invert Y)"),
                                    Text::tr("In X-Y plane (invert Z)")};
    for (int a = 0; a < 3; ++a) {
        mirror[a] = new CheckBox(mirrorGroup);
        mirror[a]->setObjectName(QStringLiteral("checkMirror") + QLatin1String(axes[a]));
        mirror[a]->setText(mirrorTexts[a]);
        mirrorLayout->addWidget(mirror[a]);
    }
    grid->addWidget(mirrorGroup, 0, 1);
    for (QGroupBox* group : {scaleGroup, mirrorGroup})
        group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return {scaleGroup, mirrorGroup, factors, dimensions};
}

void bindScaleAndMirror(PageBinding<Part>& fields, const DlgPartPropertyPage& page, PlacedData data,
                        EditScaleGui& scaleGui, LineEditDouble* const (&scale)[3], CheckBox* uniform,
                        CheckBox* const (&mirror)[3], std::function<bool()> mirrorsZ)
{
    const ProjectScaling scaling = projectScaling(data);
    const auto withZ = [mirrorsZ = std::move(mirrorsZ)]() { return !mirrorsZ || mirrorsZ(); };
    fields
        .hook(
            {scale[0], scale[1], scale[2], uniform, &scaleGui.modeGroup()}, {},
            [&page, &scaleGui, scaling, data](const Part& p) {
                const KvProject* project = page.project();
                const std::array<double, 3> s = axisSettingsOf(p, data).scale;
                scaleGui.setScaling(project ? (project->*scaling.box)() : Box3D::emptyBox(), s[0], s[1], s[2],
                                    project && (project->*scaling.byDimensions)());
            },
            [&page, &scaleGui, scaling, data](Part& p) {
                double s[3];
                scaleGui.getScaleFactors(s[0], s[1], s[2], false, false, false);
                if (KvProject* project = page.project())
                    (project->*scaling.setByDimensions)(scaleGui.isDimensionsMode());
                if (data == PlacedData::Vector)
                    p.vectorSettings().setScale(s[0], s[1], s[2]);
                else
                    p.geometrySettings().setScale(s[0], s[1], s[2]);
            },
            [&scaleGui]() { scaleGui.showValues(1.0, 1.0, 1.0, false); })
        .axes(
            mirror,
            [data, withZ](const Part& p) {
                std::array<bool, 3> m = axisSettingsOf(p, data).mirror;
                m[2] = m[2] && withZ();
                return m;
            },
            [data, withZ](Part& p, const std::array<bool, 3>& m) {
                if (data == PlacedData::Vector)
                    p.vectorSettings().setMirror(m[0], m[1], m[2] && withZ());
                else
                    p.geometrySettings().setMirror(m[0], m[1], m[2] && withZ());
            },
            false);
}
