/*
 * Lays out the material step of the two-sided wizard and ties together block thickness, support
 * tabs and milling depth. On entry the controller is asked to load the values, which reach the
 * page through its setters; on apply it is asked to store them, and the tab choice is applied
 * after that. Depth and its radio pair drive each other: setting a depth picks the matching radio,
 * while choosing Default or editing the thickness under Default sets the depth. The thickness
 * field is the base of that default, so it has to be filled before a depth is set.
 */
#include "wizard/wizard_3d_two_sided_material_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/geo_material_page_controllers.h"
#include "wizard/material_page_widgets.h"
#include "wizard/wizard.h"

#include "foundation/math/box3d.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/edit/geo_support_tabs_controller.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Wizard3DTwoSidedMaterialPageText {
    Q_DECLARE_TR_FUNCTIONS(Wizard3DTwoSidedMaterialPage)
};

LabelDoubleDistance* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new LabelDoubleDistance(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// The support group is a child of the page, while the depth group has no parent and lives in its
// unique_ptr. m_part is read from the project once, here, so it keeps naming the part that was
// active when the page was made. The controller is created first, and buildUi() has to run before
// connectControls(), which dereferences the widgets it makes.
Wizard3DTwoSidedMaterialPage::Wizard3DTwoSidedMaterialPage(DlgWizardBase* dialog)
    : WizardPageBase(dialog), m_supportsGroup(new RadioGroup(this)), m_depthGroup(std::make_unique<RadioGroup>()),
      m_part(project()->activePart())
{
    m_controller = std::make_unique<GeoTwoSidedMaterialPageController>(runner(), project(), this);
    setWindowTitle(Wizard3DTwoSidedMaterialPageText::tr("Material and Support"));
    setHelpTopic(QStringLiteral("hidd_wizard_geometry_material.htm"));
    setMinimumSize(400, 500);
    buildUi();
    connectControls();
}

// The controller holds a reference back to this page. Being the first member declared, it would
// otherwise be destroyed last, after the depth group; the reset ends it while all members still
// exist.
Wizard3DTwoSidedMaterialPage::~Wizard3DTwoSidedMaterialPage()
{
    m_controller.reset();
}

void Wizard3DTwoSidedMaterialPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    int row = 0;

    materialpage::addSectionCaption(
        this, grid, row, QStringLiteral("Dimensions"),
        Wizard3DTwoSidedMaterialPageText::tr(
            "The Two-sided milling wizard uses a block that is larger than the model: a frame "
            "is added round the model, allowing the model to be clamped onto the machine "
            "table. The X and Y sizes are calculated; the thickness must be exact and both "
            "faces plane-parallel. The geometry is centred in the block. (Part parameters, "
            "tab Material)"),
        Wizard3DTwoSidedMaterialPageText::tr("Dimensions of material block:"));
    const QString modelCaptions[] = {Wizard3DTwoSidedMaterialPageText::tr("Geometry X"),
                                     Wizard3DTwoSidedMaterialPageText::tr("Geometry Y"),
                                     Wizard3DTwoSidedMaterialPageText::tr("Geometry Z")};
    const char* modelNames[] = {"textModelX", "textModelY", "textModelZ"};
    // The geometry sizes beside the block's picture.
    auto* modelRows = new QVBoxLayout;
    // Index 0, 1, 2 stands for X, Y, Z, and setModelSize() fills the labels by the same index.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(modelCaptions[i], this));
        line->addWidget(new QLabel(QStringLiteral(" = "), this));
        m_textModel[i] = valueLabel(this, QString::fromLatin1(modelNames[i]));
        line->addWidget(m_textModel[i]);
        line->addWidget(new LabelDistanceUnit(this));
        line->addStretch(1);
        modelRows->addLayout(line);
    }
    auto* modelBlock = new QHBoxLayout;
    modelBlock->addLayout(modelRows, 1);
    modelBlock->addWidget(
        materialpage::picture(this, QStringLiteral("label_32"), QStringLiteral("dimensions_block.png")));
    grid->addLayout(modelBlock, row++, 1, 1, 3);
    // Block X = geometry + 2 x cutter room + 2 x frame = size; likewise Y.
    auto blockRow = [&](const QString& caption, const QString& axis, LabelDoubleDistance*& geo,
                        LabelDoubleDistance*& space, LabelDoubleDistance*& frame, LabelDoubleDistance*& size) {
        // The four label parameters are references to the member pointers, so one call creates a
        // row and also sets the members for its axis.
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(caption, this));
        line->addWidget(new QLabel(QStringLiteral(" = "), this));
        geo = valueLabel(this, QStringLiteral("textGeo") + axis);
        auto* plus1 = new QLabel(QStringLiteral(" + 2 x "), this);
        plus1->setObjectName(QStringLiteral("labelSpacePlus2x") + axis);
        space = valueLabel(this, QStringLiteral("textSpace") + axis);
        auto* plus2 = new QLabel(QStringLiteral(" + 2 x "), this);
        plus2->setObjectName(QStringLiteral("labelFloatPlus2x") + axis);
        frame = valueLabel(this, QStringLiteral("textFloat") + axis);
        auto* is = new QLabel(QStringLiteral(" = "), this);
        is->setObjectName(QStringLiteral("labelIs") + axis);
        size = valueLabel(this, QStringLiteral("textBlock") + axis);
        // Everything between the first equals sign and the block size is collected here so
        // initializePage() can hide it as a whole. With the sum shown a row may read "Block X =
        // 100 + 2 x 6 + 2 x 4 = 120"; with it hidden, "Block X = 120". The second equals sign
        // belongs to the list, or two would remain side by side.
        for (QWidget* w : std::initializer_list<QWidget*>{geo, plus1, space, plus2, frame, is}) {
            line->addWidget(w);
            m_formulaWidgets.push_back(w);
        }
        line->addWidget(size);
        line->addWidget(new LabelDistanceUnit(this));
        line->addStretch(1);
        grid->addLayout(line, row++, 1, 1, 3);
    };
    blockRow(Wizard3DTwoSidedMaterialPageText::tr("Block X"), QStringLiteral("X"), m_textGeoX, m_textSpaceX,
             m_textFloatX, m_textBlockX);
    blockRow(Wizard3DTwoSidedMaterialPageText::tr("Block Y"), QStringLiteral("Y"), m_textGeoY, m_textSpaceY,
             m_textFloatY, m_textBlockY);
    auto* zLine = new QHBoxLayout;
    auto* labelDimZ = new QLabel(Wizard3DTwoSidedMaterialPageText::tr("Block Z"), this);
    labelDimZ->setObjectName(QStringLiteral("labelDimZ"));
    zLine->addWidget(labelDimZ);
    zLine->addWidget(new QLabel(QStringLiteral(" = "), this));
    m_editDimZ = materialpage::positiveEdit(this, QStringLiteral("editDimZ"), labelDimZ->text());
    zLine->addWidget(m_editDimZ);
    zLine->addWidget(new LabelDistanceUnit(this));
    zLine->addWidget(new QLabel(Wizard3DTwoSidedMaterialPageText::tr("(must be exact)"), this));
    zLine->addStretch(1);
    grid->addLayout(zLine, row++, 1, 1, 3);
    auto* note = new QLabel(
        Wizard3DTwoSidedMaterialPageText::tr("X and Y size may change later, in case you select a different cutter"),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, row++, 1, 1, 3);

    const materialpage::SupportRows supportRows = materialpage::addSupportRows(this, grid, row);
    m_textNumTabs = supportRows.numTabs;
    m_btnTabsCustom = supportRows.setButton;

    const materialpage::DepthRows depthRows = materialpage::addDepthRows(
        this, grid, row,
        {Wizard3DTwoSidedMaterialPageText::tr(
             "When machining a model from more than one side, it is not always needed to machine to the bottom "
             "of the model from each side. The depth is measured from the top of the block on each side. "
             "(Operation parameters, tab Area)"),
         Wizard3DTwoSidedMaterialPageText::tr("Milling depth:"),
         Wizard3DTwoSidedMaterialPageText::tr("Default depth is half the block."),
         Wizard3DTwoSidedMaterialPageText::tr("Default"), Wizard3DTwoSidedMaterialPageText::tr("Custom")});
    // The row is not advanced here: the Custom radio in column 1 and the depth line in column 2
    // share it, and the depth line moves the counter on.
    grid->addWidget(depthRows.custom, row, 1);
    const materialpage::DepthEdit depth = materialpage::depthEdit(
        this, QStringLiteral("Depth"), Wizard3DTwoSidedMaterialPageText::tr("Depth"), depthRows.custom);
    m_editDepth = depth.edit;
    auto* depthLine = new QHBoxLayout;
    depthLine->addWidget(depth.label);
    depthLine->addWidget(depth.edit);
    depthLine->addWidget(depth.unit);
    depthLine->addStretch(1);
    depthLine->addWidget(
        materialpage::picture(this, QStringLiteral("imageDepth"), QStringLiteral("milling_depth.png")));
    grid->addLayout(depthLine, row++, 2, 1, 2);
    grid->setRowStretch(row, 1);

    // The two wrappers exist since the constructor but get their buttons only now, so no choice
    // can be set through them before this point.
    m_supportsGroup->setButtonGroup(supportRows.group);
    m_depthGroup->setButtonGroup(depthRows.group);
    setTooltipTitles();
}

// The depth field has no connection here; it was handed the Custom radio when it was built. An
// edit of the thickness is connected because the default depth is derived from it.
void Wizard3DTwoSidedMaterialPage::connectControls()
{
    connect(m_supportsGroup, &RadioGroup::buttonChecked, this, &Wizard3DTwoSidedMaterialPage::onRadioSupports);
    connect(m_depthGroup.get(), &RadioGroup::buttonChecked, this, &Wizard3DTwoSidedMaterialPage::onRadioDepth);
    connect(m_btnTabsCustom, &QPushButton::clicked, this, &Wizard3DTwoSidedMaterialPage::onButtonCustomSupports);
    connect(m_editDimZ, &LineEditDouble::valueEdited, this, &Wizard3DTwoSidedMaterialPage::onEditSegmentValueZ);
}

void Wizard3DTwoSidedMaterialPage::setModelSize(const Box3D& geometryBox)
{
    m_textModel[0]->setValue(geometryBox.sizeX());
    m_textModel[1]->setValue(geometryBox.sizeY());
    m_textModel[2]->setValue(geometryBox.sizeZ());
}

// The block sizes are taken from the block itself and not added up from the labels, so the sum
// shown is only as consistent as the values passed in. The frame labels are not set here but in
// initializePage(), from the preferences.
void Wizard3DTwoSidedMaterialPage::setBlockValues(const Box3D& geometryBox, double spaceX, double spaceY,
                                                  const MaterialBlock& block)
{
    m_textGeoX->setValue(geometryBox.sizeX());
    m_textGeoY->setValue(geometryBox.sizeY());
    m_textSpaceX->setValue(spaceX);
    m_textSpaceY->setValue(spaceY);
    m_textBlockX->setValue(block.sizeX());
    m_textBlockY->setValue(block.sizeY());
    m_editDimZ->setValue(block.sizeZ());
}

// Sets the field first and then the radio, since syncDepthChoice() reads the depth back from the
// field. It also compares with half of the thickness field, so call this after setBlockValues()
// when both change; otherwise the radio is chosen against the old thickness.
void Wizard3DTwoSidedMaterialPage::setDepth(double depth)
{
    m_editDepth->setValue(depth);
    syncDepthChoice();
}

double Wizard3DTwoSidedMaterialPage::depth() const
{
    return m_editDepth->value();
}

double Wizard3DTwoSidedMaterialPage::blockHeight() const
{
    return m_editDimZ->value();
}

// isHidden() looks at the widget's own state, so once initializePage() has run the answer also
// holds while the page is off screen, where isVisible() would be false. One label can speak for
// the row because all formula widgets are switched together.
bool Wizard3DTwoSidedMaterialPage::showsBlockFormula() const
{
    return !m_textGeoX->isHidden();
}

double Wizard3DTwoSidedMaterialPage::defaultDepth() const
{
    return m_editDimZ->value() * 0.5;
}

void Wizard3DTwoSidedMaterialPage::syncDepthChoice()
{
    // Id 0 is Default and 1 is Custom. The tolerance absorbs rounding: with a 30 thick block the
    // default is 15, so 15.005 still counts as Default, while 12 gives Custom.
    const bool isDefault = std::abs(depth() - defaultDepth()) <= 0.01;
    m_depthGroup->setCheckedId(isDefault ? 0 : 1);
}

// Works only while Default is checked. Raising the thickness from 30 to 40 then moves the depth
// from 15 to 20; a custom depth of 12 stays 12, and the radio is left as it is.
void Wizard3DTwoSidedMaterialPage::applyDefaultDepth()
{
    if (m_depthGroup->checkedId() == 0)
        setDepth(defaultDepth());
}

// The preview is updated second so that it follows the tab choice just handed over. If
// initializePage() left no radio checked, the group's id for "none" is what gets passed on.
void Wizard3DTwoSidedMaterialPage::applySupportChoice()
{
    m_controller->applySupports(m_supportsGroup->checkedId());
    m_controller->updateBlockPreview();
}

// Counts the tabs of part 0 and shows 0 when there is no such part.
void Wizard3DTwoSidedMaterialPage::showNumberOfTabs()
{
    const Part* first = runner()->part(0);
    m_textNumTabs->setValue(first ? first->geometryTabs().count() : 0);
}

void Wizard3DTwoSidedMaterialPage::initializePage()
{
    WaitCursor wait;
    runner()->showSegments(true, false);
    m_controller->loadValues();
    const ApplicationContext* context = ApplicationContext::instance();
    // Without an application context the formula is shown as well, but the frame labels then keep
    // whatever they hold, as there are no preferences to read.
    const bool floating = !context || context->preferences().wizardBlockSizeMethod() == 0;
    for (QWidget* w : m_formulaWidgets)
        w->setVisible(floating);
    if (context) {
        m_textFloatX->setValue(context->preferences().wizardFloatingSizeX());
        m_textFloatY->setValue(context->preferences().wizardFloatingSizeY());
    }
    // A tab method that has no button makes setCheckedId() return false; all radios are then
    // cleared, so that an earlier choice does not stay checked as if it were the part's. Without a
    // part, method 0 is used.
    if (!m_supportsGroup->setCheckedId(m_part ? m_part->geometryTabMethod() : 0))
        m_supportsGroup->uncheckAll();
    showNumberOfTabs();
    runner()->refreshViews();
    updateFromControls();
}

// The controller is asked only after the base checks have passed.
bool Wizard3DTwoSidedMaterialPage::validatePage()
{
    return WizardPageBase::validatePage() && m_controller->validate();
}

// Thickness and depth are stored before the tab choice is applied, so that tabs and preview work
// from the new block.
void Wizard3DTwoSidedMaterialPage::applyValues()
{
    WaitCursor wait;
    m_controller->storeValues();
    applySupportChoice();
    runner()->refreshViews();
}

// Does not reload the values: the fields keep what the user left in them, and only preview,
// operation drawings, views and tree are brought up to date.
void Wizard3DTwoSidedMaterialPage::afterBack()
{
    m_controller->updateBlockPreview();
    m_controller->showAllOperationDrawings();
    runner()->refreshViewsAndTree();
    updateFromControls();
}

void Wizard3DTwoSidedMaterialPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    runner()->showPartInformation();
}

// The count is read back from the part, so it has to come after the choice is applied.
void Wizard3DTwoSidedMaterialPage::onRadioSupports()
{
    applySupportChoice();
    showNumberOfTabs();
    runner()->refreshViews();
}

void Wizard3DTwoSidedMaterialPage::onRadioDepth()
{
    applyDefaultDepth();
}

// The orientation check comes first, so a refusal leaves radio, count and part untouched. Id 2 is
// the custom choice. The active part is asked from the project again here and not taken from
// m_part.
void Wizard3DTwoSidedMaterialPage::onButtonCustomSupports()
{
    GeoSupportTabsController tabs(runner()->project()->activePart(), wizardDialog());
    if (!tabs.checkEditableOrientations())
        return;
    m_supportsGroup->setCheckedId(2);
    showNumberOfTabs();
    applySupportChoice();
    runner()->refreshViews();
}

// Only the default depth follows while typing; the thickness itself is stored by applyValues().
void Wizard3DTwoSidedMaterialPage::onEditSegmentValueZ()
{
    applyDefaultDepth();
}

} // namespace kelvora
