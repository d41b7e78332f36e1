/*
 * Lets the user choose the simulation resolution, by slider or as a number, and two checks against
 * the geometry, each with its own tolerance. buildForm creates the widgets, bindFields ties them
 * to the part through load, store and default functions, and the slots refresh the fields that
 * show derived values. resolution() gives both the number shown for a preset and the number
 * stored. m_presetTable remembers which preset table the number in the edit belongs to, so that a
 * custom number can be converted when the rotation axis or the operations change.
 */
#include "dialogs/part/dlg_part_simulation_page.h"

#include "dialogs/part/dlg_part.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>

#include <algorithm>
#include <cfloat>
#include <climits>

namespace {

// The slider runs from 0 to 4, so 2 is its middle, beside the Medium label. It is used when the
// part's resolution is no preset, and for the defaults.
constexpr int kMediumPosition = 2;

} // namespace

DlgPartSimulationPage::DlgPartSimulationPage(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Simulation"), QStringLiteral("#hidd_parameters_part_simulation"));
}

// Runs from setupControls, not from the constructor. The widget pointers are null until then, so
// binding, loading and connecting have to come later.
void DlgPartSimulationPage::buildForm()
{
    setObjectName(QStringLiteral("DlgPartSimulationPage"));
    auto* main = new QGridLayout(this);
    main->setHorizontalSpacing(9);
    main->setContentsMargins(12, 12, 12, 8);

    auto* resolution = new QGroupBox(tr("Resolution"), this);
    resolution->setObjectName(QStringLiteral("groupResolution"));
    resolution->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resolution->setMinimumWidth(130);
    auto* grid = new QGridLayout(resolution);
    auto* preset = new RadioButton(tr("Preset"), resolution);
    preset->setObjectName(QStringLiteral("radioResolutionPreset"));
    m_slider = new QSlider(Qt::Vertical, resolution);
    m_slider->setObjectName(QStringLiteral("sliderResolutionPreset"));
    // A vertical QSlider has its maximum at the top by default, so position 4 lies at High and 0
    // at Low.
    m_slider->setRange(0, 4);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksRight);
    m_slider->setTickInterval(1);
    auto* custom = new RadioButton(tr("Custom"), resolution);
    custom->setObjectName(QStringLiteral("radioResolutionCustom"));
    m_editResolution = new LineEditInt(resolution);
    m_editResolution->setObjectName(QStringLiteral("editResolution"));
    m_editResolution->setMaximumWidth(60);
    grid->addWidget(preset, 0, 0, 1, 4);
    // The fixed spacer holds rows 1 to 3 open to 90 pixels, which gives the slider its length
    // beside the three labels.
    grid->addItem(new QSpacerItem(10, 90, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0, 3, 1);
    grid->addWidget(m_slider, 1, 1, 3, 1);
    grid->addWidget(new QLabel(tr("High"), resolution), 1, 2, Qt::AlignTop);
    grid->addWidget(new QLabel(tr("Medium"), resolution), 2, 2);
    grid->addWidget(new QLabel(tr("Low"), resolution), 3, 2, Qt::AlignBottom);
    grid->addWidget(custom, 5, 0, 1, 4);
    grid->addWidget(m_editResolution, 6, 1, 1, 2);
    grid->addWidget(new QLabel(tr("steps"), resolution), 6, 3);
    grid->setRowStretch(6, 1);
    main->addWidget(resolution, 0, 0);
    auto* resolutionButtons = new QButtonGroup(this);
    resolutionButtons->setObjectName(QStringLiteral("radioGroupResolution"));
    resolutionButtons->addButton(preset, 1);
    resolutionButtons->addButton(custom, 0);
    m_resolutionGroup.setButtonGroup(resolutionButtons);
    // With the preset button as the true button, a checked m_resolutionGroup means preset and an
    // unchecked one means custom.
    m_resolutionGroup.setTrueButton(preset);
    preset->addDependentWidget(m_slider);
    custom->addDependentControl(m_editResolution);
    m_editResolution->takeGroupBoxTitle(resolution);

    m_groupComparison = new QGroupBox(tr("Compare with geometry"), this);
    m_groupComparison->setObjectName(QStringLiteral("groupComparison"));
    auto* compare = new QGridLayout(m_groupComparison);
    compare->setHorizontalSpacing(6);
    compare->setVerticalSpacing(3);
    const struct {
        const char* check;
        const char* name;
        QString text;
        const char* picture;
        int row;
    } rows[2] = {{"checkMaterialRemoved", "MaterialRemoved", tr("Check if removed too much (RED)"),
                  ":/gfx/part/simulation_removed_too_much.svg", 0},
                 {"checkMaterialRest", "MaterialRest", tr("Check if rest material left (GREEN)"),
                  ":/gfx/part/simulation_rest_material_left.svg", 5}};
    // Index 0 is the check for removed material and index 1 the one for rest material; the group
    // and the members assigned below are chosen by the same index.
    for (int i = 0; i < 2; ++i) {
        auto* check = new CheckBox(m_groupComparison);
        check->setObjectName(QString::fromLatin1(rows[i].check));
        check->setText(rows[i].text);
        auto* picture = new Label(m_groupComparison);
        picture->setPixmap(QPixmap(QString::fromLatin1(rows[i].picture)));
        picture->setFixedSize(54, 17);
        picture->setScaledContents(true);
        auto* tolerance = new QLabel(tr("Tolerance"), m_groupComparison);
        auto* byDefault = new QRadioButton(tr("Default"), m_groupComparison);
        auto* byValue = new RadioButton(tr("Custom"), m_groupComparison);
        auto* edit = new LineEditDoubleDistance(m_groupComparison);
        const QString name = QLatin1String(rows[i].name);
        byDefault->setObjectName(QStringLiteral("radio") + name + QStringLiteral("Default"));
        byValue->setObjectName(QStringLiteral("radio") + name + QStringLiteral("Custom"));
        edit->setObjectName(QStringLiteral("edit") + name + QStringLiteral("Tolerance"));
        edit->setFixedWidth(60);
        edit->setRange(0.0, DBL_MAX, true, true);
        auto* unit = new LabelDistanceUnit(m_groupComparison);
        // Each comparison takes grid rows r, r + 2 and r + 3: the first fills 0, 2 and 3, the
        // second 5, 7 and 8. Row 9 is free to take the stretch.
        const int r = rows[i].row;
        compare->addWidget(check, r, 0, 1, 4);
        compare->addWidget(picture, r, 4);
        compare->addWidget(tolerance, r + 2, 1);
        compare->addWidget(byDefault, r + 2, 2, 1, 3);
        compare->addWidget(byValue, r + 3, 2);
        compare->addWidget(edit, r + 3, 3);
        compare->addWidget(unit, r + 3, 4);
        // All four tolerance radio buttons share one parent and would exclude each other by Qt's
        // default. A button group per comparison keeps the two choices independent.
        auto* buttons = new QButtonGroup(this);
        buttons->addButton(byDefault, 1);
        buttons->addButton(byValue, 0);
        RadioGroup& group = i == 0 ? m_removedGroup : m_restGroup;
        group.setButtonGroup(buttons);
        group.setTrueButton(byDefault);
        check->addLabel(picture);
        check->addDependentWidget(tolerance);
        check->addDependentRadioGroup(&group);
        edit->addFollower(unit);
        byValue->addDependentControl(edit);
        (i == 0 ? m_checkRemoved : m_checkRest) = check;
        (i == 0 ? m_editRemoved : m_editRest) = edit;
    }
    compare->setColumnStretch(2, 1);
    compare->setRowStretch(9, 1);
    main->addWidget(m_groupComparison, 0, 1);
    main->setColumnStretch(1, 1);
    main->setRowStretch(1, 1);
}

void DlgPartSimulationPage::setupControls()
{
    buildForm();
    // The comparison is offered without a rotation axis, and then either while editing defaults,
    // where no geometry is required, or when the part has both geometry and an operation that uses
    // it.
    m_groupComparison->setEnabled(!isRotationAxisChecked() && (isDefaultsMode() || canCompareWithGeometry()));
    m_editResolution->setRange(10, INT_MAX, true, true);
}

void DlgPartSimulationPage::bindFields()
{
    using kelvora::Part;
    m_fields.hook(
        {&m_resolutionGroup, m_slider, m_editResolution}, {},
        [this](const Part& p) {
            // A custom resolution has no preset index, so the slider rests in the middle while the
            // edit shows the part's actual number.
            const bool preset = p.isPresetResolution();
            m_resolutionGroup.setChecked(preset);
            m_slider->setValue(preset ? p.simulationPresetIndex() : kMediumPosition);
            m_editResolution->setValue(p.simulationResolution());
        },
        [this](Part& p) { p.setSimulationResolution(resolution()); },
        [this]() {
            m_resolutionGroup.setChecked(true);
            m_slider->setValue(kMediumPosition);
            // The default number depends on the table in m_presetTable, which holds the one last
            // loaded or switched to.
            m_editResolution->setValue(Part::defaultResolution(m_presetTable));
        });
    // Each comparison's check, tolerance method and tolerance go to the part in one call, and
    // only while the comparison can be made.
    const struct {
        // Pointers to the widgets and to the part's getters and setter let one set of functions
        // serve both comparisons.
        CheckBox* check;
        RadioGroup* byDefault;
        LineEditDoubleDistance* tolerance;
        bool (Part::*checked)() const;
        bool (Part::*usesDefault)() const;
        double (Part::*toleranceOf)() const;
        void (Part::*set)(bool, bool, double);
    } comparisons[] = {{m_checkRemoved, &m_removedGroup, m_editRemoved, &Part::simulationCheckForRemoved,
                        &Part::simulationUseDefaultToleranceForRemoved, &Part::simulationToleranceForRemoved,
                        &Part::setSimulationCheckForRemoved},
                       {m_checkRest, &m_restGroup, m_editRest, &Part::simulationCheckForRest,
                        &Part::simulationUseDefaultToleranceForRest, &Part::simulationToleranceForRest,
                        &Part::setSimulationCheckForRest}};
    // The functions copy c, because the array is local and they are called after bindFields has
    // returned. The widget pointers in it must already be set here.
    for (const auto& c : comparisons)
        m_fields.hook(
            {c.check, c.byDefault, c.tolerance}, {},
            [c](const Part& p) {
                c.check->setValue((p.*c.checked)());
                c.byDefault->setChecked((p.*c.usesDefault)());
                c.tolerance->setValue((p.*c.toleranceOf)());
            },
            [this, c](Part& p) {
                // isEnabledTo(this) ignores whether the page or the dialog itself is disabled;
                // what counts is the state of the group within the page.
                if (m_groupComparison->isEnabledTo(this))
                    (p.*c.set)(c.check->isChecked(), c.byDefault->isChecked(), c.tolerance->value());
            },
            [c]() {
                // No tolerance is set here. With the default choice checked, setDefaults fills it
                // in afterwards through showDefaultTolerances.
                c.check->setValue(false);
                c.byDefault->setChecked(true);
            });
}

void DlgPartSimulationPage::loadData()
{
    m_fields.load(*part());
    // This is the table of the part as stored; presetTable() works out the one for the values as
    // entered.
    m_presetTable = part()->simulationPresetKind();
}

void DlgPartSimulationPage::connectSignals()
{
    connect(&m_resolutionGroup, &RadioGroup::buttonCheckedChanged, this,
            &DlgPartSimulationPage::onRadioChangeResolution);
    // valueChanged also fires when code moves the slider, so once connected, a load or a reset to
    // defaults can run this slot too.
    connect(m_slider, &QSlider::valueChanged, this, &DlgPartSimulationPage::onSliderResolutionPresetChanged);
    connect(&m_removedGroup, &RadioGroup::buttonCheckedChanged, this, &DlgPartSimulationPage::onRadioChangeMaterial);
    connect(&m_restGroup, &RadioGroup::buttonCheckedChanged, this, &DlgPartSimulationPage::onRadioChangeMaterial);
}

void DlgPartSimulationPage::updateControls()
{
    showDefaultTolerances();
}

void DlgPartSimulationPage::setDefaults()
{
    // The fields go first: showDefaultTolerances writes a tolerance only where the default choice
    // is already checked.
    m_fields.setDefaults();
    showDefaultTolerances();
}

bool DlgPartSimulationPage::canCompareWithGeometry() const
{
    return hasGeometryData() && part()->hasGeometryOperation();
}

// Picks the table by priority: the rotation axis gives 2 whatever the operations are, otherwise
// vector operations alone give 1 and everything else 0.
int DlgPartSimulationPage::presetTable() const
{
    if (isRotationAxisChecked())
        return 2;
    return hasOnlyVectorOperations() ? 1 : 0;
}

// In preset mode the number comes from the slider position and the current table, not from the
// edit, so storing does not depend on the edit having been refreshed.
int DlgPartSimulationPage::resolution() const
{
    if (isPresetChecked())
        return kelvora::Part::presetValue(m_slider->value(), presetTable());
    return m_editResolution->value();
}

// Does nothing in custom mode, so moving the slider by code leaves the user's number alone.
void DlgPartSimulationPage::showPresetResolution()
{
    if (isPresetChecked())
        m_editResolution->setValue(resolution());
}

// The default tolerance is a thousandth of the block's largest XY size: a block of 300 by 200
// gives 0.3. The block as edited in the dialog is preferred, and the part's own block is used when
// there is none. Custom tolerances are left untouched.
void DlgPartSimulationPage::showDefaultTolerances()
{
    const kelvora::MaterialBlock* block = editedMaterialBlock();
    const kelvora::MaterialBlock& b = block ? *block : part()->materialBlock();
    const double d = b.box().rectXY().maxSize() / 1000.0;
    if (m_removedGroup.isChecked())
        m_editRemoved->setValue(d);
    if (m_restGroup.isChecked())
        m_editRest->setValue(d);
}

void DlgPartSimulationPage::onRadioChangeResolution()
{
    showPresetResolution();
}

void DlgPartSimulationPage::onSliderResolutionPresetChanged()
{
    showDefaultTolerances();
    showPresetResolution();
}

void DlgPartSimulationPage::onRadioChangeMaterial()
{
    showDefaultTolerances();
}

void DlgPartSimulationPage::onRotationAxisOrOperationsChanged()
{
    m_groupComparison->setEnabled(!isRotationAxisChecked());
    // A preset keeps its slider position and shows that position's number from the new table. A
    // custom number is converted from the old table to the new one.
    const int table = presetTable();
    if (isPresetChecked())
        showPresetResolution();
    else
        m_editResolution->setValue(kelvora::Part::convertResolution(m_editResolution->value(), m_presetTable, table));
    // Updated last, because the conversion above still needs the old table; set earlier, both
    // arguments would be equal.
    m_presetTable = table;
}
