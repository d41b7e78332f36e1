/*
 * Runs the material step for a block machined from one side: its size, the support tabs and a zero
 * point chosen separately for XY and Z. The radio groups and size fields hold the input;
 * updateMaterialBlock builds a block from them, the controller applies it, and the returned sizes
 * go back into the fields. Typing just sets m_blockEdited, and the typed sizes are taken up by the
 * next update. Where both the block and the supports are applied on entering or leaving the page,
 * the supports come between two block updates, and the values are stored last.
 */
#include "wizard/wizard_3d_single_sided_material_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/geo_material_page_controllers.h"
#include "wizard/material_block_editor.h"
#include "wizard/material_page_widgets.h"
#include "wizard/wizard.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/push_buttons.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/edit/geo_support_tabs_controller.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include <limits>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Wizard3DSingleSidedMaterialPageText {
    Q_DECLARE_TR_FUNCTIONS(Wizard3DSingleSidedMaterialPage)
};

} // namespace

Wizard3DSingleSidedMaterialPage::Wizard3DSingleSidedMaterialPage(DlgWizardBase* dialog)
    : WizardPageBase(dialog), m_dimensionsGroup(new RadioGroup(this)), m_supportsGroup(new RadioGroup(this)),
      m_zeroPointXYGroup(new RadioGroup(this)), m_zeroPointZGroup(new RadioGroup(this))
{
    m_controller = std::make_unique<GeoSingleSidedMaterialPageController>(runner(), project(), this);
    setWindowTitle(Wizard3DSingleSidedMaterialPageText::tr("Material and Support"));
    setHelpTopic(QStringLiteral("hidd_wizard_geometry_material.htm"));
    setMinimumSize(400, 510);
    // connectControls uses the widgets and button groups that buildUi creates, so this order is
    // fixed.
    buildUi();
    connectControls();
}

// Defined here because deleting the controller through unique_ptr needs its complete type.
Wizard3DSingleSidedMaterialPage::~Wizard3DSingleSidedMaterialPage() = default;

void Wizard3DSingleSidedMaterialPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    int row = 0;

    // Block dimensions.
    // One line across the page's columns: the caption's breaks were made for a narrow column.
    materialpage::addSectionCaption(
        this, grid, row, QStringLiteral("Dimensions"),
        Wizard3DSingleSidedMaterialPageText::tr(
            "Default setting for the block dimensions is the bounding box of the geometry, so "
            "the smallest possible block that fits the part. A smaller block machines only "
            "part of the model; a larger block lets roughing start at the real top of the "
            "material. The geometry stays centred in the block. (Part parameters, tab "
            "Material)"),
        Wizard3DSingleSidedMaterialPageText::tr("Dimensions of material block\nand\npartial machining:")
            .replace(u'\n', u' '));
    auto* dimensions = new QButtonGroup(this);
    dimensions->setObjectName(QStringLiteral("radioGroupDimensions"));
    grid->addWidget(materialpage::addRadio(this, dimensions, QStringLiteral("radioDimensionsGeoBox"),
                                           Wizard3DSingleSidedMaterialPageText::tr("Bounding box of geometry"), 0),
                    row++, 1, 1, 3);
    // The ids do not follow the order on screen: the three buttons have 0, 2 and 1 from top to
    // bottom. The id is passed to applyBlockMethod, so moving a button must not renumber it.
    grid->addWidget(materialpage::addRadio(this, dimensions, QStringLiteral("radioDimensionsGeoHalf"),
                                           Wizard3DSingleSidedMaterialPageText::tr("Upper half of geometry"), 2),
                    row++, 1, 1, 3);
    auto* custom = materialpage::addRadio(this, dimensions, QStringLiteral("radioDimensionsCustom"),
                                          Wizard3DSingleSidedMaterialPageText::tr("Custom"), 1, true);
    grid->addWidget(custom, row, 1);
    m_btnDimensions = new PushButton(this);
    m_btnDimensions->setObjectName(QStringLiteral("btnDimensions"));
    m_btnDimensions->setText(Wizard3DSingleSidedMaterialPageText::tr("Detail settings..."));
    grid->addWidget(m_btnDimensions, row++, 2, 1, 2);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(materialpage::picture(this, QStringLiteral("label_32"), QStringLiteral("dimensions_block.png")));
    // Pairs each axis letter with the address of its member, so that one loop can create the
    // fields and store them.
    const std::pair<const char*, LineEditDoubleDistance**> axes[] = {
        {"X", &m_editDimX}, {"Y", &m_editDimY}, {"Z", &m_editDimZ}};
    for (const auto& [axis, edit] : axes) {
        const QString text = QString::fromLatin1(axis);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("labelDim") + text);
        *edit = materialpage::positiveEdit(this, QStringLiteral("editDim") + text, label->text());
        sizes->addWidget(label);
        sizes->addWidget(*edit);
    }
    auto* unit = new LabelDistanceUnit(this);
    unit->setObjectName(QStringLiteral("labelDimUnit"));
    sizes->addWidget(unit);
    grid->addLayout(sizes, row++, 1, 1, 3);

    // Support tabs.
    const materialpage::SupportRows supportRows = materialpage::addSupportRows(this, grid, row);
    m_textNumTabs = supportRows.numTabs;
    m_btnTabsCustom = supportRows.setButton;

    // Zero point: a 3 x 3 grid for XY (back row on top) and a column for Z.
    materialpage::addSectionCaption(
        this, grid, row, QStringLiteral("ZeroPoint"),
        Wizard3DSingleSidedMaterialPageText::tr(
            "In most cases you do not use the CAD coordinates when machining, as you want to "
            "use a zero-point that can be easily set on the machine. For XYZ machining the "
            "left-front-top corner is a common choice; with a rotation axis the zero-point "
            "lies on the axis. There are 9 positions for XY and 3 for Z. (Part parameters, "
            "tab Zero-point)"),
        Wizard3DSingleSidedMaterialPageText::tr("Workpiece zero-point (translation):"));
    auto* zeroXY = new QButtonGroup(this);
    zeroXY->setObjectName(QStringLiteral("radioGroupZeroPointXY"));
    auto* xyGrid = new QGridLayout;
    const char* columns[] = {"XMin", "XMid", "XMax"};
    const char* rows[] = {"YMin", "YMid", "YMax"};
    // Rows run from YMax down to YMin so that the back of the part is at the top of the picture.
    // The id is c + 3 * r and the grid row 2 - r: XMin with YMax has id 6 in the top left cell,
    // XMid with YMin has id 1 in the bottom row.
    for (int r = 2; r >= 0; --r)
        for (int c = 0; c < 3; ++c) {
            const QString name = QStringLiteral("radio") + QLatin1String(columns[c]) + QLatin1String(rows[r]);
            xyGrid->addWidget(materialpage::addRadio(this, zeroXY, name, QString(), c + 3 * r), 2 - r, c,
                              materialpage::edgeAlignment(c));
        }
    auto* zeroZ = new QButtonGroup(this);
    zeroZ->setObjectName(QStringLiteral("radioGroupZeroPointZ"));
    auto* zColumn = new QVBoxLayout;
    // Three buttons in the height of the front view.
    zColumn->setSpacing(0);
    // From top to bottom the ids are 1, 3 and 2, so they tell which position is meant but not its
    // order in height.
    zColumn->addWidget(materialpage::addRadio(this, zeroZ, QStringLiteral("radioZMax"), QString(), 1), 0,
                       Qt::AlignLeft | Qt::AlignTop);
    zColumn->addWidget(materialpage::addRadio(this, zeroZ, QStringLiteral("radioZMid"), QString(), 3), 0,
                       Qt::AlignLeft);
    zColumn->addWidget(materialpage::addRadio(this, zeroZ, QStringLiteral("radioZMin"), QString(), 2), 0,
                       Qt::AlignLeft | Qt::AlignBottom);
    auto* zeroRow = new QHBoxLayout;
    zeroRow->addWidget(new QLabel(QStringLiteral("Y"), this));
    zeroRow->addWidget(
        materialpage::picture(this, QStringLiteral("labelXYImage"), QStringLiteral("zeropoint_top.png"), xyGrid));
    zeroRow->addWidget(new QLabel(QStringLiteral("X"), this), 0, Qt::AlignBottom);
    zeroRow->addSpacing(24);
    zeroRow->addWidget(new QLabel(QStringLiteral("Z"), this));
    zeroRow->addWidget(
        materialpage::picture(this, QStringLiteral("labelZXImage"), QStringLiteral("zeropoint_front.png"), zColumn));
    zeroRow->addWidget(new QLabel(QStringLiteral("X"), this), 0, Qt::AlignBottom);
    zeroRow->addStretch(1);
    grid->addLayout(zeroRow, row++, 1, 1, 3);
    grid->setRowStretch(row, 1);

    m_dimensionsGroup->setButtonGroup(dimensions);
    m_supportsGroup->setButtonGroup(supportRows.group);
    m_zeroPointXYGroup->setButtonGroup(zeroXY);
    m_zeroPointZGroup->setButtonGroup(zeroZ);
    setTooltipTitles();
}

void Wizard3DSingleSidedMaterialPage::connectControls()
{
    connect(m_dimensionsGroup, &RadioGroup::buttonChecked, this, &Wizard3DSingleSidedMaterialPage::onRadioSegment);
    connect(m_supportsGroup, &RadioGroup::buttonChecked, this, &Wizard3DSingleSidedMaterialPage::onRadioSupports);
    // XY and Z share one slot because the zero point is applied as a pair.
    connect(m_zeroPointXYGroup, &RadioGroup::buttonChecked, this, &Wizard3DSingleSidedMaterialPage::onRadioZeroPoint);
    connect(m_zeroPointZGroup, &RadioGroup::buttonChecked, this, &Wizard3DSingleSidedMaterialPage::onRadioZeroPoint);
    connect(m_btnDimensions, &QPushButton::clicked, this, &Wizard3DSingleSidedMaterialPage::onButtonSetSegment);
    connect(m_btnTabsCustom, &QPushButton::clicked, this, &Wizard3DSingleSidedMaterialPage::onButtonCustomSupports);
    for (LineEditDoubleDistance* edit : {m_editDimX, m_editDimY, m_editDimZ}) {
        // valueEdited records that a size was typed, and focusOutSignal applies it.
        connect(edit, &LineEditDouble::valueEdited, this, &Wizard3DSingleSidedMaterialPage::onEditSegmentValue);
        connect(edit, &LineEdit::focusOutSignal, this, &Wizard3DSingleSidedMaterialPage::onFocusOutSegmentEditField);
    }
}

void Wizard3DSingleSidedMaterialPage::setDimensionsChoice(int id)
{
    // This method makes no block update of its own, so onButtonSetSegment calls
    // updateMaterialBlock right after it.
    m_dimensionsGroup->setCheckedId(id);
}

void Wizard3DSingleSidedMaterialPage::setSupportsChoice(int id)
{
    m_supportsGroup->setCheckedId(id);
}

void Wizard3DSingleSidedMaterialPage::setZeroPointXY(int code)
{
    m_zeroPointXYGroup->setCheckedId(code);
}

void Wizard3DSingleSidedMaterialPage::setZeroPointZ(int id)
{
    m_zeroPointZGroup->setCheckedId(id);
}

void Wizard3DSingleSidedMaterialPage::updateMaterialBlock(const MaterialBlock* block)
{
    // A custom choice uses typed sizes if there are some, else the given block, else the block of
    // part 0. For the other choices the id alone tells the controller what to do, and the block
    // passed along is a default one.
    const int id = m_dimensionsGroup->checkedId();
    const bool custom = id == MaterialBlock::CustomBoundaries;
    for (LineEditDoubleDistance* edit : {m_editDimX, m_editDimY, m_editDimZ})
        edit->setEnabled(custom);
    // Two parts are involved: the geometry that typed sizes are centred on comes from part(-1),
    // which onButtonSetSegment treats as the active part, and the fallback block from part 0. If
    // either is missing, nothing is applied.
    Part* part = runner()->part(-1);
    Part* first = runner()->part(0);
    if (!part || !first)
        return;

    MaterialBlock m;
    if (custom && m_blockEdited) {
        const Box3D geometry = part->geometrySettings().geometryBox();
        const double x = m_editDimX->value();
        const double y = m_editDimY->value();
        const double z = m_editDimZ->value();
        // A negative size ends the update before anything is applied. The fields and the edit flag
        // stay as they are, so the typed values are still pending; a size of 0 passes this test.
        if (x < 0.0 || y < 0.0 || z < 0.0) {
            Messenger::warning(
                QApplication::activeWindow(),
                Wizard3DSingleSidedMaterialPageText::tr("The material block dimensions cannot be negative."),
                ::Txt::getWizardErrorCaption());
            return;
        }
        // Centred on the geometry in X and Y; the top stays at the geometry's top.
        m.setCustom(true, geometry, 0.0, 0.0);
        // Half the difference goes to each side. With geometry from X 10 to 90 and a typed 100, dx
        // is 10 and the block runs from 0 to 100; a typed 60 gives dx = -10 and a block from 20 to
        // 80.
        const double dx = (x - geometry.sizeX()) * 0.5;
        const double dy = (y - geometry.sizeY()) * 0.5;
        m.setMinX(m.minX() - dx);
        m.setMinY(m.minY() - dy);
        // Z grows or shrinks at the bottom alone: with the top at 30 and a typed height of 50, the
        // block starts at -20.
        m.setMinZ(m.maxZ() - z);
        m.setMaxX(m.maxX() + dx);
        m.setMaxY(m.maxY() + dy);
    } else if (custom) {
        m = block ? *block : first->materialBlock();
    }
    const MaterialBlock result = m_controller->applyBlockMethod(id, &m);
    // The fields take the sizes of the block the controller returned, so they show the result of
    // the bounding box and half geometry choices too.
    m_editDimX->setValue(result.sizeX());
    m_editDimY->setValue(result.sizeY());
    m_editDimZ->setValue(result.sizeZ());
    // From here on the fields are output again. While the flag is clear, a custom choice starts
    // from a block and keeps its position instead of centring it again.
    m_blockEdited = false;
}

void Wizard3DSingleSidedMaterialPage::applySupportChoice()
{
    // The id of the checked button goes to the controller as the support choice.
    m_controller->applySupports(m_supportsGroup->checkedId());
}

void Wizard3DSingleSidedMaterialPage::showNumberOfTabs()
{
    const Part* first = runner()->part(0);
    m_textNumTabs->setValue(first ? first->geometryTabs().count() : 0);
}

void Wizard3DSingleSidedMaterialPage::initializePage()
{
    WaitCursor wait;
    // Loading comes first because the calls below read the dimension and support choices from the
    // radio groups.
    m_controller->loadValues();
    runner()->showSegments(true, false);
    // Cleared before the first update, so that sizes typed on an earlier visit are not taken for
    // new input.
    m_blockEdited = false;
    updateMaterialBlock(nullptr);
    // The supports are applied to an up-to-date block, and the block is then applied once more on
    // top of them. The tab count is read from the part, so it has to follow.
    applySupportChoice();
    updateMaterialBlock(nullptr);
    showNumberOfTabs();
    runner()->refreshViews();
    updateFromControls();
}

bool Wizard3DSingleSidedMaterialPage::validatePage()
{
    // If the base page refuses, the controller's check is not run.
    return WizardPageBase::validatePage() && m_controller->validate();
}

void Wizard3DSingleSidedMaterialPage::applyValues()
{
    WaitCursor wait;
    // Picks up sizes that were typed but not yet applied. The pass after the supports finds the
    // flag cleared and works from the block in the part.
    updateMaterialBlock(nullptr);
    applySupportChoice();
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
    // Stored last, after block and supports have been settled.
    m_controller->storeValues();
}

void Wizard3DSingleSidedMaterialPage::afterBack()
{
    // The block is applied again on return, before the drawings are shown and the views and tree
    // are refreshed.
    updateMaterialBlock(nullptr);
    m_controller->showAllOperationDrawings();
    runner()->refreshViewsAndTree();
    updateFromControls();
}

void Wizard3DSingleSidedMaterialPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    runner()->showPartInformation();
}

void Wizard3DSingleSidedMaterialPage::onEditSegmentValue()
{
    // Nothing is rebuilt here, so an unfinished number does not change the block.
    m_blockEdited = true;
}

void Wizard3DSingleSidedMaterialPage::onButtonSetSegment()
{
    const Part* active = runner()->part(-1);
    if (!active)
        return;
    // The detail settings edit a custom copy of the block, so leaving them without accepting
    // changes nothing in the part.
    MaterialBlock m = active->materialBlock();
    m.makeCustom();
    if (!materialpage::editBlockGraphically(*runner(), m, false))
        return;
    setDimensionsChoice(MaterialBlock::CustomBoundaries);
    // The edited block is used just while no typed size is pending, because typed sizes take
    // precedence in updateMaterialBlock. Leaving a size field normally clears that state first.
    updateMaterialBlock(&m);
    applySupportChoice();
    runner()->refreshViews();
}

void Wizard3DSingleSidedMaterialPage::onButtonCustomSupports()
{
    GeoSupportTabsController tabs(runner()->part(0), wizardDialog());
    // A refusal ends the slot before the support choice is touched.
    if (!tabs.checkEditableOrientations())
        return;
    m_supportsGroup->setCheckedId(2);
    showNumberOfTabs();
    applySupportChoice();
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
}

void Wizard3DSingleSidedMaterialPage::onRadioSegment()
{
    // Moving away from Custom discards sizes that were typed but not applied.
    updateMaterialBlock(nullptr);
    runner()->refreshViews();
}

void Wizard3DSingleSidedMaterialPage::onRadioSupports()
{
    // The supports come first here because they are what changed; the count is shown after they
    // have been applied.
    applySupportChoice();
    updateMaterialBlock(nullptr);
    showNumberOfTabs();
    runner()->refreshViews();
}

void Wizard3DSingleSidedMaterialPage::onRadioZeroPoint()
{
    // Both ids are read whichever group was clicked, so a change of XY keeps the chosen Z and the
    // other way round.
    m_controller->applyZeroPoint(m_zeroPointXYGroup->checkedId(), m_zeroPointZGroup->checkedId());
}

void Wizard3DSingleSidedMaterialPage::onFocusOutSegmentEditField()
{
    // The typed size is applied first, so that the supports are then worked out with the new block
    // in place.
    updateMaterialBlock(nullptr);
    applySupportChoice();
    runner()->refreshViews();
}

} // namespace kelvora
