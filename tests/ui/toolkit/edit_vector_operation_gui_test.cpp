// The vector operation edit logic: the curve selection with its layer combo and which methods a
// project offers, the tab and dog-bone settings with their checks, and the graphical editors of
// the operation's own tabs and dog-bones reached through their hooks.

#include "ui/toolkit/edit_vector_operation_gui.h"

#include "control_fixtures.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Three squares: two on the layer "Walls", one on "Holes".
std::unique_ptr<VectorData> layeredData()
{
    // Builds 20 mm squares starting at x = 0, 30 and 60, so they lie 10 mm apart and do not touch.
    // "Walls" occurs twice, which lets a test see that a layer is listed once.
    auto data = std::make_unique<VectorData>();
    const std::pair<double, const char*> squares[] = {{0, "Walls"}, {30, "Holes"}, {60, "Walls"}};
    for (const auto& [x0, layer] : squares) {
        Polyline* curve = data->addCurve();
        // The last point repeats the first, and the curve is also marked closed below.
        for (const auto& [x, y] : {std::pair{x0, 0.0}, {x0 + 20, 0.0}, {x0 + 20, 20.0}, {x0, 20.0}, {x0, 0.0}})
            data->addPointToCurve(curve, x, y);
        curve->setClosed(true);
        curve->setLayerName(layer);
    }
    data->setFilePath("layers.dxf");
    // Runs after every curve has its layer name, so the layer list covers all of them.
    data->updateLayers();
    return data;
}

// The selection controls of one kind, as a page lays them out.
struct SelectionForm {
    // Declared first so that it is destroyed last: the buttons and the combo are its children and
    // detach themselves before it goes.
    QWidget form;
    QButtonGroup buttons;
    RadioGroup group;
    RadioButton none{"None", &form};
    RadioButton all{"All curves", &form};
    RadioButton layer{"Layer", &form};
    RadioButton custom{"Selected curves", &form};
    RadioButton first{"As first operation", &form};
    ComboBox combo{&form};
    QPushButton select{"Select", &form};

    // The kind picks which selection of the operation the controls show; the tests here use 0 for
    // profiling, 2 for V-carving and 3 for drilling.
    void setup(EditVectorOperationGui& gui, int kind)
    {
        gui.setupCurveSelection(kind, &group, &buttons, &none, &all, &layer, &custom, &first, &combo, &select);
        gui.connectSignals();
    }
    QStringList comboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }
};

class VectorSelection : public ::testing::Test {
protected:
    // The project is built from drivers.machine, so drivers must stay declared before project. The
    // flag false makes an ordinary project; true makes the default project used further down.
    VectorSelection() : project(false, drivers.machine)
    {
        part = project.part(project.addNewPart(drivers.flat));
        operation = part->addVectorOperation(drivers.flat);
    }
    test::ModelDrivers drivers;
    KvProject project;
    Part* part = nullptr;
    VectorOperation* operation = nullptr;
};

TEST_F(VectorSelection, ALayerNameChoosesTheLayerMethodAndOtherMethodsClearIt)
{
    // The data goes in before the controls are set up, so that the setup finds layers to fill the
    // combo with.
    project.addVectorData(layeredData(), false);
    EditVectorOperationGui gui(operation);
    SelectionForm f;
    f.form.show();
    f.setup(gui, 0);
    EXPECT_EQ(f.comboTexts(), QStringList({"", "Holes", "Walls"})); // sorted, each once
    EXPECT_EQ(f.combo.labelText(), "Layer");
    // The ids are the selection method numbers, not the order in which the buttons are passed. A
    // button with the wrong id would select another method in the operation.
    EXPECT_EQ(f.buttons.id(&f.none), 0);
    EXPECT_EQ(f.buttons.id(&f.custom), 1);
    EXPECT_EQ(f.buttons.id(&f.all), 2);
    EXPECT_EQ(f.buttons.id(&f.first), 3);
    EXPECT_EQ(f.buttons.id(&f.layer), 4);
    EXPECT_TRUE(f.layer.isEnabled());
    EXPECT_TRUE(f.custom.isEnabled());

    f.group.setCheckedId(2);
    EXPECT_FALSE(f.combo.isRequired());
    QSignalSpy layerChanged(&gui, &EditVectorOperationGui::selectionLayerChanged);
    // Index 2 is "Walls", as index 0 is the empty entry. Picking a name moves the group from
    // method 2 to method 4 by itself and reports one change; from then on a name is required.
    f.combo.setCurrentIndex(2);
    EXPECT_EQ(f.group.checkedId(), 4);
    EXPECT_EQ(layerChanged.count(), 1);
    EXPECT_TRUE(f.combo.isRequired());
    EXPECT_TRUE(f.combo.validate(false));

    // Leaving the layer method resets the combo to its empty entry, so no stale name stays behind,
    // and lifts the requirement.
    test::clickButton(&f.all);
    EXPECT_EQ(f.group.checkedId(), 2);
    EXPECT_EQ(f.combo.currentIndex(), 0);
    EXPECT_FALSE(f.combo.isRequired());

    // The layer method without a name is refused with the fixed message.
    test::ScriptedMessageRunner runner;
    // The answer is queued before the step that asks, so the message box does not wait for a user.
    runner.answer(QMessageBox::Ok);
    test::clickButton(&f.layer);
    EXPECT_TRUE(f.combo.isRequired());
    // Passing true lets validate show its message, while false above checks silently. Clicking the
    // layer button alone leaves the combo empty, hence the refusal.
    EXPECT_FALSE(f.combo.validate(true));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "No Layer selected");
}

TEST_F(VectorSelection, MethodsTheProjectCannotServeAreDisabled)
{
    struct Case {
        const char* name;
        bool vectorData;
        int kind;
        bool layer, custom;
    };
    const Case cases[] = {
        {"profiling with vector data", true, 0, true, true},    {"V-carving with vector data", true, 2, true, true},
        {"profiling without any data", false, 0, false, false}, {"V-carving without any data", false, 2, false, false},
        {"drilling without any data", false, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A project of its own for each row keeps vector data added in one row out of the next.
        KvProject p(false, drivers.machine);
        Part* pt = p.part(p.addNewPart(drivers.flat));
        VectorOperation* op = pt->addVectorOperation(drivers.flat);
        if (c.vectorData)
            p.addVectorData(layeredData(), false);
        EditVectorOperationGui gui(op);
        SelectionForm f;
        f.setup(gui, c.kind);
        EXPECT_EQ(f.layer.isEnabled(), c.layer);
        EXPECT_EQ(f.custom.isEnabled(), c.custom);
        // The Select button goes with the picked curves method. All and None need no data and stay
        // available in every row.
        EXPECT_EQ(f.select.isEnabled(), c.custom);
        EXPECT_TRUE(f.all.isEnabled());
        EXPECT_TRUE(f.none.isEnabled());
    }
}

TEST_F(VectorSelection, TheDefaultProjectOffersNeitherLayersNorPickedCurves)
{
    KvProject defaults(true, drivers.machine);
    Part* templatePart = defaults.part(defaults.addNewPart(drivers.flat));
    ASSERT_TRUE(templatePart->ownsDefaultOperations());
    VectorOperation* a = templatePart->addVectorOperation(drivers.flat);
    VectorOperation* b = templatePart->addVectorOperation(drivers.flat);
    ASSERT_NE(a, b);
    // The test does not assume which of the two operations became the default one; it asks the
    // part and takes the other as the ordinary operation.
    auto* defaultOperation = dynamic_cast<VectorOperation*>(templatePart->defaultOperation(OperationBase::kVector));
    ASSERT_TRUE(defaultOperation == a || defaultOperation == b);
    VectorOperation* other = defaultOperation == a ? b : a;

    struct Case {
        const char* name;
        VectorOperation* operation;
        int defaultMethod; // the default operation's profiling selection
        bool first;
    };
    // "As first operation" needs another operation to copy from, so the default operation cannot
    // offer it for itself. It is also off when the default operation selects nothing (method 0).
    const Case cases[] = {
        {"the default operation itself", defaultOperation, 2, false},
        {"another operation, default selects all", other, 2, true},
        {"another operation, default selects none", other, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the gui is built, because the state of the "first" button depends on it. The
        // assert after it makes sure the method was really taken over.
        defaultOperation->setSelectionOfKind(0, c.defaultMethod, {}, "");
        ASSERT_EQ(defaultOperation->selectMethod(0), c.defaultMethod);
        EditVectorOperationGui gui(c.operation);
        SelectionForm f;
        f.setup(gui, 0);
        EXPECT_FALSE(f.layer.isEnabled());
        EXPECT_FALSE(f.custom.isEnabled());
        EXPECT_FALSE(f.select.isEnabled());
        EXPECT_EQ(f.first.isEnabled(), c.first);
    }
}

// The tab controls of a page.
struct TabForm {
    // One tab measure that can be given as a percentage or as a fixed size, each with its own
    // radio button, edit and unit. Length, height and distance share this layout.
    struct Size {
        QButtonGroup buttons;
        RadioGroup group;
        RadioButton percentRadio;
        LabelForCheckControl percentLabel{"%"};
        LineEditInt percentEdit;
        Label percentUnit{"%"};
        RadioButton fixedRadio;
        LineEditDouble fixedEdit;
        Label fixedUnit{"mm"};
        TabSizeControls controls()
        {
            // The pointers are filled in by position. Several share a type, so a swapped pair
            // would still compile and connect the wrong control.
            return {&group,       &buttons,    &percentRadio, &percentLabel, &percentEdit,
                    &percentUnit, &fixedRadio, &fixedEdit,    &fixedUnit};
        }
    };
    Size length, height, distance;
    CheckBox useMinimum, useMaximum, includeX, includeY;
    LineEditInt minimum, maximum;

    // Returns pointers into this form, so the form must live as long as the gui uses them. The
    // tests declare it before the gui for that reason.
    TabControls controls()
    {
        TabControls c;
        c.length = length.controls();
        c.height = height.controls();
        c.distance = distance.controls();
        c.useMinimumCheck = &useMinimum;
        c.minimumEdit = &minimum;
        c.useMaximumCheck = &useMaximum;
        c.maximumEdit = &maximum;
        c.includeXExtremesCheck = &includeX;
        c.includeYExtremesCheck = &includeY;
        return c;
    }
};

// Method 0 stores the number as a percentage and method 1 as a fixed size; the field of the other
// method keeps its default. For example, tabs(1, 5, 1, 11) means 5 mm tabs that are 11 mm apart.
ProfilingTabSettings tabs(int lengthMethod, double length, int distanceMethod, double distance)
{
    ProfilingTabSettings s;
    s.lengthMethod = lengthMethod;
    (lengthMethod == 0 ? s.lengthPercent : s.lengthFixed) = length;
    s.distanceMethod = distanceMethod;
    (distanceMethod == 0 ? s.distancePercent : s.distanceFixed) = distance;
    return s;
}

TEST_F(VectorSelection, TabSettingsRoundTripAndEnableTheirEdits)
{
    TabForm f;
    EditVectorOperationGui gui(operation);
    gui.setupTabControls(f.controls());
    EXPECT_TRUE(f.includeX.isHidden());
    EXPECT_TRUE(f.includeY.isHidden());

    // The numbers differ from field to field, so a value that is loaded into or read from the
    // wrong edit breaks the comparison below.
    ProfilingTabSettings s;
    s.heightMethod = 1;
    s.heightPercent = 40;
    s.heightFixed = 1.5;
    s.lengthMethod = 0;
    s.lengthPercent = 150;
    s.lengthFixed = 4.25;
    s.distanceMethod = 1;
    s.distancePercent = 900;
    s.distanceFixed = 80;
    s.useMinimumCount = true;
    s.useMaximumCount = false;
    s.minimumCount = 2;
    s.maximumCount = 7;
    s.includeXExtremes = true;
    gui.loadTabSettings(s);
    // Length uses method 0, so its percentage is editable; height uses method 1, so its fixed size
    // is. The count edits follow their check boxes.
    EXPECT_TRUE(f.length.percentEdit.isEnabled());
    EXPECT_FALSE(f.length.fixedEdit.isEnabled());
    EXPECT_FALSE(f.height.percentEdit.isEnabled());
    EXPECT_TRUE(f.height.fixedEdit.isEnabled());
    EXPECT_TRUE(f.minimum.isEnabled());
    EXPECT_FALSE(f.maximum.isEnabled());

    ProfilingTabSettings read;
    // Values behind disabled edits must survive too, such as the fixed length 4.25 while the
    // percentage is in use, and so must the X extremes flag whose box is hidden.
    gui.readTabSettings(read);
    EXPECT_EQ(read, s);

    // Ranges: the height is a share of the material, at most all of it.
    struct Range {
        LineEditNumBase* edit;
        const char* text;
        bool valid;
    };
    // Each limit is tried on both sides where it matters: 100 % height passes and 101 fails. A
    // minimum count of 0 is fine, but a maximum of 0 would allow no tabs and is refused.
    const Range ranges[] = {
        {&f.height.percentEdit, "100", true},
        {&f.height.percentEdit, "101", false},
        {&f.length.percentEdit, "0", false},
        {&f.length.percentEdit, "5000", true},
        {&f.length.fixedEdit, "0", false},
        {&f.length.fixedEdit, "0.01", true},
        {&f.minimum, "0", true},
        {&f.maximum, "0", false},
    };
    // Brings the fixed length, the height percentage and the maximum count into use before their
    // ranges are tried.
    f.length.fixedRadio.setChecked(true);
    f.height.percentRadio.setChecked(true);
    f.useMaximum.setChecked(true);
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.text);
        r.edit->setText(r.text);
        EXPECT_EQ(r.edit->validate(false), r.valid);
    }
}

TEST_F(VectorSelection, TabSpacingAndCountsAreChecked)
{
    // The distances in the table are worked out for this diameter, so the test stops here if the
    // fixture's cutter changes.
    const double d = drivers.flat->getFluteDiameter();
    ASSERT_DOUBLE_EQ(d, 3.0);
    struct Case {
        const char* name;
        ProfilingTabSettings settings;
        bool useMinimum, useMaximum;
        int minimum, maximum;
        const char* refusal; // the start of the message, or null
    };
    const char* spacing = "The space in between the tabs should be at least the size of a tab";
    const char* counts = "The 'Minimum number' can not be larger than the 'Maximum number'.";
    // Spacing: distance >= 2 x length and >= length + 2 x the cutter's 3 mm.
    const Case cases[] = {
        {"200 % apart 300 %", tabs(0, 200, 0, 300), false, false, 0, 0, spacing},
        {"200 % apart 400 %", tabs(0, 200, 0, 400), false, false, 0, 0, nullptr},
        {"5 mm apart 11 mm", tabs(1, 5, 1, 11), false, false, 0, 0, nullptr},
        {"5 mm apart 10.9 mm", tabs(1, 5, 1, 10.9), false, false, 0, 0, spacing},
        {"6 mm apart 11.9 mm", tabs(1, 6, 1, 11.9), false, false, 0, 0, spacing},
        {"at least 5, at most 3", tabs(0, 200, 0, 2000), true, true, 5, 3, counts},
        {"at least 5, no most", tabs(0, 200, 0, 2000), true, false, 5, 3, nullptr},
        {"at least 3, at most 3", tabs(0, 200, 0, 2000), true, true, 3, 3, nullptr},
    };
    // For 5 mm tabs the limits are 10 and 5 + 6 = 11, so 11 passes and 10.9 fails. For 6 mm tabs
    // both limits are 12, so 11.9 fails. In percent, 300 is below 2 x 200 while 400 just meets it.
    // A maximum of 3 counts only when its check box is on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabForm f;
        EditVectorOperationGui gui(operation);
        gui.setupTabControls(f.controls());
        ProfilingTabSettings s = c.settings;
        s.useMinimumCount = c.useMinimum;
        s.useMaximumCount = c.useMaximum;
        s.minimumCount = c.minimum;
        s.maximumCount = c.maximum;
        gui.loadTabSettings(s);
        test::ScriptedMessageRunner runner;
        if (c.refusal)
            runner.answer(QMessageBox::Ok);
        // The check runs twice with the same verdict expected: silently without a parent, then
        // with a parent, where a refusal shows exactly one message.
        EXPECT_EQ(gui.checkTabSettings(nullptr, drivers.flat), c.refusal == nullptr);
        EXPECT_TRUE(runner.requests.empty()); // no parent, no message
        QWidget parent;
        EXPECT_EQ(gui.checkTabSettings(&parent, drivers.flat), c.refusal == nullptr);
        ASSERT_EQ(runner.requests.size(), c.refusal ? 1u : 0u);
        if (c.refusal) {
            // Just the start is compared because the message may go on after it; the full text is
            // printed when the comparison fails.
            EXPECT_TRUE(runner.requests[0].text.startsWith(c.refusal)) << runner.requests[0].text.toStdString();
        }
    }
}

// The dog-bone controls of a page.
struct DogBoneForm {
    QWidget form;
    QButtonGroup typeButtons, slotButtons;
    RadioGroup typeGroup, slotGroup;
    RadioButton tBone{&form}, yBone{&form}, hBone{&form};
    RadioButton ignore{&form}, material{&form}, custom{&form};
    QGroupBox slotBox{"Slot size", &form};
    LineEditDouble slotSize{&form};
    Label slotUnit{"mm", &form};
    LineEditInt tolerance{&form};
    QLabel toleranceLabel{"Tolerance", &form};
    Label toleranceUnit{"%", &form};
    LineEditDouble minAngle{&form}, maxAngle{&form};

    DogBoneControls controls()
    {
        // Filled in by position like the tab controls, so the order here must match the fields of
        // DogBoneControls.
        return {&typeGroup,   &typeButtons, &tBone,          &yBone,         &hBone,    &slotGroup,
                &slotButtons, &ignore,      &material,       &custom,        &slotBox,  &slotSize,
                &slotUnit,    &tolerance,   &toleranceLabel, &toleranceUnit, &minAngle, &maxAngle};
    }
};

// The angles are passed in degrees. Slot method 0 ignores the slot size, 1 takes the material's
// height and 2 uses the given size.
DogboneSettings dogBones(int type, int slotMethod, double slotSize, int tolerance, double minAngle, double maxAngle)
{
    DogboneSettings s;
    s.setBoneType(type);
    s.setSlotSize(slotMethod, slotSize, tolerance);
    s.setSlotAngles(minAngle, maxAngle);
    return s;
}

TEST_F(VectorSelection, DogBoneSettingsShowTheSlotSizeOfTheirMethod)
{
    // This is a copy, so the changes below reach the part only through setMaterialBlock. The
    // height becomes 0 - (-12.25) = 12.25.
    MaterialBlock block = part->materialBlock();
    block.makeCustom();
    block.setMinZ(-12.25);
    block.setMaxZ(0.0);
    part->setMaterialBlock(block, false);
    const double blockHeight = part->materialBlock().heightZ();
    ASSERT_DOUBLE_EQ(blockHeight, 12.25);
    struct Case {
        int slotMethod;
        QString shown;
        bool toleranceEnabled;
        bool slotSizeEnabled;
    };
    // Every row loads the slot size 4.5, but it is shown for the custom method alone: ignoring
    // shows a dash, and the material method shows the block's height. The tolerance matters as
    // soon as a size is compared, so it is enabled for methods 1 and 2.
    const Case cases[] = {
        {0, "-", false, false},
        {1, "12.25", true, false},
        {2, "4.5", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slotMethod);
        DogBoneForm f;
        EditVectorOperationGui gui(operation);
        gui.setupDogBoneControls(f.controls());
        EXPECT_EQ(f.slotSize.labelText(), "Slot size");
        EXPECT_EQ(f.tolerance.labelText(), "Tolerance");
        EXPECT_EQ(f.minAngle.labelText(), "Slot angle minimum");
        const DogboneSettings s = dogBones(2, c.slotMethod, 4.5, 12, 60, 120);
        gui.loadDogBoneSettings(s);
        EXPECT_EQ(f.typeGroup.checkedId(), 2);
        EXPECT_EQ(f.slotGroup.checkedId(), c.slotMethod);
        EXPECT_EQ(f.slotSize.text(), c.shown);
        EXPECT_EQ(f.tolerance.isEnabled(), c.toleranceEnabled);
        EXPECT_EQ(f.toleranceLabel.isEnabled(), c.toleranceEnabled);
        EXPECT_EQ(f.slotSize.isEnabled(), c.slotSizeEnabled);
        DogboneSettings read;
        gui.readDogBoneSettings(read);
        EXPECT_EQ(read.boneType, 2);
        EXPECT_EQ(read.slotSizeMethod, c.slotMethod);
        EXPECT_EQ(read.slotSizeTolerance, 12);
        EXPECT_DOUBLE_EQ(read.slotMinAngle, 60);
        // The settings keep the angle in radians as well, and reading the controls must fill that
        // in: 120 degrees is about 2.094.
        EXPECT_DOUBLE_EQ(read.slotMaxAngleRad, 120 * 3.14159265358979323846 / 180);
        // The full comparison is limited to the custom method, because in the other two the edit
        // does not show the loaded 4.5.
        if (c.slotMethod == 2) {
            EXPECT_EQ(read, s);
        }
    }

    // The tolerance follows the slot method as the user changes it.
    DogBoneForm f;
    f.form.show();
    EditVectorOperationGui gui(operation);
    // connectSignals is not called here, so the setup of the dog-bone controls must itself connect
    // the slot buttons for the clicks below to have an effect.
    gui.setupDogBoneControls(f.controls());
    gui.loadDogBoneSettings(dogBones(0, 0, 0, 5, 90, 90));
    EXPECT_FALSE(f.tolerance.isEnabled());
    test::clickButton(&f.material);
    EXPECT_TRUE(f.tolerance.isEnabled());
    EXPECT_FALSE(f.slotSize.isEnabled());
    test::clickButton(&f.custom);
    EXPECT_TRUE(f.tolerance.isEnabled());
    EXPECT_TRUE(f.slotSize.isEnabled());
    test::clickButton(&f.ignore);
    EXPECT_FALSE(f.tolerance.isEnabled());
}

TEST_F(VectorSelection, DogBoneSlotSizeAndAnglesAreChecked)
{
    // The custom rows are built around this diameter: d - 0.01 is refused and d itself is
    // accepted, so the limit includes equality.
    const double d = drivers.flat->getFluteDiameter();
    MaterialBlock block = part->materialBlock();
    block.makeCustom();
    block.setMinZ(-2.5); // thinner than the 3 mm cutter
    block.setMaxZ(0.0);
    part->setMaterialBlock(block, false);
    ASSERT_DOUBLE_EQ(part->materialBlock().heightZ(), 2.5);
    const char* slot = "The slot size cannot be smaller than the cutter diameter.";
    const char* angles = "The 'Minimum angle' can not be larger than the 'Maximum angle'.";
    struct Case {
        const char* name;
        VectorOperation* operation;
        DogboneSettings settings;
        const char* refusal;
    };
    // In the material row the stored 9 would be large enough, but the 2.5 mm block is what counts.
    // The angle rows ignore the slot size, which keeps the size check from refusing first. Equal
    // angles are allowed; 100 to 80 is not.
    const Case cases[] = {
        {"custom slot below the cutter", operation, dogBones(1, 2, d - 0.01, 5, 90, 90), slot},
        {"custom slot of the cutter", operation, dogBones(1, 2, d, 5, 90, 90), nullptr},
        {"ignored slot", operation, dogBones(1, 0, 0, 5, 90, 90), nullptr},
        {"material slot thinner than the cutter", operation, dogBones(1, 1, 9, 5, 90, 90), slot},
        {"no operation, no cutter to compare", nullptr, dogBones(1, 2, 0.5, 5, 90, 90), nullptr},
        {"angles crossed", operation, dogBones(1, 0, 0, 5, 100, 80), angles},
        {"angles equal", operation, dogBones(1, 0, 0, 5, 100, 100), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DogBoneForm f;
        EditVectorOperationGui gui(c.operation);
        gui.setupDogBoneControls(f.controls());
        gui.loadDogBoneSettings(c.settings);
        test::ScriptedMessageRunner runner;
        if (c.refusal)
            runner.answer(QMessageBox::Ok);
        // As with the tabs, the verdict must be the same without a parent, where no message may
        // appear, and with one.
        EXPECT_EQ(gui.checkDogBoneSettings(nullptr), c.refusal == nullptr);
        EXPECT_TRUE(runner.requests.empty());
        EXPECT_EQ(gui.checkDogBoneSettings(&f.form), c.refusal == nullptr);
        ASSERT_EQ(runner.requests.size(), c.refusal ? 1u : 0u);
        if (c.refusal) {
            EXPECT_EQ(runner.requests[0].text, c.refusal);
        }
    }
}

// Stands in for the graphical tab and dog-bone editors: records the calls, may change the
// operation, answers.
struct FakeCurveEditor {
    // The answer to give: true for OK, false for Cancel.
    bool accept = true;
    std::function<void(VectorOperation&)> edit;
    int calls = 0;
    QWidget* parent = nullptr;
    bool run(QWidget* p, VectorOperation& operation)
    {
        ++calls;
        parent = p;
        // The change is made before the answer is returned, so a row with Cancel can still leave a
        // modified operation behind.
        if (edit)
            edit(operation);
        return accept;
    }
    EditVectorOperationGui::CurveSupportEditor editor()
    {
        // The lambda captures this object, so the fake must outlive the editor it hands out; the
        // calls are counted in the same object the test inspects.
        return [this](QWidget* p, VectorOperation& operation) { return run(p, operation); };
    }
};

TEST_F(VectorSelection, CustomTabsReportWhetherTheEditorChangedThem)
{
    struct Case {
        const char* name;
        int methodBefore;
        bool accept;
        bool changeShape;
        bool result;
    };
    // The result is true when the editor was accepted and something differs from before: either
    // the method was switched to custom or the settings changed. Cancel gives false even if the
    // settings did change.
    const Case cases[] = {
        {"already custom, OK without changes", 2, true, false, false},
        {"already custom, OK with a new tab shape", 2, true, true, true},
        {"switched to custom, OK", 0, true, false, true},
        {"switched to custom, Cancel", 0, false, false, false},
        {"already custom, Cancel after a change", 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operation is shared by all rows, so its method and settings are put back first; they
        // are also the state against which a change is judged.
        operation->setProfilingTabsMethod(c.methodBefore, nullptr);
        operation->setTabSettings(ProfilingTabSettings(), false);
        FakeCurveEditor editor;
        editor.accept = c.accept;
        if (c.changeShape)
            editor.edit = [](VectorOperation& op) { op.setTabSettings(tabs(1, 7, 1, 40), false); };
        QWidget parent;
        EXPECT_EQ(EditVectorOperationGui::editCustomTabs(&parent, operation, {}, editor.editor()), c.result);
        EXPECT_EQ(editor.calls, 1);
        EXPECT_EQ(editor.parent, &parent);
        // The method is custom afterwards in every row, Cancel included, so a false result does
        // not mean that the operation is as it was.
        EXPECT_EQ(operation->profilingTabsMethod(), 2);
    }
    // Without an editor nothing is edited.
    operation->setProfilingTabsMethod(2, nullptr);
    // The method is already custom here and the call still returns false, since no editor could
    // run.
    EXPECT_FALSE(EditVectorOperationGui::editCustomTabs(nullptr, operation, {}, {}));
}

TEST_F(VectorSelection, CustomDogBonesReportWhetherTheEditorChangedThem)
{
    struct Case {
        const char* name;
        int methodBefore;
        bool accept;
        bool changeSettings;
        bool result;
    };
    const Case cases[] = {
        {"already custom, OK without changes", 2, true, false, false},
        {"already custom, OK with new settings", 2, true, true, true},
        {"switched to custom, OK", 0, true, false, true},
        {"switched to custom, Cancel", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the shared operation as in the tabs test, so that default settings are the
        // baseline for each row.
        operation->setProfilingDogbonesMethod(c.methodBefore, nullptr);
        operation->setDogboneSettings(DogboneSettings(), false);
        FakeCurveEditor editor;
        editor.accept = c.accept;
        if (c.changeSettings)
            editor.edit = [](VectorOperation& op) { op.setDogboneSettings(dogBones(0, 2, 9, 5, 80, 100), false); };
        // The parent may be null here; the editor is called all the same.
        EXPECT_EQ(EditVectorOperationGui::editCustomDogBones(nullptr, operation, {}, editor.editor()), c.result);
        EXPECT_EQ(editor.calls, 1);
        EXPECT_EQ(operation->profilingDogbonesMethod(), 2);
    }
    // Only vector operations have dog-bones.
    OperationBase* geometry = part->addOperation(OperationBase::kGeometry, drivers.ball);
    FakeCurveEditor editor;
    // A geometry operation is turned away before the editor is reached, which the call count of 0
    // confirms.
    EXPECT_FALSE(EditVectorOperationGui::editCustomDogBones(nullptr, geometry, {}, editor.editor()));
    EXPECT_EQ(editor.calls, 0);
}

} // namespace
} // namespace kelvora
