/*
 * Lets the user set the Z level of the area around the part: at the bottom of the material, at its
 * top or at a custom height. The method and the level edit work as a pair: picking bottom or top
 * writes the block's level into the edit, and both are stored in one call. A separate check box
 * shifts the displayed level by the part's translation. The block and the translation are taken
 * from the values being edited in the dialog, not from those stored in the part.
 */
#include "dialogs/part/dlg_part_ambient.h"

#include "dialogs/part/dlg_part.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These values are the button ids and also what setAmbientLevel() receives, so renumbering them
// would change the meaning of methods already stored.
enum AmbientLevelMethod { Bottom = 0, Top = 1, CustomLevel = 2 };

} // namespace

DlgPartAmbient::DlgPartAmbient(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Ambient"), QStringLiteral("#hidd_parameters_part_ambient"));
}

void DlgPartAmbient::setupControls()
{
    setObjectName(QStringLiteral("DlgPartAmbient"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 8);
    auto* group = new QGroupBox(tr("Level of ambient area"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* grid = new QGridLayout(group);
    // A margin of -1 leaves that side to the widget style; only the left one is fixed.
    grid->setContentsMargins(15, -1, -1, -1);
    auto* bottom = new RadioButton(tr("Equal to bottom level of material"), group);
    bottom->setObjectName(QStringLiteral("radioLevelBottom"));
    auto* top = new RadioButton(tr("Equal to top level of material"), group);
    top->setObjectName(QStringLiteral("radioLevelTop"));
    auto* custom = new RadioButton(tr("Custom"), group);
    custom->setObjectName(QStringLiteral("radioLevelCustom"));
    auto* imgBottom = new Label(group);
    imgBottom->setObjectName(QStringLiteral("imgLevelBottom"));
    imgBottom->setPixmap(QPixmap(QStringLiteral(":/gfx/part/ambient_level_bottom.svg")));
    imgBottom->setFixedSize(52, 15);
    imgBottom->setScaledContents(true);
    auto* imgTop = new Label(group);
    imgTop->setObjectName(QStringLiteral("imgLevelTop"));
    imgTop->setPixmap(QPixmap(QStringLiteral(":/gfx/part/ambient_level_top.svg")));
    imgTop->setFixedSize(52, 27);
    imgTop->setScaledContents(true);
    auto* labelLevel = new QLabel(QStringLiteral("Z"), group);
    labelLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_editLevel = new LineEditDoubleDistance(group);
    m_editLevel->setObjectName(QStringLiteral("editLevel"));
    m_editLevel->setFixedWidth(60);
    auto* unit = new LabelDistanceUnit(group);
    unit->setMinimumWidth(30);
    m_checkTranslated = new QCheckBox(tr("Display translated coordinates"), group);
    m_checkTranslated->setObjectName(QStringLiteral("checkTranslatedCoords"));
    grid->addWidget(bottom, 0, 0);
    grid->addWidget(imgBottom, 0, 1);
    grid->addWidget(top, 1, 0);
    grid->addWidget(imgTop, 1, 1);
    grid->addWidget(custom, 2, 0);
    grid->addWidget(labelLevel, 2, 2);
    grid->addWidget(m_editLevel, 2, 3);
    grid->addWidget(unit, 2, 4);
    grid->addWidget(m_checkTranslated, 4, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    main->addWidget(group);
    main->addStretch();
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupLevel"));
    buttons->addButton(bottom, Bottom);
    buttons->addButton(top, Top);
    buttons->addButton(custom, CustomLevel);
    // The group gets its buttons only after each has its id, so checkedId() can be compared with
    // the enum directly.
    m_group.setButtonGroup(buttons);
    bottom->addLabel(imgBottom);
    top->addLabel(imgTop);
    m_editLevel->addFollower(labelLevel);
    m_editLevel->addFollower(unit);
    // The level edit is tied to the custom button, as the other two methods fill it from the
    // block.
    custom->addDependentControl(m_editLevel);
}

void DlgPartAmbient::bindFields()
{
    using kelvora::Part;
    // The method and its level go to the part together.
    m_fields
        .hook(
            {&m_group, m_editLevel}, {},
            [this](const Part& p) {
                // The stored level is shown as it is, also for bottom and top; updateControls() is
                // what brings it in line with the current block.
                m_group.setCheckedId(p.ambientLevelMethod());
                m_editLevel->setValue(p.ambientLevel());
            },
            [this](Part& p) { p.setAmbientLevel(m_group.checkedId(), m_editLevel->value()); },
            [this]() {
                // The method has to be set first, because showMethodLevel() picks the level by the
                // checked button.
                m_group.setCheckedId(Bottom);
                showMethodLevel();
            })
        .bind(
            m_checkTranslated, [this](const Part&) { return project() && project()->useTranslationForAmbient(); },
            [this](Part&, bool on) {
                // This option belongs to the project and not to the part, so without a project
                // there is nowhere to keep it.
                if (project())
                    project()->setUseTranslationForAmbient(on);
            },
            true);
}

void DlgPartAmbient::connectSignals()
{
    connect(&m_group, &RadioGroup::buttonChecked, this, &DlgPartAmbient::onRadioChangeAmbientLevelMethod);
    // clicked comes only from the user; when code sets the box, the offset is brought up to date
    // through updateControls().
    connect(m_checkTranslated, &QCheckBox::clicked, this, &DlgPartAmbient::onCheckTranslateCoords);
}

void DlgPartAmbient::updateControls()
{
    showMethodLevel();
    updateLevelOffset();
}

double DlgPartAmbient::levelValue() const
{
    return m_editLevel->value();
}

void DlgPartAmbient::onRadioChangeAmbientLevelMethod()
{
    showMethodLevel();
}

void DlgPartAmbient::onCheckTranslateCoords()
{
    updateLevelOffset();
}

// With a block from -20 to 0, bottom shows -20 and top shows 0; choosing custom after top then
// starts at 0. Without a block the edit keeps its value.
void DlgPartAmbient::showMethodLevel()
{
    const kelvora::MaterialBlock* block = editedMaterialBlock();
    if (!block)
        return;
    // custom keeps what the edit shows, so a custom level starts from the level shown before
    if (m_group.checkedId() == Bottom)
        m_editLevel->setValue(block->bottomZ());
    else if (m_group.checkedId() == Top)
        m_editLevel->setValue(block->topZ());
}

void DlgPartAmbient::updateLevelOffset()
{
    // Only z is used, but the translation is delivered as three values. With the box off it is not
    // asked for at all.
    double x = 0.0, y = 0.0, z = 0.0;
    if (m_checkTranslated->isChecked())
        editedTranslation(x, y, z);
    // A translation of 5 in Z gives an offset of 5, and clearing the box sets it back to 0. The
    // offset is kept apart from the value, so switching it does not call setValue().
    m_editLevel->setOffset(m_checkTranslated->isChecked() ? z : 0.0);
}

// Swaps bottom and top to suit the milling direction: switching inverse milling on turns bottom
// into top, and switching it off turns top into bottom. A custom level is left alone.
void DlgPartAmbient::onInverseMillingChanged()
{
    const bool inverse = isInverseMillingChecked();
    if (inverse && m_group.checkedId() == Bottom)
        m_group.setCheckedId(Top);
    else if (!inverse && m_group.checkedId() == Top)
        m_group.setCheckedId(Bottom);
    // Called even if the method stayed the same, so the edit also picks up a block whose levels
    // have changed.
    showMethodLevel();
}
