/*
 * Turns the choices on the material page into a block, support tabs, a zero point and milling
 * depths, and shows what came out of them. The slots lead to updateMaterialBlock, which picks a
 * source for the block, passes it to the controller and writes the sizes of the returned block
 * back into the fields. Typing a size just sets m_blockEdited; the block is rebuilt from the
 * fields at the next update, normally when the field loses focus. Which layout of the size stack
 * shows, box or cylinder, decides which fields are read and filled, so it has to be switched
 * before the block is updated. The depths are derived from the size fields, so they are computed
 * after those are filled.
 */
#include "wizard/wizard_3d_multi_sided_material_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/geo_material_page_controllers.h"
#include "wizard/material_block_editor.h"
#include "wizard/material_page_widgets.h"
#include "wizard/wizard.h"

#include "foundation/math/box3d.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/check_box.h"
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
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Wizard3DMultiSidedMaterialPageText {
    Q_DECLARE_TR_FUNCTIONS(Wizard3DMultiSidedMaterialPage)
};

bool nearlyEqual(double a, double b)
{
    // The first test also accepts two equal infinities, whose difference would be NaN. Otherwise
    // values up to 0.01 apart count as equal: 12.505 matches 12.5, 12.52 does not.
    return a == b || std::abs(a - b) <= 0.01;
}

} // namespace

// The three groups created with new belong to the page through their Qt parent, while the depth
// group has no parent and is owned by its unique_ptr.
Wizard3DMultiSidedMaterialPage::Wizard3DMultiSidedMaterialPage(DlgWizardBase* dialog)
    : WizardPageBase(dialog), m_dimensionsGroup(new RadioGroup(this)), m_supportsGroup(new RadioGroup(this)),
      m_zeroPointXZGroup(new RadioGroup(this)), m_depthGroup(std::make_unique<RadioGroup>()),
      m_isNSided(runner()->isNSided()), m_isRotary(runner()->isRotary())
{
    m_controller = std::make_unique<GeoMultiSidedMaterialPageController>(runner(), project(), this);
    setWindowTitle(Wizard3DMultiSidedMaterialPageText::tr("Material and Support"));
    setHelpTopic(QStringLiteral("hidd_wizard_geometry_material.htm"));
    setMinimumSize(400, 500);
    // Widgets first, connections second: connectControls dereferences the widgets made here, and
    // the cylinder box gets its starting value before its toggled signal is connected, so building
    // the page does not run onCheckCylindricalShape.
    buildUi();
    connectControls();
}

// Defined here because the header just forward-declares the controller, and unique_ptr needs the
// complete type to delete it.
Wizard3DMultiSidedMaterialPage::~Wizard3DMultiSidedMaterialPage() = default;

void Wizard3DMultiSidedMaterialPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    int row = 0;

    // One line across the page's columns: the caption's breaks were made for a narrow column.
    materialpage::addSectionCaption(
        this, grid, row, QStringLiteral("Dimensions"),
        Wizard3DMultiSidedMaterialPageText::tr(
            "Default setting for the block dimensions is the bounding box of the geometry, so "
            "the smallest possible block that fits the part. A larger block lets roughing "
            "start at the real top of the material. The geometry stays centred in the block. "
            "(Part parameters, tab Material)"),
        Wizard3DMultiSidedMaterialPageText::tr("Dimensions of material block\nand\npartial machining:")
            .replace(u'\n', u' '));
    auto* dimensions = new QButtonGroup(this);
    dimensions->setObjectName(QStringLiteral("radioGroupDimensions"));
    // The button ids are more than positions: updateMaterialBlock compares the checked id with
    // MaterialBlock::CustomBoundaries and passes other ids on to setMethod as the block method.
    grid->addWidget(materialpage::addRadio(this, dimensions, QStringLiteral("radioDimensionsGeoBox"),
                                           Wizard3DMultiSidedMaterialPageText::tr("Bounding box of geometry"), 0),
                    row++, 1, 1, 3);
    // The row is not advanced here, so the detail button lands next to this radio button.
    grid->addWidget(materialpage::addRadio(this, dimensions, QStringLiteral("radioDimensionsCustom"),
                                           Wizard3DMultiSidedMaterialPageText::tr("Custom"), 1, true),
                    row, 1);
    m_btnDimensions = new QPushButton(Wizard3DMultiSidedMaterialPageText::tr("Detail settings..."), this);
    m_btnDimensions->setObjectName(QStringLiteral("btnDimensions"));
    grid->addWidget(m_btnDimensions, row++, 2, 1, 2);
    m_checkCylindrical = new CheckBox(this);
    m_checkCylindrical->setObjectName(QStringLiteral("checkCylindricalShape"));
    m_checkCylindrical->setText(Wizard3DMultiSidedMaterialPageText::tr("Use cylindrical material block"));
    grid->addWidget(m_checkCylindrical, row++, 1, 1, 3);

    m_stackDimensions = new QStackedWidget(this);
    m_stackDimensions->setObjectName(QStringLiteral("stackDimensions"));
    // Builds one page of the size stack. The edits come in as pointers to the member pointers, so
    // that the loop can store the fields it creates in the members.
    auto makeLayoutPage = [&](const QString& name, const QString& pictureName, const QString& pictureFile,
                              std::initializer_list<std::pair<const char*, LineEditDoubleDistance**>> edits) {
        auto* page = new QWidget(m_stackDimensions);
        page->setObjectName(name);
        auto* line = new QHBoxLayout(page);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(materialpage::picture(page, pictureName, pictureFile));
        for (const auto& [axis, edit] : edits) {
            const QString suffix = QString::fromLatin1(axis);
            // The label keeps just the last letter while the object names keep the full suffix:
            // "RX" gives the text "X" with the names labelDimRX and editDimRX, so the fields of
            // the two layouts have distinct names.
            auto* label = new QLabel(suffix.right(1), page);
            label->setObjectName(QStringLiteral("labelDim") + suffix);
            *edit = materialpage::positiveEdit(page, QStringLiteral("editDim") + suffix, label->text());
            line->addWidget(label);
            line->addWidget(*edit);
        }
        line->addWidget(new LabelDistanceUnit(page));
        m_stackDimensions->addWidget(page);
    };
    // The order of these two calls fixes the stack indices: 0 is the box layout and 1 the cylinder
    // layout, as showsCylinderLayout and showDimensionLayout expect.
    makeLayoutPage(QStringLiteral("pageNonRotary"), QStringLiteral("label_32"), QStringLiteral("dimensions_block.png"),
                   {{"X", &m_editDimX}, {"Y", &m_editDimY}, {"Z", &m_editDimZ}});
    makeLayoutPage(QStringLiteral("pageRotary"), QStringLiteral("label_44"), QStringLiteral("dimensions_cilinder.png"),
                   {{"RX", &m_editDimRX}, {"RZ", &m_editDimRZ}});
    grid->addWidget(m_stackDimensions, row++, 1, 1, 3);

    const materialpage::SupportRows supportRows = materialpage::addSupportRows(this, grid, row);
    m_textNumTabs = supportRows.numTabs;
    m_btnTabsCustom = supportRows.setButton;

    materialpage::addSectionCaption(
        this, grid, row, QStringLiteral("ZeroPoint"),
        Wizard3DMultiSidedMaterialPageText::tr(
            "In most cases you do not use the CAD coordinates when machining, as you want to "
            "use a zero-point that can be easily set on the machine. With a rotation axis "
            "the zero-point lies on the axis or at the block top; there are 6 positions for "
            "XZ. (Part parameters, tab Zero-point)"),
        Wizard3DMultiSidedMaterialPageText::tr("Workpiece zero-point (translation):"));
    auto* zeroXZ = new QButtonGroup(this);
    zeroXZ->setObjectName(QStringLiteral("radioGroupZeroPointXZ"));
    auto* xzGrid = new QGridLayout;
    const char* columns[] = {"XMin", "XMid", "XMax"};
    for (int c = 0; c < 3; ++c) {
        // The id combines column and height: 3 to 5 are XMin, XMid and XMax at the block top, 0 to
        // 2 the same columns on the axis. XMax at the top is thus 3 + 2 = 5. The id is what
        // onRadioZeroPoint passes to the controller.
        xzGrid->addWidget(materialpage::addRadio(this, zeroXZ,
                                                 QStringLiteral("radio%1ZMax").arg(QLatin1String(columns[c])),
                                                 QString(), 3 + c),
                          0, c, materialpage::edgeAlignment(c) | Qt::AlignTop);
        xzGrid->addWidget(materialpage::addRadio(
                              this, zeroXZ, QStringLiteral("radio%1ZMid").arg(QLatin1String(columns[c])), QString(), c),
                          1, c, materialpage::edgeAlignment(c));
    }
    // an empty third row keeps the second row on the rotation axis, the picture's middle
    xzGrid->setRowStretch(2, 1);
    xzGrid->setRowStretch(0, 1);
    xzGrid->setRowStretch(1, 1);
    auto* zeroRow = new QHBoxLayout;
    zeroRow->addWidget(new QLabel(QStringLiteral("Z"), this));
    zeroRow->addWidget(
        materialpage::picture(this, QStringLiteral("label_4"), QStringLiteral("zeropoint_rotation.png"), xzGrid));
    zeroRow->addWidget(new QLabel(QStringLiteral("X"), this), 0, Qt::AlignBottom);
    zeroRow->addStretch(1);
    grid->addLayout(zeroRow, row++, 1, 1, 3);

    const materialpage::DepthRows depthRows = materialpage::addDepthRows(
        this, grid, row,
        {Wizard3DMultiSidedMaterialPageText::tr(
             "When machining a model from more than one side, it is not always needed to machine to the bottom "
             "of the model from each side. With four sides, sides 2 and 4 have a depth of their own; with a "
             "rotation axis the depth is measured above the axis. (Operation parameters, tab Area)"),
         Wizard3DMultiSidedMaterialPageText::tr("Milling depth:"),
         Wizard3DMultiSidedMaterialPageText::tr("Default depth is half the block."),
         Wizard3DMultiSidedMaterialPageText::tr("Default"), Wizard3DMultiSidedMaterialPageText::tr("Custom")});
    m_labelDepthSuggestion = depthRows.suggestion;
    m_labelDepthSuggestion->setWordWrap(true);
    grid->addWidget(depthRows.custom, row++, 1);
    // Lays out one depth row. The label and edit are reference parameters, so the members are
    // filled in directly; the holder is returned so that a caller can show or hide the row as a
    // whole.
    auto depthLine = [&](const QString& name, const QString& pictureName, const QString& pictureFile, QLabel*& label,
                         LineEditDoubleDistance*& edit) {
        auto* holder = new QWidget(this);
        const materialpage::DepthEdit depth =
            materialpage::depthEdit(holder, name, Wizard3DMultiSidedMaterialPageText::tr("Depth"), depthRows.custom);
        label = depth.label;
        edit = depth.edit;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(materialpage::picture(holder, pictureName, pictureFile));
        line->addWidget(depth.label);
        line->addWidget(depth.edit);
        line->addWidget(depth.unit);
        line->addStretch(1);
        grid->addWidget(holder, row++, 1, 1, 3);
        return holder;
    };
    depthLine(QStringLiteral("Depth"), QStringLiteral("imageDepth"), QStringLiteral("milling_depth_rotational.png"),
              m_labelDepth, m_editDepth);
    m_sideDepthRow =
        depthLine(QStringLiteral("SideDepth"), QStringLiteral("imageSideDepth"),
                  QStringLiteral("milling_depth_rotational_sidewards.png"), m_labelSideDepth, m_editSideDepth);
    grid->setRowStretch(row, 1);
    // The plain captions are kept because initializePage appends side numbers to them. Starting
    // from the saved text on each visit prevents the suffixes from piling up.
    m_depthLabelText = m_labelDepth->text();
    m_sideDepthLabelText = m_labelSideDepth->text();

    m_dimensionsGroup->setButtonGroup(dimensions);
    m_supportsGroup->setButtonGroup(supportRows.group);
    m_zeroPointXZGroup->setButtonGroup(zeroXZ);
    m_depthGroup->setButtonGroup(depthRows.group);
    // Part 0 supplies the starting state of the cylinder box, which stays off when there is no
    // part. Outside the rotary wizard the box is hidden, and isCylinderShape then ignores it.
    const Part* first = runner()->part(0);
    if (m_isRotary)
        m_checkCylindrical->setValue(first && first->materialBlock().isRadiusCylinder());
    else
        m_checkCylindrical->hide();
    setTooltipTitles();
}

void Wizard3DMultiSidedMaterialPage::connectControls()
{
    using Page = Wizard3DMultiSidedMaterialPage;
    connect(m_dimensionsGroup, &RadioGroup::buttonChecked, this, &Page::onRadioSegment);
    connect(m_supportsGroup, &RadioGroup::buttonChecked, this, &Page::onRadioSupports);
    connect(m_zeroPointXZGroup, &RadioGroup::buttonChecked, this, &Page::onRadioZeroPoint);
    connect(m_btnDimensions, &QPushButton::clicked, this, &Page::onButtonSetSegment);
    connect(m_btnTabsCustom, &QPushButton::clicked, this, &Page::onButtonCustomSupports);
    // The size fields differ in what typing has to recompute. X and RX never enter a default
    // depth, Y matters for the side depth of a four-sided project, and Z and RZ always matter for
    // the main depth.
    connect(m_editDimX, &LineEditDouble::valueEdited, this, &Page::onEditSegmentValue);
    connect(m_editDimRX, &LineEditDouble::valueEdited, this, &Page::onEditSegmentValue);
    connect(m_editDimY, &LineEditDouble::valueEdited, this, &Page::onEditSegmentValueY);
    connect(m_editDimZ, &LineEditDouble::valueEdited, this, &Page::onEditSegmentValueZ);
    connect(m_editDimRZ, &LineEditDouble::valueEdited, this, &Page::onEditSegmentValueZ);
    // Leaving a field is what applies the typed size, so a half-typed number does not rebuild the
    // block.
    for (LineEditDoubleDistance* edit : {m_editDimX, m_editDimY, m_editDimZ, m_editDimRX, m_editDimRZ})
        connect(edit, &LineEdit::focusOutSignal, this, &Page::onFocusOutSegmentEditField);
    for (LineEditDoubleDistance* edit : {m_editDepth, m_editSideDepth})
        connect(edit, &LineEdit::focusOutSignal, this, &Page::onFocusOutMillingDepthEditField);
    connect(m_depthGroup.get(), &RadioGroup::buttonChecked, this, &Page::onRadioDepth);
    connect(m_checkCylindrical, &QCheckBox::toggled, this, &Page::onCheckCylindricalShape);
}

// ---- setters and getters ----

void Wizard3DMultiSidedMaterialPage::setZeroPointXZ(int code)
{
    m_zeroPointXZGroup->setCheckedId(code);
}

// Applies the choice at once. Sizes typed before the call are used up here if the id is the custom
// one, and dropped otherwise.
void Wizard3DMultiSidedMaterialPage::setDimensionsChoice(int id)
{
    m_dimensionsGroup->setCheckedId(id);
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
}

// The tab count is read from the part, so it is shown after the supports have been applied.
void Wizard3DMultiSidedMaterialPage::setSupportsChoice(int id)
{
    m_supportsGroup->setCheckedId(id);
    applySupportChoice();
    updateMaterialBlock(nullptr);
    showNumberOfTabs();
    runner()->refreshViews();
}

// The Default or Custom button follows from the value, not the other way round: the caller sets a
// number and syncDepthChoice picks the button that fits it.
void Wizard3DMultiSidedMaterialPage::setDepth(double depth)
{
    m_editDepth->setValue(depth);
    syncDepthChoice();
}

// In a four-sided project the button depends on both depths, so it can show Custom after setDepth
// and go back to Default once the matching side depth has been set too.
void Wizard3DMultiSidedMaterialPage::setSideDepth(double depth)
{
    m_editSideDepth->setValue(depth);
    syncDepthChoice();
}

double Wizard3DMultiSidedMaterialPage::depth() const
{
    return m_editDepth->value();
}

double Wizard3DMultiSidedMaterialPage::sideDepth() const
{
    return m_editSideDepth->value();
}

int Wizard3DMultiSidedMaterialPage::supportsChoice() const
{
    return m_supportsGroup->checkedId();
}

int Wizard3DMultiSidedMaterialPage::dimensionsChoice() const
{
    return m_dimensionsGroup->checkedId();
}

// This is the user's wish in the rotary wizard, not whether the block is a cylinder. The number of
// sides can also call for one, which is what the controller's isCylinderBlock and needsCylinder
// are asked for.
bool Wizard3DMultiSidedMaterialPage::isCylinderShape() const
{
    return m_isRotary && m_checkCylindrical->isChecked();
}

bool Wizard3DMultiSidedMaterialPage::showsCylinderLayout() const
{
    return m_stackDimensions->currentIndex() == 1;
}

void Wizard3DMultiSidedMaterialPage::showDimensionLayout(bool cylinder)
{
    m_stackDimensions->setCurrentIndex(cylinder ? 1 : 0);
}

// ---- block ----

void Wizard3DMultiSidedMaterialPage::updateMaterialBlock(const MaterialBlock* block)
{
    // The block comes from the first source that applies: typed sizes, then the given block or the
    // part's current one for a custom choice, then the cylinder around the geometry if one is
    // needed, then the method of the chosen button. The block argument therefore has no effect
    // while typed sizes are pending or another choice than custom is checked.
    const int id = m_dimensionsGroup->checkedId();
    const bool custom = id == MaterialBlock::CustomBoundaries;
    for (LineEditDoubleDistance* edit : {m_editDimX, m_editDimY, m_editDimZ, m_editDimRX, m_editDimRZ})
        edit->setEnabled(custom);
    // Without a part just the enabled state of the fields changes, and a pending edit stays
    // pending.
    Part* first = runner()->part(0);
    if (!first)
        return;
    const bool cylinderShape = isCylinderShape();
    MaterialBlock m(m_isRotary, cylinderShape ? 1 : 0, true);
    // The flag matters because this branch centres the block on the geometry again. Reading the
    // fields without a real edit would move a custom block that was placed off centre in the
    // detail settings.
    if (custom && m_blockEdited) {
        double x = 0.0, y = 0.0, z = 0.0;
        // The cylinder layout has a single diameter, which serves as both Y and Z.
        if (showsCylinderLayout()) {
            x = m_editDimRX->value();
            y = z = m_editDimRZ->value();
        } else {
            x = m_editDimX->value();
            y = m_editDimY->value();
            z = m_editDimZ->value();
        }
        const double r = m_editDimRZ->value() * 0.5;
        // The inner radius of the current block is kept unless it no longer fits. With an RZ of
        // 40, r is 20: an inner radius of 10 stays, one of 25 becomes 0.
        const double innerR = std::abs(first->materialBlock().minR()) > r ? 0.0 : first->materialBlock().minR();
        Box3D g = first->geometrySettings().geometryBox();
        // For a cylinder the geometry's Y and Z range is replaced by plus and minus its largest
        // radius. Its centre is then 0 in Y and Z, so the block stays on the rotation axis even if
        // the part is not symmetrical about it.
        if (m_controller->isCylinderBlock()) {
            const double radius = first->geometrySettings().geometryMaxRadius();
            g.minY = g.minZ = -radius;
            g.maxY = g.maxZ = radius;
        }
        // The box is made around the origin and then moved to the geometry's centre. An X size of
        // 100 gives -50 to 50; with geometry from 10 to 90 the centre is 50 and the block runs
        // from 0 to 100.
        Box3D box;
        box.minX = -x * 0.5;
        box.minY = -y * 0.5;
        box.minZ = -z * 0.5;
        box.maxX = x * 0.5;
        box.maxY = y * 0.5;
        box.maxZ = z * 0.5;
        box.translate(g.centerX(), g.centerY(), g.centerZ());
        box.snapTo(g, 0.001);
        m.setCustom(true, box, innerR, r);
    } else if (custom) {
        // No size was typed, so the box is taken with its position and radii, not rebuilt from the
        // fields.
        const MaterialBlock& from = block ? *block : first->materialBlock();
        m.setCustom(true, from.box(), from.minR(), from.maxR());
    } else if (m_controller->needsCylinder()) {
        m.setCustom(true, m_controller->cylinderBoxOfGeometry(), 0.0, 0.0);
    } else if (id >= 0) {
        // A negative id, with no method to apply, leaves the block as it was constructed.
        m.setMethod(id, first);
    }
    // When a cylinder is needed the block was set up as custom above, whatever the button says, so
    // the id of the Custom button is passed in place of the checked one.
    const MaterialBlock result = m_controller->applyBlock(m, m_controller->needsCylinder() ? 1 : id);
    // The fields show the block that the controller returned, which need not be the one requested.
    if (showsCylinderLayout()) {
        m_editDimRX->setValue(result.sizeX());
        // A needed cylinder must reach the farther of the two Z limits from the axis: a range of
        // -20 to 25 gives a diameter of 2 * 25 = 50, not the height of 45.
        m_editDimRZ->setValue(m_controller->needsCylinder()
                                  ? 2.0 * std::max(std::abs(result.minZ()), std::abs(result.maxZ()))
                                  : result.heightZ());
    } else {
        m_editDimX->setValue(result.sizeX());
        m_editDimY->setValue(result.sizeY());
        m_editDimZ->setValue(result.sizeZ());
    }
    // The fields now mirror the applied block, so there is nothing typed left to read.
    m_blockEdited = false;
}

void Wizard3DMultiSidedMaterialPage::applySupportChoice()
{
    m_controller->applySupports(m_supportsGroup->checkedId());
}

void Wizard3DMultiSidedMaterialPage::showNumberOfTabs()
{
    const Part* first = runner()->part(0);
    m_textNumTabs->setValue(first ? first->geometryTabs().count() : 0);
}

// ---- depth ----

double Wizard3DMultiSidedMaterialPage::defaultDepth() const
{
    // The depth is taken from the size fields, not from the part, so it follows a size while it is
    // being typed. A cylinder with an RZ of 50 gives 25.
    if (m_controller->isCylinderBlock())
        return m_editDimRZ->value() * 0.5;
    // A box turned about the axis sweeps a circle through its corners, and the depth is that
    // circle's radius: Y 30 and Z 40 have a diagonal of 50, so the depth is 25 and not 20.
    if (m_controller->isBoxCylinder())
        return 0.5 * std::hypot(m_editDimY->value(), m_editDimZ->value());
    return m_editDimZ->value() * 0.5;
}

double Wizard3DMultiSidedMaterialPage::defaultSideDepth() const
{
    // Sides 2 and 4 are a quarter turn from sides 1 and 3, so a box counts half its Y here: a Y of
    // 30 gives 15. For a cylinder the result equals the main default depth.
    return (m_controller->isCylinderBlock() ? m_editDimRZ->value() : m_editDimY->value()) * 0.5;
}

void Wizard3DMultiSidedMaterialPage::syncDepthChoice()
{
    // With a default of 25, a depth of 24.995 still shows as Default and 24.9 as Custom. The side
    // depth counts just for four sides, since its row is hidden otherwise.
    bool isDefault = nearlyEqual(depth(), defaultDepth());
    if (m_controller->isFourSided())
        isDefault = isDefault && nearlyEqual(sideDepth(), defaultSideDepth());
    m_depthGroup->setCheckedId(isDefault ? 0 : 1);
}

void Wizard3DMultiSidedMaterialPage::applyDefaultDepth()
{
    // Depths the user entered survive a change of block size; they are replaced just while Default
    // is checked. The test comes before both setters because the first one may switch the button
    // to Custom for a moment.
    if (m_depthGroup->checkedId() != 0)
        return;
    setDepth(defaultDepth());
    setSideDepth(defaultSideDepth());
}

void Wizard3DMultiSidedMaterialPage::updateDepthSuggestion()
{
    // Outside the rotary wizard the suggestion keeps the text it was built with.
    if (!m_isRotary)
        return;
    if (isCylinderShape())
        m_labelDepthSuggestion->setText(Wizard3DMultiSidedMaterialPageText::tr(
            "The default depth is from the top of the block to the rotation axis, so halfway the cylinder."));
    else
        m_labelDepthSuggestion->setText(
            Wizard3DMultiSidedMaterialPageText::tr("(taken from the top of the virtual cylinder around the block)")
            + QLatin1Char('\n')
            + Wizard3DMultiSidedMaterialPageText::tr(
                "The default depth is to the rotation axis, so halfway the cylinder."));
}

// ---- page protocol ----

void Wizard3DMultiSidedMaterialPage::initializePage()
{
    WaitCursor wait;
    runner()->showSegments(true, false);
    WizardFieldStore& store = runner()->fieldStore();
    // The controller gets the number of sides before it is asked about four sides or a cylinder
    // block, as the rows and the layout below follow from its answers.
    if (m_isNSided)
        m_controller->setNumSides(store.value(wizard_field::numSides));
    const bool fourSided = m_controller->isFourSided();
    m_sideDepthRow->setVisible(fourSided);
    if (fourSided) {
        m_labelDepth->setText(m_depthLabelText + QStringLiteral(" ")
                              + Wizard3DMultiSidedMaterialPageText::tr("sides %1 & %2").arg(1).arg(3));
        m_labelSideDepth->setText(m_sideDepthLabelText + QStringLiteral(" ")
                                  + Wizard3DMultiSidedMaterialPageText::tr("sides %1 & %2").arg(2).arg(4));
    } else {
        m_labelDepth->setText(m_depthLabelText);
        m_labelSideDepth->setText(m_sideDepthLabelText);
    }
    // The layout is set before loadValues, because the page's setters can update the block, and
    // that reads and fills whichever layout is showing.
    showDimensionLayout(m_controller->isCylinderBlock());
    const Part* first = runner()->part(0);
    // The multi-sided wizard takes the support choice from the field store, where applyValues put
    // it, with 1 if nothing is stored. The other wizard reads it from part 0, or uses 0 without a
    // part.
    const int supportType =
        m_isNSided ? store.valueOr(wizard_field::supportType, 1) : (first ? first->geometryTabMethod() : 0);
    m_supportsGroup->setCheckedId(supportType);
    // Cleared before loading, so that sizes left over from an earlier visit cannot override the
    // block that is loaded.
    m_blockEdited = false;
    m_controller->loadValues();
    runner()->refreshViews();
    updateFromControls();
}

bool Wizard3DMultiSidedMaterialPage::validatePage()
{
    // The controller's check runs just when the base page has accepted its own.
    return WizardPageBase::validatePage() && m_controller->validate();
}

void Wizard3DMultiSidedMaterialPage::applyValues()
{
    WaitCursor wait;
    runner()->fieldStore().set(wizard_field::supportType, m_supportsGroup->checkedId());
    // The block is applied before the supports so that typed sizes are in place for them, and
    // again afterwards. By then the edit flag is clear, so a custom choice starts from the part's
    // block and not from the fields.
    updateMaterialBlock(nullptr);
    applySupportChoice();
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
    // Storing comes last, once block and supports have their final state.
    m_controller->storeValues();
}

void Wizard3DMultiSidedMaterialPage::afterBack()
{
    m_controller->showAllOperationDrawings();
    updateFromControls();
}

void Wizard3DMultiSidedMaterialPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    runner()->showPartInformation();
    updateDepthSuggestion();
}

// ---- slots ----

void Wizard3DMultiSidedMaterialPage::onRadioSegment()
{
    // Sizes typed but not applied are lost when the choice moves away from Custom, since the
    // update then ignores the fields and clears the flag.
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
}

void Wizard3DMultiSidedMaterialPage::onRadioSupports()
{
    applySupportChoice();
    updateMaterialBlock(nullptr);
    showNumberOfTabs();
    runner()->refreshViews();
}

void Wizard3DMultiSidedMaterialPage::onRadioZeroPoint()
{
    m_controller->applyZeroPoint(m_zeroPointXZGroup->checkedId());
}

void Wizard3DMultiSidedMaterialPage::onButtonSetSegment()
{
    // Sizes typed but not yet applied count first.
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
    const Part* first = runner()->part(0);
    if (!first)
        return;
    // The dialog works on a copy, so cancelling it leaves the part's block as the update above
    // made it.
    MaterialBlock m = first->materialBlock();
    m.makeCustom();
    // The sides' cylinder is edited by its radius: a solid cylinder up to the block's top.
    const bool asRadius = m_isNSided && m_controller->isCylinderBlock();
    if (asRadius) {
        // The top is saved before the block is switched to a cylinder and becomes its radius: a
        // box up to Z 25 is edited as a cylinder of radius 25.
        const double top = m.maxZ();
        m.setCylindrical(true, false);
        m.setCylinderKind(1, true);
        m.setMinR(0.0);
        m.setMaxR(top);
    }
    if (!materialpage::editBlockGraphically(*runner(), m, true))
        return;
    if (asRadius) {
        // Back to the box the sides are cut from: Z from minus to plus the radius.
        const double radius = m.maxR();
        // A radius changed to 30 in the dialog gives a box with Z from -30 to 30.
        m.setCylindrical(false, false);
        m.setMinZ(-radius);
        m.setMaxZ(radius);
    }
    // This first applies the current block under the custom choice and clears the edit flag. The
    // next call can then use m; with the flag still set, m would be ignored in favour of the
    // fields.
    setDimensionsChoice(MaterialBlock::CustomBoundaries);
    updateMaterialBlock(&m);
    applySupportChoice();
    runner()->refreshViews();
}

void Wizard3DMultiSidedMaterialPage::onButtonCustomSupports()
{
    GeoSupportTabsController tabs(runner()->part(0), wizardDialog());
    // If the orientations cannot be edited, the support choice and the block stay as they were.
    if (!tabs.checkEditableOrientations())
        return;
    m_supportsGroup->setCheckedId(2);
    showNumberOfTabs();
    applySupportChoice();
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
}

void Wizard3DMultiSidedMaterialPage::onEditSegmentValue()
{
    // X has no part in defaultDepth or defaultSideDepth, so noting the edit is enough.
    m_blockEdited = true;
}

void Wizard3DMultiSidedMaterialPage::onEditSegmentValueY()
{
    m_blockEdited = true;
    if (m_controller->isFourSided())
        applyDefaultDepth();
}

void Wizard3DMultiSidedMaterialPage::onEditSegmentValueZ()
{
    // The default depths follow while the user types; the block itself waits until the field loses
    // focus.
    m_blockEdited = true;
    applyDefaultDepth();
}

void Wizard3DMultiSidedMaterialPage::onRadioDepth()
{
    // Choosing Default fills in the computed depths. Choosing Custom changes no value, because
    // applyDefaultDepth returns at once.
    applyDefaultDepth();
}

void Wizard3DMultiSidedMaterialPage::onFocusOutSegmentEditField()
{
    updateMaterialBlock(nullptr);
    applySupportChoice();
    runner()->refreshViews();
}

void Wizard3DMultiSidedMaterialPage::onFocusOutMillingDepthEditField()
{
    onRadioSegment();
}

void Wizard3DMultiSidedMaterialPage::onCheckCylindricalShape()
{
    // The order matters: the layout and the controller's cylinder setting steer
    // updateMaterialBlock, and the default depth is computed from the fields which that call
    // fills.
    showDimensionLayout(isCylinderShape());
    updateDepthSuggestion();
    m_controller->setCylindrical(isCylinderShape());
    updateMaterialBlock(nullptr);
    applyDefaultDepth();
    runner()->refreshViews();
}

} // namespace kelvora
