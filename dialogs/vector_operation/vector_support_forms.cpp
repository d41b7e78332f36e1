/*
 * Builds the dog-bone and support-tab controls and returns them as structs of pointers. The group
 * boxes become children of parent, but no layout of parent receives them, so the caller arranges
 * them; the radio and button groups belong to owner instead. No values are loaded and no signals
 * connected here. The tab form makes its length, height and distance blocks with one shared
 * lambda, so a change there reaches all three.
 */
#include "dialogs/vector_operation/vector_support_forms.h"

#include "dialogs/vector_operation/vector_page_widgets.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// The two forms use separate translation contexts, one per struct, so a caption must go through
// the struct of the form it appears in.
struct SupportFormsText {
    Q_DECLARE_TR_FUNCTIONS(DlgDefaultVectorDogBones)
};

struct TabText {
    Q_DECLARE_TR_FUNCTIONS(DlgDefaultVectorProfilingTabs)
};

// For radios that carry their own caption. The percentage radios of the tab form are made without
// it, because their text sits in a separate label.
RadioButton* radio(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new RadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

DogBoneForm buildDogBoneForm(QWidget* parent, QObject* owner)
{
    DogBoneForm form;
    // A reference into the form being returned, so filling c fills form.controls.
    DogBoneControls& c = form.controls;
    form.groupBoneType = new QGroupBox(SupportFormsText::tr("Bone type"), parent);
    form.groupBoneType->setObjectName(QStringLiteral("groupBoneType"));
    auto* types = new QGridLayout(form.groupBoneType);
    c.boneTypeGroup = new RadioGroup(owner);
    c.boneTypeButtons = new QButtonGroup(owner);
    c.boneTypeButtons->setObjectName(QStringLiteral("radioGroupBoneType"));
    // The arrays run in parallel: index 0 is T, 1 is Y and 2 is H in each, and the assignments
    // after the loop rely on that order. Another type would need an entry in every array, a higher
    // loop bound and a field of its own.
    const QString typeTexts[3] = {SupportFormsText::tr("T-bone"), SupportFormsText::tr("Y-bone"),
                                  SupportFormsText::tr("H-bone")};
    const char* typeNames[3] = {"radioBoneTypeT", "radioBoneTypeY", "radioBoneTypeH"};
    const char* pictures[3] = {"T", "Y", "H"};
    RadioButton* typeRadios[3] = {};
    for (int i = 0; i < 3; ++i) {
        typeRadios[i] = radio(form.groupBoneType, typeTexts[i], typeNames[i]);
        // The letter completes the resource path: for i = 1 it becomes :/gfx/oper/vecboneY.svg.
        auto* picture =
            pictureLabel(form.groupBoneType, "imgBoneType",
                         QStringLiteral(":/gfx/oper/vecbone%1.svg").arg(QLatin1String(pictures[i])), 36, 16);
        typeRadios[i]->addLabel(picture);
        types->addWidget(typeRadios[i], i, 0);
        types->addWidget(picture, i, 2);
    }
    c.tBoneRadio = typeRadios[0];
    c.yBoneRadio = typeRadios[1];
    c.hBoneRadio = typeRadios[2];

    // The box is stored twice, in form.groupSlotSize for whoever arranges the form and in
    // c.slotSizeGroupBox among the controls. Both must point to the same widget.
    auto* slotGroup = new QGroupBox(SupportFormsText::tr("Slot thickness"), parent);
    slotGroup->setObjectName(QStringLiteral("groupSlotSize"));
    form.groupSlotSize = slotGroup;
    auto* slot = new QGridLayout(slotGroup);
    c.slotSizeGroup = new RadioGroup(owner);
    c.slotSizeButtons = new QButtonGroup(owner);
    c.slotSizeButtons->setObjectName(QStringLiteral("radioGroupSlotSize"));
    c.ignoreRadio = radio(slotGroup, SupportFormsText::tr("Ignore / Smallest line segment"), "radioSlotSizeIgnore");
    c.materialRadio = radio(slotGroup, SupportFormsText::tr("Material thickness"), "radioSlotSizeMaterial");
    c.customRadio = radio(slotGroup, SupportFormsText::tr("Custom"), "radioSlotSizeCustom");
    c.slotSizeGroupBox = slotGroup;
    auto* slotEdit = new LineEditDoubleDistance(slotGroup);
    slotEdit->setObjectName(QStringLiteral("editSlotSize"));
    c.slotSizeEdit = slotEdit;
    auto* slotUnit = new LabelDistanceUnit(slotGroup);
    slotUnit->setObjectName(QStringLiteral("labelSlotSizeUnit"));
    c.slotSizeUnitLabel = slotUnit;
    c.toleranceLabel = new QLabel(SupportFormsText::tr("Tolerance"), slotGroup);
    c.toleranceLabel->setObjectName(QStringLiteral("labelSlotSizeTolerance"));
    // The tolerance is a whole-number percentage, so it gets an integer field and a plain % sign,
    // while the slot size above it is a distance with a unit label.
    c.toleranceEdit = new LineEditInt(slotGroup);
    c.toleranceEdit->setObjectName(QStringLiteral("editSlotSizeTolerance"));
    auto* percent = new QLabel(QStringLiteral("%"), slotGroup);
    percent->setObjectName(QStringLiteral("labelSlotSizeToleranceUnit"));
    c.toleranceUnitLabel = percent;
    // The two choices without an entry field span all three columns. The custom row splits into
    // radio, field and unit, and the tolerance row lines up beneath those columns.
    slot->addWidget(c.ignoreRadio, 0, 0, 1, 3);
    slot->addWidget(c.materialRadio, 1, 0, 1, 3);
    slot->addWidget(c.customRadio, 2, 0);
    slot->addWidget(slotEdit, 2, 1);
    slot->addWidget(slotUnit, 2, 2);
    slot->addWidget(c.toleranceLabel, 3, 0);
    slot->addWidget(c.toleranceEdit, 3, 1);
    slot->addWidget(percent, 3, 2);

    form.groupSlotAngles = new QGroupBox(SupportFormsText::tr("Slot angles"), parent);
    form.groupSlotAngles->setObjectName(QStringLiteral("groupSlotAngles"));
    auto* angles = new QGridLayout(form.groupSlotAngles);
    // Lays out one row of caption, field and degree unit, and returns only the field; the two
    // labels are not stored, since their parent group box owns them.
    const auto angle = [&](int row, const QString& text, const char* name) {
        angles->addWidget(new QLabel(text, form.groupSlotAngles), row, 0);
        auto* edit = new LineEditDouble(form.groupSlotAngles);
        edit->setObjectName(QLatin1String(name));
        angles->addWidget(edit, row, 1);
        angles->addWidget(new QLabel(SupportFormsText::tr("deg."), form.groupSlotAngles), row, 2);
        return edit;
    };
    c.minAngleEdit = angle(0, SupportFormsText::tr("Minimum"), "editSlotMinAngle");
    c.maxAngleEdit = angle(1, SupportFormsText::tr("Maximum"), "editSlotMaxAngle");
    return form;
}

TabForm buildTabForm(QWidget* parent, QObject* owner)
{
    TabForm form;
    TabControls& c = form.controls;
    // The controls are named for the size (Length) and what the percentage is of (Cutter).
    const auto sizeGroup = [&](QGroupBox* group, QGridLayout* grid, int row, TabSizeControls& size,
                               const QString& percentText, const char* sizeName, const char* percentOf) {
        // "Length" and "Cutter" give radioLengthCutterPerc, labelLengthCutterPerc and
        // editLengthCutterPerc. The fixed controls leave out the second part, as in
        // radioLengthFixed and editLengthFixed. Code that looks widgets up by object name depends
        // on these patterns.
        const QString prefix = QLatin1String(sizeName) + QLatin1String(percentOf);
        // Each call makes its own pair of groups, which keeps the percentage or fixed choice of
        // one block independent of the other blocks.
        size.group = new RadioGroup(owner);
        size.buttons = new QButtonGroup(owner);
        size.buttons->setObjectName(QStringLiteral("radioGroupTab%1").arg(QLatin1String(sizeName)));
        // Created without text: a radio button does not word-wrap its caption, so a separate label
        // carries it.
        size.percentRadio = new RadioButton(group);
        size.percentRadio->setObjectName(QStringLiteral("radio%1Perc").arg(prefix));
        size.percentLabel = new LabelForCheckControl(percentText, group);
        size.percentLabel->setObjectName(QStringLiteral("label%1Perc").arg(prefix));
        // Line breaks in the caption set its minimum height: "Percentage of\ncutter diameter" has
        // one, so two lines are reserved, or 30 pixels at a line spacing of 15. A translation
        // without a break reserves one line.
        size.percentLabel->setWordWrap(true);
        // A wrapped caption's minimum is a single line: a crowded panel would squeeze it to one.
        size.percentLabel->setMinimumHeight(size.percentLabel->fontMetrics().lineSpacing()
                                            * int(percentText.count(u'\n') + 1));
        size.percentEdit = new LineEditInt(group);
        size.percentEdit->setObjectName(QStringLiteral("edit%1Perc").arg(prefix));
        size.percentUnitLabel = new QLabel(QStringLiteral("%"), group);
        size.fixedRadio = new RadioButton(TabText::tr("Fixed"), group);
        size.fixedRadio->setObjectName(QStringLiteral("radio%1Fixed").arg(QLatin1String(sizeName)));
        auto* fixed = new LineEditDoubleDistance(group);
        fixed->setObjectName(QStringLiteral("edit%1Fixed").arg(QLatin1String(sizeName)));
        size.fixedEdit = fixed;
        size.fixedUnitLabel = new LabelDistanceUnit(group);
        grid->addWidget(size.percentRadio, row, 0);
        grid->addWidget(size.percentLabel, row, 1);
        grid->addWidget(size.percentEdit, row, 2);
        grid->addWidget(size.percentUnitLabel, row, 3);
        // Spans the radio and label columns of the row above, so both fields line up in column 2
        // and both units in column 3.
        grid->addWidget(size.fixedRadio, row + 1, 0, 1, 2);
        grid->addWidget(size.fixedEdit, row + 1, 2);
        grid->addWidget(size.fixedUnitLabel, row + 1, 3);
    };
    form.groupLength = new QGroupBox(TabText::tr("Tab length"), parent);
    form.groupLength->setObjectName(QStringLiteral("groupLength"));
    auto* length = new QGridLayout(form.groupLength);
    // The left margin is wider than the other three, and the height box repeats these values so
    // that the two boxes match.
    length->setContentsMargins(15, 9, 9, 9);
    // c.length is passed by reference, so the lambda fills the returned form directly.
    sizeGroup(form.groupLength, length, 0, c.length, TabText::tr("Percentage of\ncutter diameter"), "Length", "Cutter");
    form.groupHeight = new QGroupBox(TabText::tr("Tab height"), parent);
    form.groupHeight->setObjectName(QStringLiteral("groupHeight"));
    auto* height = new QGridLayout(form.groupHeight);
    height->setContentsMargins(15, 9, 9, 9);
    sizeGroup(form.groupHeight, height, 0, c.height, TabText::tr("Percentage of\nmaterial height"), "Height",
              "Material");

    form.groupAutoPositioning = new QGroupBox(TabText::tr("Auto generation"), parent);
    form.groupAutoPositioning->setObjectName(QStringLiteral("groupAutoPositioning"));
    auto* autoGrid = new QGridLayout(form.groupAutoPositioning);
    autoGrid->addWidget(new QLabel(TabText::tr("Positioning distance"), form.groupAutoPositioning), 0, 0, 1, 4);
    // The caption takes row 0 and a size block fills two rows, here 1 and 2. The next caption is
    // therefore at 3, the number limits at 4 and 5 and the extremes at 6 and 7; a row inserted
    // above shifts all of these by hand.
    sizeGroup(form.groupAutoPositioning, autoGrid, 1, c.distance, TabText::tr("Percentage of\ncutter diameter"),
              "Distance", "Cutter");
    autoGrid->addWidget(new QLabel(TabText::tr("Distance overrides"), form.groupAutoPositioning), 3, 0, 1, 4);
    // check and edit are references to the pointers in c, so the lambda sets those members itself.
    // Taken by value, the new widgets would exist but c would never learn of them.
    const auto number = [&](int row, const QString& text, const char* checkName, const char* editName, CheckBox*& check,
                            LineEditInt*& edit) {
        check = new CheckBox(form.groupAutoPositioning);
        check->setText(text);
        check->setObjectName(QLatin1String(checkName));
        edit = new LineEditInt(form.groupAutoPositioning);
        edit->setObjectName(QLatin1String(editName));
        autoGrid->addWidget(check, row, 0, 1, 2);
        autoGrid->addWidget(edit, row, 2);
    };
    // Each limit has its own check box, so a minimum can be used without a maximum and the other
    // way round.
    number(4, TabText::tr("Minimum number"), "checkAutoMinimumNr", "editAutoMinimumNr", c.useMinimumCheck,
           c.minimumEdit);
    number(5, TabText::tr("Maximum number"), "checkAutoMaximumNr", "editAutoMaximumNr", c.useMaximumCheck,
           c.maximumEdit);
    c.includeXExtremesCheck = new CheckBox(form.groupAutoPositioning);
    c.includeXExtremesCheck->setText(TabText::tr("Include both X-extremes"));
    c.includeXExtremesCheck->setObjectName(QStringLiteral("checkAutoIncXExtremes"));
    c.includeYExtremesCheck = new CheckBox(form.groupAutoPositioning);
    c.includeYExtremesCheck->setText(TabText::tr("Include both Y-extremes"));
    c.includeYExtremesCheck->setObjectName(QStringLiteral("checkAutoIncYExtremes"));
    // These options have no value to enter, so they span all four columns.
    autoGrid->addWidget(c.includeXExtremesCheck, 6, 0, 1, 4);
    autoGrid->addWidget(c.includeYExtremesCheck, 7, 0, 1, 4);
    return form;
}
