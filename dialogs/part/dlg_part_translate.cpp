/*
 * Works out the translation of the part's zero-point per axis from a chosen method and the bounds
 * of the material block. The X, Y and Z fields serve both as output and as input: a method other
 * than custom overwrites its field, while custom leaves the typed number alone. With the tilt
 * option on, X comes instead from a distance D on a second page of the stack. A changed radio
 * button or distance recalculates its axis, and storing recalculates all three before it reads the
 * fields, so the part gets numbers that fit the current block. m_rememberedX holds the X method
 * across a spell with the tilt option on.
 */
#include "dialogs/part/dlg_part_translate.h"

#include "dialogs/part/dlg_part.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "model/part/material_block.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Method ids as the part stores them.
enum TranslationMethod {
    NoTranslation = 0,
    BlockPositive = 1,
    Cutter = 2,
    Centre = 3,
    CustomTranslation = 4,
    // Belongs to X only and has no radio button. In the Y group the same number 5 means the
    // negative side of the block, so X and Y ids must not be compared or copied across without
    // care.
    TiltDistance = 5,
    BlockNegative = 6
};
// The Z group's meaning of 1 and 2.
enum ZMethod { ZTop = 1, ZBottom = 2 };

// Y's "negative" button stores 5; X's stores 6.
constexpr int kYNegative = 5;

// The id given to the button group is the method id the part stores, so the checked id can be
// written to the part with no translation table.
RadioButton* addRadio(QGridLayout* grid, QButtonGroup* group, const char* name, int id, int row, int column,
                      QWidget* parent)
{
    auto* radio = new RadioButton(parent);
    radio->setObjectName(QString::fromLatin1(name));
    group->addButton(radio, id);
    grid->addWidget(radio, row, column);
    return radio;
}

// Returns the label so that the caller can attach it to the radio button it illustrates.
Label* addPicture(QGridLayout* grid, const char* resource, int row, int column, QWidget* parent)
{
    auto* picture = new Label(parent);
    picture->setPixmap(QPixmap(QString::fromLatin1(resource)));
    grid->addWidget(picture, row, column);
    return picture;
}

} // namespace

DlgPartTranslate::DlgPartTranslate(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Zero-point"), QStringLiteral("#hidd_parameters_part_translate"));
}

void DlgPartTranslate::buildForm()
{
    setMaximumHeight(700);
    auto* main = new QGridLayout(this);
    m_groupXY = new QGroupBox(tr("XY Translation"), this);
    m_groupXY->setObjectName(QStringLiteral("groupTranslationXY"));
    auto* xyLayout = new QVBoxLayout(m_groupXY);
    m_stack = new QStackedWidget(m_groupXY);
    m_stack->setObjectName(QStringLiteral("stackTranslationXY"));
    xyLayout->addWidget(m_stack);

    // The groups are made before their pages, as the pages add their buttons to them.
    auto* xButtons = new QButtonGroup(this);
    xButtons->setObjectName(QStringLiteral("radioGroupX"));
    auto* yButtons = new QButtonGroup(this);
    yButtons->setObjectName(QStringLiteral("radioGroupY"));
    // The order of the two pages is fixed by updateControls, which shows index 0 for the plain XY
    // choices and index 1 for the tilt distance.
    m_stack->addWidget(buildXYPage(xButtons, yButtons));
    m_stack->addWidget(buildTiltPage());
    main->addWidget(m_groupXY, 0, 0);
    auto* zButtons = new QButtonGroup(this);
    zButtons->setObjectName(QStringLiteral("radioGroupZ"));
    main->addWidget(buildZGroup(zButtons), 0, 1);

    // From here on m_groupY and m_groupZ can hand out their buttons, which enableYChoices and
    // updateTranslationZ depend on.
    m_groupX.setButtonGroup(xButtons);
    m_groupY.setButtonGroup(yButtons);
    m_groupZ.setButtonGroup(zButtons);
    // Keeps the normal wording, so that updateTitles can bring it back after the rotation axis has
    // changed it. Slot 0 is the group title; the text of m_rowTexts[i] is in slot i + 1.
    m_savedTexts[0] = m_groupXY->title();
    for (int i = 0; i < 3; ++i)
        m_savedTexts[i + 1] = m_rowTexts[i]->text();
}

// The XY choices without a tilted rotation axis.
QWidget* DlgPartTranslate::buildXYPage(QButtonGroup* xButtons, QButtonGroup* yButtons)
{
    auto* page0 = new QWidget(m_stack);
    auto* grid = new QGridLayout(page0);
    grid->addWidget(new QLabel(QStringLiteral("X"), page0), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Y"), page0), 0, 1);
    // A row carries separate ids for X and Y because the negative choice is stored as 6 in X and
    // as 5 in Y. The other rows use the same id for both.
    const struct {
        QString text;
        const char* xName;
        int xId;
        const char* yName;
        int yId;
        const char* picture;
    } rows[] = {
        {tr("To positive X&Y for material block"), "radioXPositivePart", BlockPositive, "radioYPositivePart",
         BlockPositive, ":/gfx/part/translation_xy_positive_material.svg"},
        {tr("Make center of material block zero"), "radioXPartCentre", Centre, "radioYPartCentre", Centre,
         ":/gfx/part/translation_xy_part_centre.svg"},
        {tr("To negative X&Y for material block"), "radioXNegativePart", BlockNegative, "radioYNegativePart",
         kYNegative, ":/gfx/part/translation_xy_negative_material.svg"},
        {tr("To positive X&Y for cutterpositions"), "radioXPositiveCutter", Cutter, "radioYPositiveCutter", Cutter,
         ":/gfx/part/translation_xy_positive_cutter.svg"},
        {tr("None"), "radioXNone", NoTranslation, "radioYNone", NoTranslation, nullptr},
        {tr("Custom"), "radioXCustom", CustomTranslation, "radioYCustom", CustomTranslation, nullptr},
    };
    int row = 1;
    int textIndex = 0;
    RadioButton* xCustom = nullptr;
    RadioButton* yCustom = nullptr;
    for (const auto& r : rows) {
        RadioButton* x = addRadio(grid, xButtons, r.xName, r.xId, row, 0, page0);
        RadioButton* y = addRadio(grid, yButtons, r.yName, r.yId, row, 1, page0);
        auto* text = new LabelForCheckControl(r.text, page0);
        text->addButton(x);
        text->addButton(y);
        grid->addWidget(text, row, 2);
        if (r.picture) {
            Label* picture = addPicture(grid, r.picture, row, 4, page0);
            x->addLabel(picture);
            // With a rotation axis the picture belongs to the X button alone, as the Y choices are
            // disabled then.
            if (!part()->useRotationAxis())
                y->addLabel(picture);
        }
        if (r.xId == BlockPositive || r.xId == Cutter || r.xId == BlockNegative)
            m_rowTexts[textIndex++] = text;
        if (r.xId == CustomTranslation) {
            xCustom = x;
            yCustom = y;
        }
        ++row;
    }
    auto* customRow = new QHBoxLayout;
    m_editX = new LineEditDoubleDistance(page0);
    m_editX->setObjectName(QStringLiteral("editX"));
    m_editY = new LineEditDoubleDistance(page0);
    m_editY->setObjectName(QStringLiteral("editY"));
    for (auto [text, edit] : {std::pair{"X,", m_editX}, {"Y,", m_editY}}) {
        auto* label = new QLabel(QString::fromLatin1(text), page0);
        auto* unit = new LabelDistanceUnit(page0);
        customRow->addWidget(label);
        customRow->addWidget(edit);
        customRow->addWidget(unit);
        edit->addFollower(label);
        edit->addFollower(unit);
    }
    // After the six choices, which fill rows 1 to 6, row is 7, so the custom fields land below
    // them and span the columns 2 to 4.
    grid->addLayout(customRow, row, 2, 1, 3);
    // The fields are tied to the custom buttons, since typing makes sense only there: under the
    // other methods the next update replaces the number.
    xCustom->addDependentControl(m_editX);
    yCustom->addDependentControl(m_editY);
    return page0;
}

// XY with a tilted rotation axis: the distance D gives the X translation.
QWidget* DlgPartTranslate::buildTiltPage()
{
    auto* page1 = new QWidget(m_stack);
    auto* tilt = new QGridLayout(page1);
    addPicture(tilt, ":/gfx/part/translation_x_5thaxis.svg", 0, 0, page1);
    auto* distanceText = new QLabel(tr("Distance to material block"), page1);
    auto* dLabel = new QLabel(QStringLiteral("D,"), page1);
    m_editD = new LineEditDoubleDistance(page1);
    m_editD->setObjectName(QStringLiteral("edit5thAxisD"));
    auto* dUnit = new LabelDistanceUnit(page1);
    m_editD->addFollower(distanceText);
    m_editD->addFollower(dLabel);
    m_editD->addFollower(dUnit);
    tilt->addWidget(distanceText, 1, 0);
    tilt->addWidget(dLabel, 1, 1);
    tilt->addWidget(m_editD, 1, 2);
    tilt->addWidget(dUnit, 1, 3);
    tilt->addWidget(new QLabel(tr("Resulting translation"), page1), 2, 0);
    tilt->addWidget(new QLabel(QStringLiteral("X,"), page1), 2, 1);
    m_edit5thX = new LineEditDoubleDistance(page1);
    m_edit5thX->setObjectName(QStringLiteral("edit5thAxisX"));
    // Display only: updateTranslationX fills this field from D and the block, and
    // editedTranslation reads it back as the X translation.
    m_edit5thX->setEnabled(false);
    tilt->addWidget(m_edit5thX, 2, 2);
    tilt->addWidget(new LabelDistanceUnit(page1), 2, 3);
    return page1;
}

// The ids 1 and 2 mean top and bottom here, unlike in the XY groups, whereas 0, 3 and 4 keep their
// meaning of none, centre and custom.
QGroupBox* DlgPartTranslate::buildZGroup(QButtonGroup* zButtons)
{
    auto* groupZ = new QGroupBox(tr("Z Translation"), this);
    groupZ->setObjectName(QStringLiteral("groupTranslationZ"));
    auto* zGrid = new QGridLayout(groupZ);
    const struct {
        QString text;
        const char* name;
        int id;
        const char* picture;
    } zRows[] = {{tr("Make top\nof block zero"), "radioZPartTop", ZTop, ":/gfx/part/translation_z_top.svg"},
                 {tr("Make center\nof block zero"), "radioZPartCentre", Centre, ":/gfx/part/translation_z_centre.svg"},
                 {tr("Make bottom\nof block zero"), "radioZPartBottom", ZBottom, ":/gfx/part/translation_z_bottom.svg"},
                 {tr("None"), "radioZNone", NoTranslation, nullptr},
                 {tr("Custom"), "radioZCustom", CustomTranslation, nullptr}};
    int row = 0;
    RadioButton* zCustom = nullptr;
    for (const auto& r : zRows) {
        RadioButton* z = addRadio(zGrid, zButtons, r.name, r.id, row, 0, groupZ);
        auto* text = new LabelForCheckControl(r.text, groupZ);
        text->addButton(z);
        zGrid->addWidget(text, row, 1);
        if (r.picture)
            z->addLabel(addPicture(zGrid, r.picture, row, 2, groupZ));
        if (r.id == CustomTranslation)
            zCustom = z;
        ++row;
    }
    auto* zRow = new QHBoxLayout;
    auto* zLabel = new QLabel(QStringLiteral("Z,"), groupZ);
    m_editZ = new LineEditDoubleDistance(groupZ);
    m_editZ->setObjectName(QStringLiteral("editZ"));
    m_editZ->setFixedWidth(60);
    auto* zUnit = new LabelDistanceUnit(groupZ);
    zRow->addWidget(zLabel);
    zRow->addWidget(m_editZ);
    zRow->addWidget(zUnit);
    m_editZ->addFollower(zLabel);
    m_editZ->addFollower(zUnit);
    zGrid->addLayout(zRow, row, 1, 1, 2);
    zCustom->addDependentControl(m_editZ);
    return groupZ;
}

// enableYChoices walks the buttons of the Y group, so the form has to exist first.
void DlgPartTranslate::setupControls()
{
    buildForm();
    enableYChoices();
}

void DlgPartTranslate::bindFields()
{
    using kelvora::Part;
    // The three methods, the custom values and the tilt distance go to the part in one call.
    m_fields.hook(
        {&m_groupX, &m_groupY, &m_groupZ, m_editX, m_editY, m_editZ, m_editD, m_edit5thX}, {},
        [this](const Part& p) {
            // Remembers the method as stored, even when it is the tilt distance, whatever button
            // gets checked below.
            m_rememberedX = p.translationMethodX();
            // a part stored with the tilt distance but opened without the tilt option keeps its X as a
            // custom value: no X button stands for method 5
            const int x = m_rememberedX == TiltDistance && !isTiltOptionChecked() ? CustomTranslation : m_rememberedX;
            m_groupX.setCheckedId(x);
            m_groupY.setCheckedId(p.translationMethodY());
            m_groupZ.setCheckedId(p.translationMethodZ());
            m_editX->setValue(p.translationCustomX());
            m_editY->setValue(p.translationCustomY());
            m_editZ->setValue(p.translationCustomZ());
            // The part has one custom X, so both the plain field and the tilt result are filled
            // from it; the stack decides which of them the user sees.
            m_edit5thX->setValue(p.translationCustomX());
            m_editD->setValue(p.translationDist2Part());
        },
        [this](Part& p) {
            double x = 0.0, y = 0.0, z = 0.0, distance = 0.0;
            // Recalculates the fields first, so a block edited since the last update is taken into
            // account. The resulting numbers are stored for every method, not just for custom.
            editedTranslation(x, y, z, &distance);
            int mx = 0, my = 0, mz = 0;
            checkedMethods(mx, my, mz);
            // X uses translationMethodX and not mx, because the checked button knows nothing of
            // the tilt option, for which the method must be stored as 5.
            p.setTranslation(translationMethodX(), my, mz, x, y, z, distance);
        },
        [this]() {
            // With the tilt option on, X has no method to reset, as it follows from the distance.
            if (!isTiltOptionChecked())
                m_groupX.setCheckedId(BlockPositive);
            m_groupY.setCheckedId(BlockPositive);
            m_groupZ.setCheckedId(ZTop);
            updateControls();
            // Has to follow updateControls, which under the tilt option has just written a result
            // based on the D still in the field. The part's own X and distance replace both here.
            m_edit5thX->setValue(part()->translationCustomX());
            m_editD->setValue(part()->translationDist2Part());
        });
}

void DlgPartTranslate::connectSignals()
{
    connect(&m_groupX, &RadioGroup::buttonChecked, this, &DlgPartTranslate::onRadioChangeX);
    connect(&m_groupY, &RadioGroup::buttonChecked, this, &DlgPartTranslate::onRadioChangeY);
    connect(&m_groupZ, &RadioGroup::buttonChecked, this, &DlgPartTranslate::onRadioChangeZ);
    connect(m_editD, &LineEditDouble::valueEdited, this, &DlgPartTranslate::onEditD);
}

// The page is switched and the texts are set before the numbers are recalculated; the
// recalculation checks the tilt option itself and does not depend on the visible page.
void DlgPartTranslate::updateControls()
{
    m_stack->setCurrentIndex(isTiltOptionChecked() ? 1 : 0);
    updateTitles();
    updateTranslations();
}

void DlgPartTranslate::updateTitles()
{
    const bool rotary = isRotationAxisChecked();
    // The title names X alone in two cases: a rotation axis, which forces Y to 0, and the tilt
    // option, whose page has no Y field.
    m_groupXY->setTitle(rotary || isTiltOptionChecked() ? tr("X Translation") : m_savedTexts[0]);
    const QString rotaryTexts[3] = {tr("To positive X for material block"), tr("To positive X for cutterpositions"),
                                    tr("To negative X for material block")};
    for (int i = 0; i < 3; ++i)
        m_rowTexts[i]->setText(rotary ? rotaryTexts[i] : m_savedTexts[i + 1]);
}

void DlgPartTranslate::enableYChoices()
{
    const bool enabled = !isRotationAxisChecked();
    // The cast holds because addRadio is what fills this group, and it creates only RadioButton
    // objects. The checked button stays checked while disabled.
    for (QAbstractButton* button : m_groupY.buttonGroup()->buttons())
        static_cast<RadioButton*>(button)->setEnabled(enabled);
}

void DlgPartTranslate::updateTranslations()
{
    updateTranslationX();
    updateTranslationY();
    updateTranslationZ();
}

// Moves the chosen reference point of the block to X = 0. For a block from -20 to 80, the positive
// method gives 20, the centre method -30 and the negative method -80.
void DlgPartTranslate::updateTranslationX()
{
    const kelvora::MaterialBlock* block = editedMaterialBlock();
    // The block being edited in the dialog has priority; the part's own block is used if there is
    // none.
    const kelvora::MaterialBlock& b = block ? *block : part()->materialBlock();
    if (isTiltOptionChecked()) {
        // Puts the low X side of the block at D: with D = 50 and minX = -20 the translation is 70,
        // and -20 + 70 is 50 again. The early return leaves m_editX untouched, and
        // onTiltOptionChanged relies on that to find the earlier X.
        m_edit5thX->setValue(m_editD->value() - b.minX());
        return;
    }
    double cutterX = 0.0, cutterY = 0.0;
    part()->operationsMinXY(cutterX, cutterY);
    switch (m_groupX.checkedId()) {
    case NoTranslation: m_editX->setValue(0.0); break;
    case BlockPositive: m_editX->setValue(-b.minX()); break;
    // Takes whichever reaches lower, block or cutter. With the block at -20 and the cutter at -23
    // the translation is 23, so neither ends up below 0.
    case Cutter: m_editX->setValue(-std::min(b.minX(), cutterX)); break;
    case Centre: m_editX->setValue(-b.centerX()); break;
    case BlockNegative: m_editX->setValue(-b.maxX()); break;
    // Custom ends here and keeps the number in the field.
    default: break;
    }
}

// With a rotation axis Y is 0 whatever button is checked. The method itself is left alone and
// counts again once the axis is off. Otherwise this follows the X rules, except that the negative
// side has id 5.
void DlgPartTranslate::updateTranslationY()
{
    if (isRotationAxisChecked()) {
        m_editY->setValue(0.0);
        return;
    }
    const kelvora::MaterialBlock* block = editedMaterialBlock();
    const kelvora::MaterialBlock& b = block ? *block : part()->materialBlock();
    double cutterX = 0.0, cutterY = 0.0;
    part()->operationsMinXY(cutterX, cutterY);
    switch (m_groupY.checkedId()) {
    case NoTranslation: m_editY->setValue(0.0); break;
    case BlockPositive: m_editY->setValue(-b.minY()); break;
    case Cutter: m_editY->setValue(-std::min(b.minY(), cutterY)); break;
    case Centre: m_editY->setValue(-b.centerY()); break;
    case kYNegative: m_editY->setValue(-b.maxY()); break;
    default: break;
    }
}

void DlgPartTranslate::updateTranslationZ()
{
    const bool rotary = isRotationAxisChecked();
    // With a rotation axis only top, none and custom remain available. Both ids looked up here
    // must exist in the group, as button() returns null for an unknown id and the result is used
    // unchecked.
    for (int id : {int(Centre), int(ZBottom)})
        static_cast<RadioButton*>(m_groupZ.buttonGroup()->button(id))->setEnabled(!rotary);
    const kelvora::MaterialBlock* block = editedMaterialBlock();
    const kelvora::MaterialBlock& b = block ? *block : part()->materialBlock();
    switch (m_groupZ.checkedId()) {
    case NoTranslation: m_editZ->setValue(0.0); break;
    // For a block from -5 to 20 in Z, top gives -20, bottom 5 and centre -7.5.
    case ZTop: m_editZ->setValue(-b.maxZ()); break;
    case ZBottom: m_editZ->setValue(-b.minZ()); break;
    case Centre: m_editZ->setValue(-b.centerZ()); break;
    default: break;
    }
}

void DlgPartTranslate::onRadioChangeX()
{
    // Left alone under the tilt option, so that the method chosen before it can be restored when
    // the option goes off.
    if (!isTiltOptionChecked())
        m_rememberedX = m_groupX.checkedId();
    updateTranslationX();
}

void DlgPartTranslate::onRadioChangeY()
{
    updateTranslationY();
}
void DlgPartTranslate::onRadioChangeZ()
{
    updateTranslationZ();
}
void DlgPartTranslate::onEditD()
{
    updateTranslationX();
}

// Y falls to 0 or returns to its method's value. Z is set to none when the axis comes on, before
// updateTranslationZ runs, so that the update already writes 0 for it. Switching the axis off
// leaves the Z method as it is.
void DlgPartTranslate::onRotationAxisChanged()
{
    enableYChoices();
    updateTranslationY();
    if (isRotationAxisChecked())
        m_groupZ.setCheckedId(NoTranslation);
    updateTranslationZ();
}

void DlgPartTranslate::onTiltOptionChanged()
{
    if (!isTiltOptionChecked()) {
        // Goes back to the method used before the tilt option. A remembered 5 has no button and
        // becomes custom, as it does on loading.
        m_groupX.setCheckedId(m_rememberedX == TiltDistance ? CustomTranslation : m_rememberedX);
        return;
    }
    // A distance of 0 counts as not yet set and gets a start value; any other distance is kept.
    // With minX = -20 and a shown X of 70, D becomes 50, from which updateTranslationX gets 70
    // again.
    if (m_editD->value() == 0.0) {
        const kelvora::MaterialBlock* block = editedMaterialBlock();
        const kelvora::MaterialBlock& b = block ? *block : part()->materialBlock();
        // the resulting translation keeps the X shown before
        m_editD->setValue(b.minX() + m_editX->value());
    }
}

// Recalculates before reading, which is why this getter changes the fields. distance may be null
// if the caller does not need it; without the tilt option it is returned as 0, so storing then
// also writes a distance of 0.
void DlgPartTranslate::editedTranslation(double& x, double& y, double& z, double* distance)
{
    updateTranslations();
    const bool tilt = isTiltOptionChecked();
    x = tilt ? m_edit5thX->value() : m_editX->value();
    y = m_editY->value();
    z = m_editZ->value();
    if (distance)
        *distance = tilt ? m_editD->value() : 0.0;
}

// Gives the ids of the checked buttons as they are. For X this leaves out the tilt option, so code
// that needs the method to store has to ask translationMethodX.
void DlgPartTranslate::checkedMethods(int& x, int& y, int& z) const
{
    x = m_groupX.checkedId();
    y = m_groupY.checkedId();
    z = m_groupZ.checkedId();
}

// The tilt option overrides the X button, whichever one is checked.
int DlgPartTranslate::translationMethodX() const
{
    return isTiltOptionChecked() ? TiltDistance : m_groupX.checkedId();
}
