/*
 * Lets the user choose how the part's material block is found: fitted to the geometry or to all
 * data, or given as boundaries or sizes. The page works on its own copy, m_block: loading fills it
 * from the part, syncBlock reads the edits into it, applyMethod refits it for the fitted methods,
 * and store hands it back whole. Typed sizes reach the block by way of the minimum and maximum
 * edits, so sizesToBoundaries has to run before syncBlock. Fits use the sibling pages' values as
 * entered, which is why the block is fitted again on activation and before a store.
 */
#include "dialogs/part/dlg_part_segment.h"

#include "dialogs/part/dlg_part.h"
#include "dialogs/part/rotation_block_check.h"

#include "views/edit/part_view_editors.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include "foundation/math/matrix4x4.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>

using kelvora::Box3D;
using kelvora::MaterialBlock;
using kelvora::Matrix4x4;

namespace {

// Indexes m_min and m_max. The loops below run over parts of this order: X to Z for what can be
// translated, Y to R for what depends on the rotation axis, so the order of the values matters.
enum Axis { X = 0, Y = 1, Z = 2, R = 3 };

} // namespace

// setUpPage is called here and not by the base constructor because it reaches virtual methods such
// as bindFields, which resolve to this class only once the base is constructed.
DlgPartSegment::DlgPartSegment(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Material"), QStringLiteral("#hidd_parameters_part_material"));
}

namespace {

// The block's sizes as the edits beside it name them.
QLabel* sizesPicture(QWidget* page, const char* name, const QString& resource)
{
    auto* picture = new QLabel(page);
    picture->setObjectName(QLatin1String(name));
    picture->setPixmap(QPixmap(resource));
    return picture;
}

} // namespace

void DlgPartSegment::buildForm()
{
    auto* main = new QHBoxLayout(this);
    auto* methods = new QGroupBox(tr("Material block definition"), this);
    auto* methodsLayout = new QVBoxLayout(methods);
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupSegmentMethod"));
    // Each row's id is a MaterialBlock method and becomes the button's id, so the group's checked
    // id can be compared with, or set from, a block's method without a mapping.
    const struct {
        const char* name;
        QString text;
        int id;
        const char* pictureName;
        QString picture;
    } rows[] = {{"radioSegmentWholeGeometry", tr("Use whole geometry"), MaterialBlock::WholeGeometry,
                 "imageSegmentWholeGeo", QStringLiteral(":/gfx/part/segment_wholegeo.svg")},
                {"radioSegmentUpperHalfGeometry", tr("Use upper half of geometry"), MaterialBlock::UpperHalf,
                 "imageSegmentHalfGeo", QStringLiteral(":/gfx/part/segment_halfgeo.svg")},
                {"radioSegmentAllCADData", tr("Use all CAD data"), MaterialBlock::AllCadData, "imageSegmentAllCAD",
                 QStringLiteral(":/gfx/part/segment_allcad.svg")},
                {"radioSegmentCustomMinMax", tr("Set custom boundaries"), MaterialBlock::CustomBoundaries,
                 "imageSegmentCustom", QStringLiteral(":/gfx/part/segment_custom.svg")},
                {"radioSegmentCustomSizes", tr("Set custom size"), MaterialBlock::CustomSizes, "imageSegmentBySizes",
                 QStringLiteral(":/gfx/part/segment_sizes.svg")}};
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        auto* picture = new Label(methods);
        picture->setObjectName(QString::fromLatin1(row.pictureName));
        picture->setPixmap(QPixmap(row.picture));
        picture->setFixedSize(32, 32);
        picture->setScaledContents(true);
        auto* radio = new RadioButton(row.text, methods);
        radio->setObjectName(QString::fromLatin1(row.name));
        radio->addLabel(picture); // a click on the picture chooses its method
        buttons->addButton(radio, row.id);
        line->addWidget(picture);
        line->addWidget(radio, 1);
        methodsLayout->addLayout(line);
        // Kept because a rotary part has no upper-half method: updateBlockControls hides both the
        // button and its picture while the rotation axis is on.
        if (row.id == MaterialBlock::UpperHalf) {
            m_radioUpperHalf = radio;
            m_pictureUpperHalf = picture;
        }
    }
    auto* shapeRow = new QHBoxLayout;
    m_labelShape = new Label(tr("Shape"), methods);
    m_comboShape = new ComboBoxWithIDs(methods);
    m_comboShape->setObjectName(QStringLiteral("comboShape"));
    shapeRow->addWidget(m_labelShape);
    shapeRow->addWidget(m_comboShape);
    methodsLayout->addLayout(shapeRow);
    m_btnSetGraphically = new QPushButton(tr("Set graphically..."), methods);
    m_btnSetGraphically->setObjectName(QStringLiteral("btnSetGraphically"));
    methodsLayout->addWidget(m_btnSetGraphically);
    main->addWidget(methods);
    m_methodGroup.setButtonGroup(buttons);

    auto* right = new QVBoxLayout;
    m_groupBoundaries = new QGroupBox(tr("Boundaries"), this);
    auto* groupLayout = new QVBoxLayout(m_groupBoundaries);
    // The order in which the pages are added is fixed: updateDimensionsGroup selects them by
    // index, 0 for minimum and maximum, 1 for X, Y and Z sizes, 2 for length and diameter.
    m_stack = new QStackedWidget(m_groupBoundaries);
    auto* pageMinMax = new QWidget(m_stack);
    pageMinMax->setObjectName(QStringLiteral("pageMinMax"));
    auto* grid = new QGridLayout(pageMinMax);
    grid->addWidget(new QLabel(tr("Minimum"), pageMinMax), 0, 1);
    grid->addWidget(new QLabel(tr("Maximum"), pageMinMax), 0, 2);
    const char* axes[4] = {"X", "Y", "Z", "R"};
    for (int a = X; a <= R; ++a) {
        auto* label = new QLabel(QString::fromLatin1(axes[a]), pageMinMax);
        m_min[a] = new LineEditDoubleDistance(pageMinMax);
        m_max[a] = new LineEditDoubleDistance(pageMinMax);
        m_min[a]->setObjectName(QStringLiteral("editMin") + QLatin1String(axes[a]));
        m_max[a]->setObjectName(QStringLiteral("editMax") + QLatin1String(axes[a]));
        auto* unit = new LabelDistanceUnit(pageMinMax);
        grid->addWidget(label, a + 1, 0);
        grid->addWidget(m_min[a], a + 1, 1);
        grid->addWidget(m_max[a], a + 1, 2);
        grid->addWidget(unit, a + 1, 3);
        m_min[a]->addFollower(label);
        m_min[a]->addFollower(unit);
        // The whole R row is remembered so that it can be shown and hidden with the rotation axis;
        // the other rows stay.
        if (a == R) {
            m_rowR[0] = label;
            m_rowR[1] = m_min[a];
            m_rowR[2] = m_max[a];
            m_rowR[3] = unit;
        }
    }
    m_checkTranslated = new CheckBox(pageMinMax);
    m_checkTranslated->setObjectName(QStringLiteral("checkTranslatedCoords"));
    m_checkTranslated->setText(tr("Display translated coordinates"));
    // Row 0 holds the headings and rows 1 to 4 the axes, so the check box takes row 5 and the
    // stretch row 6. Another axis row would shift both.
    grid->addWidget(m_checkTranslated, 5, 0, 1, 4);
    // The fields keep to the top when the methods column makes the box tall.
    grid->setRowStretch(6, 1);
    m_stack->addWidget(pageMinMax);

    auto* pageFlat = new QWidget(m_stack);
    pageFlat->setObjectName(QStringLiteral("pageSizesFlat"));
    auto* flat = new QGridLayout(pageFlat);
    m_dimX = new LineEditDoubleDistance(pageFlat);
    m_dimY = new LineEditDoubleDistance(pageFlat);
    m_dimZ = new LineEditDoubleDistance(pageFlat);
    m_dimX->setObjectName(QStringLiteral("editDimX"));
    m_dimY->setObjectName(QStringLiteral("editDimY"));
    m_dimZ->setObjectName(QStringLiteral("editDimZ"));
    int row = 0;
    for (auto [text, edit] : {std::pair{"X", m_dimX}, {"Y", m_dimY}, {"Z", m_dimZ}}) {
        flat->addWidget(new QLabel(QString::fromLatin1(text), pageFlat), row, 0);
        flat->addWidget(edit, row, 1);
        flat->addWidget(new LabelDistanceUnit(pageFlat), row++, 2);
    }
    flat->addWidget(sizesPicture(pageFlat, "imgBlockRect", QStringLiteral(":/gfx/wizard/dimensions_block.png")), 0, 3,
                    3, 1);
    flat->setRowStretch(row, 1);
    m_stack->addWidget(pageFlat);

    auto* pageRotary = new QWidget(m_stack);
    pageRotary->setObjectName(QStringLiteral("pageSizesRotary"));
    auto* rotary = new QGridLayout(pageRotary);
    m_dimRX = new LineEditDoubleDistance(pageRotary);
    m_dimRZ = new LineEditDoubleDistance(pageRotary);
    m_dimRX->setObjectName(QStringLiteral("editDimRX"));
    m_dimRZ->setObjectName(QStringLiteral("editDimRZ"));
    rotary->addWidget(new QLabel(QStringLiteral("X"), pageRotary), 0, 0);
    rotary->addWidget(m_dimRX, 0, 1);
    rotary->addWidget(new QLabel(QStringLiteral("D"), pageRotary), 1, 0);
    rotary->addWidget(m_dimRZ, 1, 1);
    rotary->addWidget(sizesPicture(pageRotary, "imgBlockCyl", QStringLiteral(":/gfx/wizard/dimensions_cilinder.png")),
                      0, 2, 2, 1);
    rotary->setRowStretch(2, 1);
    m_stack->addWidget(pageRotary);
    groupLayout->addWidget(m_stack);
    right->addWidget(m_groupBoundaries);
    auto* note = new QLabel(tr("The area to be machined can also be limited per operation."), this);
    note->setObjectName(QStringLiteral("labelAreaPerOperation"));
    note->setWordWrap(true);
    right->addWidget(note);
    main->addLayout(right);
}

void DlgPartSegment::setupControls()
{
    buildForm();
    // buildForm made every button of the group a RadioButton under its method id, so these casts
    // find their buttons. A method without a row in buildForm would give null here.
    auto* custom = dynamic_cast<RadioButton*>(m_methodGroup.buttonGroup()->button(MaterialBlock::CustomBoundaries));
    auto* sizes = dynamic_cast<RadioButton*>(m_methodGroup.buttonGroup()->button(MaterialBlock::CustomSizes));
    for (int a = X; a <= R; ++a) {
        custom->addDependentControl(m_min[a]);
        custom->addDependentControl(m_max[a]);
    }
    for (LineEditDoubleDistance* edit : {m_dimX, m_dimY, m_dimZ, m_dimRX, m_dimRZ})
        sizes->addDependentControl(edit);
    // Both methods fit to geometry, so a part without it can't use them. In defaults mode they
    // stay available, since the choice is then made for parts still to come.
    if (!hasGeometryData() && !isDefaultsMode()) {
        m_methodGroup.buttonGroup()->button(MaterialBlock::WholeGeometry)->setEnabled(false);
        m_radioUpperHalf->setEnabled(false);
    }
    // The id carries two facts: the remainder by kShapeIdBase is the kind (1 cylindrical, 0
    // rectangular), and an id of at least kShapeIdBase means centred. shapeKind, isCentredShape
    // and setShapeCombo rely on this coding.
    m_comboShape->addItem(tr("Cylindrical, centered"), kShapeIdBase + 1);
    m_comboShape->addItem(tr("Rectangular, centered"), kShapeIdBase);
    m_comboShape->addItem(tr("Rectangular, eccentric"), 0);
    // The set-graphically editor comes with the 3D views, through the application.
    m_btnSetGraphically->setEnabled(kelvora::appShell() != nullptr);
    const bool rotary = isRotationAxisChecked();
    m_labelShape->setVisible(rotary);
    m_comboShape->setVisible(rotary);
}

void DlgPartSegment::bindFields()
{
    using kelvora::Part;
    // The edits change the page's working block; it goes to the part as a whole.
    std::vector<QObject*> blockWidgets = {&m_methodGroup, m_comboShape, m_dimX, m_dimY, m_dimZ, m_dimRX, m_dimRZ};
    blockWidgets.insert(blockWidgets.end(), std::begin(m_min), std::end(m_min));
    blockWidgets.insert(blockWidgets.end(), std::begin(m_max), std::end(m_max));
    m_fields
        .hook(
            blockWidgets, {},
            [this](const Part& p) {
                // The order counts: the combo is set from the block before updateEditRanges, which
                // reads the combo to tell a centred shape from an eccentric one.
                m_block = p.materialBlock();
                m_methodGroup.setCheckedId(m_block.method());
                setShapeCombo(m_block.cylinderKind(), m_block.isSymmetric());
                showBlockValues();
                updateEditRanges();
            },
            [this](Part& p) {
                // What goes to the part is m_block, not the edits, so anything typed must have
                // been read into it by now; prepareStore does that. The part's bounds are rebuilt
                // before the block is set.
                notifyMaterialBlockToTranslate();
                p.invalidateBoundings();
                p.updateBoundings(false);
                p.setMaterialBlock(m_block, true);
            },
            [this]() {
                // The method is set apart from the block's reset because the radio buttons don't
                // follow m_block by themselves. The edits are then refreshed from the reset block.
                m_methodGroup.setCheckedId(MaterialBlock::AllCadData);
                m_block.reset();
                showBlockValues();
            })
        .bind(
            m_checkTranslated, [this](const Part&) { return project() && project()->useTranslationForPartSegment(); },
            [this](Part&, bool on) {
                // This choice is held by the project, not the part, so it is shared by the
                // project's parts. Without a project the box loads unchecked and storing it does
                // nothing.
                if (project())
                    project()->setUseTranslationForPartSegment(on);
            },
            true);
}

void DlgPartSegment::connectSignals()
{
    connect(&m_methodGroup, &RadioGroup::buttonChecked, this, &DlgPartSegment::onRadioChangeSegmentMethod);
    connect(m_comboShape, &QComboBox::currentIndexChanged, this, &DlgPartSegment::onComboChangeShape);
    connect(m_checkTranslated, &QCheckBox::toggled, this, &DlgPartSegment::onCheckTranslatedCoords);
    connect(m_btnSetGraphically, &QPushButton::clicked, this, &DlgPartSegment::onButtonSetGraphically);
    // The loop starts at Y because the radius doesn't depend on X. An edited X boundary therefore
    // doesn't reach m_block at once; the next syncBlock picks it up.
    for (int a = Y; a <= R; ++a) {
        connect(m_min[a], &LineEditDouble::valueEdited, this, &DlgPartSegment::onBoundaryEdited);
        connect(m_max[a], &LineEditDouble::valueEdited, this, &DlgPartSegment::onBoundaryEdited);
    }
    for (LineEditDoubleDistance* edit : {m_dimX, m_dimY, m_dimZ, m_dimRX, m_dimRZ})
        connect(edit, &LineEditDouble::valueEdited, this, &DlgPartSegment::onSizeEdited);
}

// Overwrites every edit from m_block, so a typed value that syncBlock hasn't read yet is lost
// here. Call it when m_block is the newer of the two.
void DlgPartSegment::updateControls()
{
    updateBlockControls();
    showBlockValues();
    showTranslatedCoordinates();
}

// Without the rotation axis the answer is 0, rectangular, whatever entry the hidden combo still
// holds. With it, kShapeIdBase + 1 gives 1, while kShapeIdBase and 0 both give 0.
int DlgPartSegment::shapeKind() const
{
    return isRotationAxisChecked() ? m_comboShape->currentId() % kShapeIdBase : 0;
}

bool DlgPartSegment::isCentredShape() const
{
    return isRotationAxisChecked() && m_comboShape->currentId() >= kShapeIdBase;
}

// The reverse of shapeKind and isCentredShape: kind 1 centred selects kShapeIdBase + 1, kind 0
// centred kShapeIdBase, kind 0 eccentric 0. Once the signals are connected, a change of entry also
// runs applyShape through onComboChangeShape.
void DlgPartSegment::setShapeCombo(int kind, bool centred)
{
    m_comboShape->setCurrentId(centred ? kind + kShapeIdBase : kind);
}

// Not const, because it first reads pending edits into m_block. The reference is to the working
// block itself, so later edits on the page show through it; copy it to keep a state.
const MaterialBlock& DlgPartSegment::materialBlock()
{
    syncBlock();
    return m_block;
}

// Empty for the fitted methods. With the rotation axis on, Y is given as the unrolled
// circumference instead of the block's own extent: a maximum radius of 10 gives Y from 0 to about
// 62.83.
Box3D DlgPartSegment::customBlockBox()
{
    if (!isCustomMethod())
        return Box3D::emptyBox();
    Box3D box = materialBlock().box();
    // materialBlock() above has already synced m_block, so maxR() here belongs to the same edits
    // as the box.
    if (isRotationAxisChecked()) {
        box.minY = 0.0;
        box.maxY = m_block.maxR() * 2.0 * M_PI;
    }
    return box;
}

bool DlgPartSegment::isCustomMethod() const
{
    const int method = m_methodGroup.checkedId();
    return method == MaterialBlock::CustomBoundaries || method == MaterialBlock::CustomSizes;
}

// Kind 0 covers both rectangular entries, centred and eccentric; checkValues uses this to refuse
// operations that such a block can't take.
bool DlgPartSegment::isRotaryRectangularBlock() const
{
    return isRotationAxisChecked() && shapeKind() == 0;
}

void DlgPartSegment::updateEditRanges()
{
    const bool rotary = isRotationAxisChecked();
    // Flat blocks may lie anywhere, so limits left from a rotary state are lifted. X is left out
    // since no state limits it.
    if (!rotary) {
        for (int a = Y; a <= R; ++a) {
            m_min[a]->setRange(-DBL_MAX, DBL_MAX);
            m_max[a]->setRange(-DBL_MAX, DBL_MAX);
        }
        return;
    }
    const bool centred = isCentredShape();
    // An eccentric block may lie off centre but has to reach the rotation axis: its Y and Z minima
    // stay at or below 0 and its maxima at or above 0.
    if (!centred) {
        m_min[Y]->setRange(-DBL_MAX, 0.0);
        m_min[Z]->setRange(-DBL_MAX, 0.0);
    }
    m_max[Y]->setRange(0.0, DBL_MAX, !centred, true);
    m_max[Z]->setRange(0.0, DBL_MAX, !centred, true);
    m_min[R]->setRange(0.0, DBL_MAX, true, true);
    m_max[R]->setRange(0.0, DBL_MAX, false, true);
}

void DlgPartSegment::updateBlockControls()
{
    const bool rotary = isRotationAxisChecked();
    // The locks ask m_block for its shape, not the combo, so the block must have taken a new shape
    // before this runs; applyShape keeps that order.
    m_min[Y]->setLocked(rotary && m_block.isSymmetric() && m_block.isCylindrical(), false);
    m_min[Z]->setLocked(rotary && m_block.isSymmetric() && m_block.isCylindrical(), false);
    m_max[Y]->setLocked(rotary && m_block.isRadiusCylinder(), false);
    m_max[Z]->setLocked(rotary && m_block.isRadiusCylinder(), false);
    // The R edits are open only for a rotary block defined by its radius. In that same case the Y
    // and Z maxima above are locked, so the radius and the Y and Z maxima are not open together.
    m_min[R]->setLocked(!rotary || !m_block.isRadiusCylinder(), false);
    m_max[R]->setLocked(!rotary || !m_block.isRadiusCylinder(), false);
    for (QWidget* widget : m_rowR)
        widget->setVisible(rotary);
    m_labelShape->setVisible(rotary);
    m_comboShape->setVisible(rotary);
    m_radioUpperHalf->setVisible(!rotary);
    m_pictureUpperHalf->setVisible(!rotary);
    updateDimensionsGroup();
}

void DlgPartSegment::updateDimensionsGroup()
{
    if (m_methodGroup.checkedId() == MaterialBlock::CustomSizes) {
        m_groupBoundaries->setTitle(tr("Size"));
        // Only a cylinder (kind 1) is described by length and diameter. Rectangular blocks use the
        // X, Y and Z page even with the rotation axis on.
        m_stack->setCurrentIndex(isRotationAxisChecked() && shapeKind() == 1 ? 2 : 1);
    } else {
        m_groupBoundaries->setTitle(tr("Boundaries"));
        m_stack->setCurrentIndex(0);
    }
}

// Writes m_block into all edits except the one passed. The edit handlers pass their sender, so the
// field being typed in isn't rewritten under the user's cursor while the values derived from it
// follow.
void DlgPartSegment::showBlockValues(const LineEditDouble* except)
{
    const auto show = [except](LineEditDouble* edit, double value) {
        if (edit != except)
            edit->setValue(value);
    };
    show(m_min[X], m_block.minX());
    show(m_max[X], m_block.maxX());
    show(m_min[Y], m_block.minY());
    show(m_max[Y], m_block.maxY());
    show(m_min[Z], m_block.minZ());
    show(m_max[Z], m_block.maxZ());
    show(m_min[R], m_block.minR());
    show(m_max[R], m_block.maxR());
    show(m_dimX, m_block.sizeX());
    // The X size stands on both size pages, so both edits are kept equal and switching pages shows
    // the same length.
    show(m_dimRX, m_block.sizeX());
    show(m_dimY, m_block.sizeY());
    show(m_dimZ, m_block.sizeZ());
    // A cylindrical block shows its diameter here, so a maximum radius of 20 reads 40;
    // sizesToBoundaries halves it again on the way back. Other blocks show their Z size.
    show(m_dimRZ, m_block.isCylindrical() ? 2.0 * m_block.maxR() : m_block.sizeZ());
}

// Gives the X, Y and Z edits the translation as an offset, or zero when the box is unchecked, and
// leaves m_block alone. R gets none, being a distance from the axis. Call it again after anything
// that can change the translation, including the block itself.
void DlgPartSegment::showTranslatedCoordinates()
{
    double t[3] = {0.0, 0.0, 0.0};
    if (m_checkTranslated->isChecked())
        editedTranslation(t[0], t[1], t[2]);
    for (int a = X; a <= Z; ++a) {
        m_min[a]->setOffset(t[a]);
        m_max[a]->setOffset(t[a]);
    }
}

// Unites the boxes of the geometry, bitmap and vector data as currently entered. The geometry goes
// first because flat data without depth of their own borrow the Z range gathered so far: with
// geometry from Z -12 to 0, a flat bitmap also gets -12 to 0 and leaves the range as it was. With
// no valid data a default Box3D is returned.
Box3D DlgPartSegment::dataBox() const
{
    const bool rotary = isRotationAxisChecked();
    Box3D box = Box3D::emptyBox();
    bool hasZ = false;
    if (hasGeometryData()) {
        const Box3D geometry = editedGeometryBox();
        if (geometry.isValid()) {
            box.unite(geometry);
            hasZ = true;
        }
    }
    if (hasBitmapData()) {
        Box3D bitmap = editedBitmapBox();
        if (bitmap.isValid()) {
            // Around the axis the data can face any direction, so Y and Z both span the full
            // radius: a radius of 15 gives -15 to 15 in each. This also counts as real depth for
            // the data that follow.
            if (rotary) {
                const double r = editedBitmapRadius();
                bitmap.minY = bitmap.minZ = -r;
                bitmap.maxY = bitmap.maxZ = r;
                hasZ = true;
            } else if (hasZ) {
                bitmap.minZ = box.minZ;
                bitmap.maxZ = box.maxZ;
            } else {
                bitmap.minZ = bitmap.maxZ = 0.0;
            }
            box.unite(bitmap);
        }
    }
    if (hasVectorData()) {
        Box3D vector = editedVectorBox();
        if (vector.isValid()) {
            if (rotary) {
                const double r = editedVectorRadius();
                vector.minY = vector.minZ = -r;
                vector.maxY = vector.maxZ = r;
                // Vector data bring their own Z in two cases: wrapped around the axis, or when the
                // project uses their Z values. Otherwise they take the range found so far, or 0.
                hasZ = true;
            } else if (project()->useVectorDataZValues()) {
                hasZ = true;
            } else if (hasZ) {
                vector.minZ = box.minZ;
                vector.maxZ = box.maxZ;
            } else {
                vector.minZ = vector.maxZ = 0.0;
            }
            box.unite(vector);
        }
    }
    if (!box.isValid())
        return Box3D();
    // Flat data alone say nothing about depth, so the Z placed at 0 above for the union is cleared
    // rather than passed on as a measured height.
    if (!hasZ)
        box.clearZ();
    return box;
}

double DlgPartSegment::dataRadius() const
{
    return std::max({editedVectorRadius(), editedBitmapRadius(), editedGeometryRadius()});
}

// Brings m_block in line with the checked method. The fitted methods compute it anew from the data
// and refresh the edits. The custom ones leave it alone unless applyCustom is set, which
// onRadioChangeSegmentMethod does when the user switches method.
void DlgPartSegment::applyMethod(bool applyCustom)
{
    // Starts from the stored part's data, then replaces the geometry's box and radius with the
    // values as entered, so a scaling or rotation not yet stored already counts in the fit.
    kelvora::BlockFitData data = kelvora::blockFitDataOf(*part());
    data.geometryBox = hasGeometryData() ? editedGeometryBox() : Box3D();
    data.geometryMaxRadius = hasGeometryData() ? editedGeometryRadius() : 0.0;
    const int method = m_methodGroup.checkedId();
    switch (method) {
    case MaterialBlock::WholeGeometry: m_block.fitToWholeGeometry(data); break;
    case MaterialBlock::UpperHalf: m_block.fitToUpperHalf(data); break;
    case MaterialBlock::AllCadData: {
        const Box3D box = dataBox();
        // In defaults mode, or without a valid box, the fit gets an empty box and radius 0 and
        // fitToAllCadData has to work without data. Otherwise the radius is kept from going below
        // 0.
        const bool usable = box.isValid() && !isDefaultsMode();
        data.dataBox = usable ? box : Box3D();
        data.dataMaxRadius = usable ? std::max(0.0, dataRadius()) : 0.0;
        m_block.fitToAllCadData(data);
        break;
    }
    case MaterialBlock::CustomBoundaries:
        // Only a block still marked as custom sizes needs changing here, to become custom
        // boundaries. After a fitted method the edits already show the fitted box, and the next
        // syncBlock turns it into a custom one.
        if (applyCustom && m_block.isCustomSizes())
            syncBlock();
        break;
    case MaterialBlock::CustomSizes:
        // The minimum and maximum edits still hold the previous block, so reading them keeps its
        // extent and changes only how it is defined.
        if (applyCustom)
            syncBlock();
        break;
    default: break;
    }
    if (!isCustomMethod())
        showBlockValues();
    showTranslatedCoordinates();
}

// For a custom method the edits define the block. For a fitted method they merely show the result,
// so only the shape is taken over, and only with the rotation axis on.
void DlgPartSegment::syncBlock()
{
    if (isCustomMethod())
        readBlockFromControls(m_block);
    else if (isRotationAxisChecked())
        m_block.setCylinderKind(shapeKind(), isCentredShape());
}

// Fills the given block, either m_block or a copy such as the graphical editor's. The box comes
// from the minimum and maximum edits even for custom sizes; the checked method decides just
// whether it is recorded as boundaries or as sizes.
void DlgPartSegment::readBlockFromControls(MaterialBlock& block) const
{
    const Box3D box = Box3D::fromValues(m_min[X]->value(), m_min[Y]->value(), m_min[Z]->value(), m_max[X]->value(),
                                        m_max[Y]->value(), m_max[Z]->value());
    // The shape is set before the custom values, so setCustom works on a block that already has
    // the chosen kind and centring.
    if (isRotationAxisChecked())
        block.setCylinderKind(shapeKind(), isCentredShape());
    block.setCustom(m_methodGroup.checkedId() == MaterialBlock::CustomBoundaries, box, m_min[R]->value(),
                    m_max[R]->value());
}

// Takes effect on m_block only while a custom method is checked; with a fitted one the values
// reach the edits but syncBlock doesn't read them.
void DlgPartSegment::setBoundaries(const Box3D& box)
{
    m_min[X]->setValue(box.minX);
    m_min[Y]->setValue(box.minY);
    m_min[Z]->setValue(box.minZ);
    m_max[X]->setValue(box.maxX);
    m_max[Y]->setValue(box.maxY);
    m_max[Z]->setValue(box.maxZ);
    syncBlock();
}

void DlgPartSegment::onRadioChangeSegmentMethod(int /*method*/)
{
    applyMethod(true);
    updateDimensionsGroup();
}

void DlgPartSegment::onBoundaryEdited()
{
    syncBlock();
    // On a rotary block the radius follows from the boundaries, so it is derived after the sync
    // and shown in the other edits. A flat block needs nothing further.
    if (isRotationAxisChecked()) {
        m_block.deriveRadius();
        showBlockValues(qobject_cast<LineEditDouble*>(sender()));
    }
}

void DlgPartSegment::onSizeEdited()
{
    sizesToBoundaries();
    syncBlock();
    if (isRotationAxisChecked()) {
        m_block.deriveRadius();
        showBlockValues(qobject_cast<LineEditDouble*>(sender()));
    }
}

// Turns the entered sizes into boundaries around the centre of the data, since those edits are
// what syncBlock reads. Does nothing for the other methods.
void DlgPartSegment::sizesToBoundaries()
{
    if (m_methodGroup.checkedId() != MaterialBlock::CustomSizes)
        return;
    const Box3D data = dataBox();
    const kelvora::Point3D c = data.center();
    const bool rotary = isRotationAxisChecked();
    // The cylinder lies on the axis, so only X follows the data: centre X 50 and length 120 give
    // -10 to 110. A diameter of 40 gives R from 0 to 20.
    if (rotary && shapeKind() == 1) {
        m_min[X]->setValue(c.x - m_dimRX->value() / 2.0);
        m_max[X]->setValue(c.x + m_dimRX->value() / 2.0);
        m_min[R]->setValue(0.0);
        m_max[R]->setValue(m_dimRZ->value() / 2.0);
        return;
    }
    const double sy = m_dimY->value() / 2.0;
    const double sz = m_dimZ->value() / 2.0;
    double cy = c.y, cz = c.z;
    if (rotary && isCentredShape())
        cy = cz = 0.0;
    else if (rotary) {
        // The centre is moved no further than half the size from the axis, so the block still
        // reaches it. With the data's centre at Y 30 and a Y size of 40, the centre becomes 20 and
        // the block runs from 0 to 40, not from 10 to 50.
        cy = std::clamp(c.y, -sy, sy);
        cz = std::clamp(c.z, -sz, sz);
    }
    m_min[X]->setValue(c.x - m_dimX->value() / 2.0);
    m_max[X]->setValue(c.x + m_dimX->value() / 2.0);
    m_min[Y]->setValue(cy - sy);
    m_max[Y]->setValue(cy + sy);
    // With geometry the block is centred on it in Z; for a rotary block cz was already settled
    // above.
    if (hasGeometryData() || rotary) {
        m_min[Z]->setValue(cz - sz);
        m_max[Z]->setValue(cz + sz);
    } else {
        // flat vector or bitmap data: the block's top lies at Z 0
        m_min[Z]->setValue(-m_dimZ->value());
        m_max[Z]->setValue(0.0);
    }
}

// The block takes the shape first, because both the fit and the locks in updateBlockControls
// depend on it. The edits are refreshed even for a custom method, which applyMethod leaves
// unshown.
void DlgPartSegment::applyShape()
{
    m_block.setCylinderKind(shapeKind(), isCentredShape());
    applyMethod(false);
    updateBlockControls();
    showBlockValues();
    updateEditRanges();
}

void DlgPartSegment::onComboChangeShape()
{
    applyShape();
}

void DlgPartSegment::onCheckTranslatedCoords()
{
    showTranslatedCoordinates();
}

// Adapts block and shape to the axis being switched on or off. Geometry gets a new fit, a part
// that owns default operations gets the eccentric rectangular shape, and other parts get a centred
// cylinder when the axis goes on.
void DlgPartSegment::onRotationAxisChanged()
{
    const bool rotary = isRotationAxisChecked();
    updateEditRanges();
    m_block.setCylindrical(rotary, false);
    if (hasGeometryData()) {
        // Switching the axis on drops any other method, custom ones included: upper half doesn't
        // exist for rotary parts, and custom values were entered for a flat block.
        if (rotary && m_methodGroup.checkedId() != MaterialBlock::WholeGeometry)
            m_methodGroup.setCheckedId(MaterialBlock::WholeGeometry);
        applyMethod(false);
        updateControls();
    } else if (part()->ownsDefaultOperations()) {
        setShapeCombo(0, false);
    } else if (rotary) {
        // Selecting the entry that is already current raises no change signal, so the shape is
        // applied directly. In the other case the combo's signal does it.
        if (m_comboShape->currentId() == kShapeIdBase + 1)
            applyShape();
        else
            setShapeCombo(1, true);
    }
    updateDimensionsGroup();
}

void DlgPartSegment::onTransformChanged(const Matrix4x4& oldInverse, const Matrix4x4& newForward,
                                        const Matrix4x4& newInverse)
{
    // A fitted block is computed from the new placement anyway, so only a custom one has to be
    // carried along. An equal inverse means the placement didn't change.
    if (!isCustomMethod() || oldInverse == newInverse)
        return;
    // Pending edits are read first; otherwise showBlockValues below would replace them with the
    // older block's transformed values.
    syncBlock();
    // back out of the old placement, then through the new one
    Matrix4x4 carry = oldInverse;
    // With a shift of 10 in X before and 25 now, the carry is -10 and then +25, so the block moves
    // by the difference, 15.
    carry.multiply(newForward);
    m_block.transform(carry);
    showBlockValues();
}

int DlgPartSegment::checkRotation(const double newDeg[3], const double oldDeg[3], bool otherChange,
                                  bool withAreas) const
{
    RotationBlockCheck check;
    for (int a = 0; a < 3; ++a) {
        check.newDeg[a] = newDeg[a];
        check.oldDeg[a] = oldDeg[a];
    }
    check.otherChange = otherChange;
    check.rotationAxis = isRotationAxisChecked();
    check.customBlock = isCustomMethod();
    // The areas count only when the caller asks for them; otherwise the verdict rests on the block
    // and the rotation alone.
    check.customAreas = withAreas && part()->anyGeometryOperationHasCustomArea();
    check.freeformAreas = withAreas && part()->anyGeometryOperationHasFreeformArea();
    return rotationBlockMessageCode(check);
}

void DlgPartSegment::showRotationMessage(int code)
{
    // A code without a text shows nothing, so callers can pass the result on without testing it
    // for 0 first.
    const QString text = Txt::getPartError(code);
    if (!text.isEmpty())
        Messenger::warning(this, text, Txt::getPartParameterErrorCaption());
}

void DlgPartSegment::onButtonSetGraphically()
{
    // The editor's 3D view is there only in the application.
    if (!kelvora::appShell() || !checkValues(true, false))
        return;
    // The editor works on a temporary part filled with the values as entered, so nothing reaches
    // the real part when the user cancels.
    kelvora::Part temporary(part()->project(), part()->lastOperation() ? part()->lastOperation()->cutter() : nullptr,
                            false);
    fillPartGeneral(&temporary);
    fillPartFromPages(&temporary);
    MaterialBlock working = temporary.materialBlock();
    working.ensureCustomBoundaries();
    // readBlockFromControls asks the checked method how to record the block, so the method is
    // switched before the edits are read into the working copy.
    m_methodGroup.setCheckedId(MaterialBlock::CustomBoundaries);
    readBlockFromControls(working);
    temporary.setMaterialBlock(working, false);
    bool showTranslated = m_checkTranslated->isChecked();
    if (!kelvora::partViewEditors().editMaterialBlock(partDialog(), temporary, working, showTranslated)) {
        // On cancel the button returns to the method m_block holds, undoing the switch made for
        // the editor.
        m_methodGroup.setCheckedId(m_block.method());
        return;
    }
    updateDimensionsGroup();
    // Accepting without a change leaves the page as it is and doesn't mark the dialog modified.
    if (working != m_block || showTranslated != m_checkTranslated->isChecked()) {
        m_block = working;
        m_checkTranslated->setValue(showTranslated);
        showBlockValues();
        setModified();
    }
}

bool DlgPartSegment::checkValues(bool showMessages, bool /*onTabChange*/)
{
    // In defaults mode a fitted method has no data to give dimensions, so there is nothing to
    // check; custom values are checked there too.
    if (!isDefaultsMode() || isCustomMethod()) {
        const bool rotary = isRotationAxisChecked();
        bool bad = false;
        if (m_min[X]->isEnabled() && m_min[X]->value() >= m_max[X]->value())
            bad = true;
        // Y and Z test the maximum edit because the minimum can be locked while the maximum is
        // still open.
        if (m_max[Y]->isEnabled() && m_min[Y]->value() >= m_max[Y]->value())
            bad = true;
        if (m_max[Z]->isEnabled()) {
            const double low = m_min[Z]->value(), high = m_max[Z]->value();
            // A flat block may have no thickness, so Z from -5 to -5 passes; on a rotary part the
            // same values are refused.
            if (rotary ? low >= high : low > high)
                bad = true;
        }
        if (rotary && m_min[R]->isEnabled()) {
            const double low = m_min[R]->value(), high = m_max[R]->value();
            // Equal radii are accepted unless both are 0, which would leave no cylinder: 8 to 8
            // passes, 0 to 0 doesn't.
            if (low > high || (low == 0.0 && high == 0.0))
                bad = true;
        }
        if (bad) {
            if (showMessages)
                Messenger::warning(this, Txt::getInvalidDimensionsError(tr("material block")),
                                   Txt::getPartParameterErrorCaption());
            return false;
        }
    }
    if (isRotaryRectangularBlock()) {
        // On a rotary rectangular block, bitmap operations need projection. Vector operations need
        // it too, unless the project uses the vector data's own Z values.
        const bool bitmapProblem = !listedBitmapOperations().empty() && !isBitmapProjectionChecked();
        const bool vectorProblem = hasListedVectorOperations() && part()->hasNonProjectingVectorOperation(nullptr)
                                   && !(project() && project()->useVectorDataZValues());
        if (bitmapProblem || vectorProblem) {
            if (showMessages) {
                Messenger::warning(this, Txt::getRotaryDepthNotPossibleText(), Txt::getPartParameterErrorCaption());
                // The focus goes to the shape because choosing the cylindrical entry lifts this
                // restriction.
                m_comboShape->setFocus();
            }
            return false;
        }
    }
    return true;
}

void DlgPartSegment::prepareStore()
{
    syncBlock();
}

// Fits the block once more, since a sibling's values may have changed after the last fit. A custom
// block isn't read from the edits here; prepareStore covers that.
void DlgPartSegment::preStore(bool /*closing*/)
{
    applyMethod(false);
}

void DlgPartSegment::store(bool /*closing*/)
{
    m_fields.store(*part());
    showTranslatedCoordinates();
}

// Compares the part's stored block and geometry, so it is meaningful only after all pages have
// stored. It warns but returns true in every case, and the 1e-4 margin keeps rounding from raising
// the warning.
bool DlgPartSegment::checkAfterStore()
{
    if (hasGeometryData() && project()
        && !part()->materialBlock().box().containsBox(part()->geometrySettings().geometryBox(), 1e-4))
        Messenger::warningOptionalForProject(this, *project(), "GeometryOutsideMaterialBlock",
                                             tr("The geometry seems to (partly) fall outside the Material Block."),
                                             Txt::getPartParameterWarningCaption());
    return true;
}

void DlgPartSegment::setDefaults()
{
    m_fields.setDefaults();
    showTranslatedCoordinates();
    updateControls();
}

void DlgPartSegment::pageActivated()
{
    // Sibling pages may have changed the data while this one was hidden. In an unmodified dialog
    // the block loaded from the part is kept instead of being replaced by a new fit.
    if (partDialog()->isModified())
        applyMethod(false);
}

void DlgPartSegment::hideEvent(QHideEvent* event)
{
    // The translation can depend on the block, so the translate page is told first and the offsets
    // are taken from its answer afterwards.
    notifyMaterialBlockToTranslate();
    showTranslatedCoordinates();
    DlgPartPropertyPage::hideEvent(event);
}
