// The part dialog over real fixtures: the placement carries a custom block and custom areas,
// a refused rotation stores nothing, the bitmap's DPI, the simulation presets, the zero point,
// Cancel, the tab sets, and pages that show their texts whole at the fonts in use.

#include "part_dialog_fixture.h"

#include "dialogs/part/dlg_bitmap_settings_xy_page.h"
#include "dialogs/part/dlg_bitmap_settings_z_page.h"
#include "dialogs/part/dlg_part_general.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_part_simulation_page.h"
#include "dialogs/part/dlg_part_transform.h"
#include "dialogs/part/dlg_part_translate.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/stacked_widget.h"
#include "ui/toolkit/txt.h"

#include "model/part/bitmap_settings.h"
#include "model/operation/operation_area.h"
#include "model/part/part_geometry_settings.h"
#include "support/screenshot_checks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

void expectBox(const Box3D& actual, const Box3D& expected, double tol)
{
    EXPECT_NEAR(actual.minX, expected.minX, tol);
    EXPECT_NEAR(actual.minY, expected.minY, tol);
    EXPECT_NEAR(actual.minZ, expected.minZ, tol);
    EXPECT_NEAR(actual.maxX, expected.maxX, tol);
    EXPECT_NEAR(actual.maxY, expected.maxY, tol);
    EXPECT_NEAR(actual.maxZ, expected.maxZ, tol);
}

// The box's custom block over exactly the STL box, and a custom area inside it.
void makeCustom(Part& part)
{
    // The block, and the area below, are fetched as copies, changed and handed back; changing the
    // copy alone would leave the part as it was.
    MaterialBlock block = part.materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, 0, 100, 50, 20), 0, 0);
    part.setMaterialBlock(block, false);
    // The cast checks nothing, so this helper is only for parts whose first operation is an
    // Operation.
    auto* operation = static_cast<Operation*>(part.operation(0));
    OperationArea area = operation->area();
    area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(10, 5, 0, 40, 20, 20), 0, 0, 0, 0);
    operation->setArea(area);
}

// The room a widget's text needs: a label or a check or radio button its size hint (a wrapped
// label the height for its width), a group box at least its minimum size hint, which holds the
// title. Empty for widgets without text.
QSize textNeeds(const QWidget& widget, QString& text)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        text = label->text();
        // heightForWidth works from the label's present width, so the answer means something only
        // once the page has been laid out.
        if (label->wordWrap())
            return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        // Check boxes and radio buttons both derive from QAbstractButton, which is where text()
        // lives, so one cast serves both.
        text = static_cast<const QAbstractButton&>(widget).text();
        return widget.sizeHint();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        text = box->title();
        // Height 0 leaves only the width to be tested, since any widget is at least 0 high.
        return {box->minimumSizeHint().width(), 0};
    }
    // The text is left untouched here, so the caller must pass in an empty string and skip the
    // widget when it is still empty; the size returned is invalid (-1 x -1).
    return {};
}

// Titles come from left to right, so comparing the list checks the order of the tabs as well as
// their names.
std::vector<QString> tabTitles(DlgPart& dialog)
{
    std::vector<QString> out;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        out.push_back(dialog.tabs()->tabText(i));
    return out;
}

TEST_F(PartDialogFixture, CustomBlockAndAreasFollowAGeometryRotationOfZ90)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    makeCustom(*part);
    DlgPart dialog(part, false, nullptr);
    dialog.show();
    // The page is made current first, so that the edit is on screen when the typing goes to it.
    dialog.tabs()->setCurrentWidget(dialog.transformPage());
    typeInto(dialog.transformPage()->rotationEdit(2), "90");
    ASSERT_TRUE(pressOk(dialog));
    // about Z from +X toward +Y: (x, y) becomes (-y, x)
    const Box3D rotated = Box3D::fromValues(-50, 0, 0, 0, 100, 20);
    // The corner (100, 50) lands on (-50, 100), so the block spans x -50 to 0 and y 0 to 100. Z
    // does not change in a turn about Z.
    expectBox(part->materialBlock().box(), rotated, kBoxTol);
    expectBox(part->geometrySettings().geometryBox(), rotated, kBoxTol);
    // The area x 10 to 40, y 5 to 20 turns the same way: -y gives x -20 to -5, and x gives y 10 to
    // 40.
    expectBox(static_cast<Operation*>(part->operation(0))->area().box(), Box3D::fromValues(-20, 10, 0, -5, 40, 20),
              kBoxTol);
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(PartDialogFixture, RefusedRotationShowsItsReasonAndStoresNothing)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    makeCustom(*part);
    // A snapshot of the whole project catches a stray change anywhere in it, not just in the block
    // or the areas.
    const std::string before = saved(*project);
    DlgPart dialog(part, false, nullptr);
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.transformPage());
    typeInto(dialog.transformPage()->rotationEdit(2), "45");
    messages.answer(QMessageBox::Ok);
    // The changes are applied directly rather than through OK, so the refusal can be read from the
    // return value.
    EXPECT_FALSE(dialog.applyChanges(true));
    ASSERT_EQ(messageTexts().size(), 1u);
    // The part has both a custom block and a custom area, and either would refuse 45 degrees; the
    // block's reason, code 9, is the one shown.
    EXPECT_EQ(messageTexts()[0], ::Txt::getPartError(9));
    EXPECT_EQ(saved(*project), before);
}

TEST_F(PartDialogFixture, BitmapCustomSizeShowsItsDpi)
{
    // DPI = pixels along the diagonal per inch of the diagonal: hypot(1000, 500) over
    // hypot(x, y) / 25.4, rounded; exact when the pixel counts at that DPI are whole.
    const struct Case {
        const char* name;
        double x, y;
        bool keepAspect;
        int dpi; // -1: no single DPI, shown as "-"
        bool approximate;
    } cases[] = {
        {"100 x 50 is exactly 254 DPI", 100.0, 50.0, true, 254, false},
        {"101 x 50.5 is about 251 DPI", 101.0, 50.5, false, 251, true},
        {"110 x 50 breaks the aspect ratio", 110.0, 50.0, false, -1, false},
    };
    auto project = bitmapProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgPart dialog(project->part(0), false, nullptr);
        DlgBitmapSettingsXYPage* page = dialog.bitmapXYPage();
        ASSERT_NE(page, nullptr);
        // Button 3 is the custom size, the method whose edits are filled in below.
        page->methodGroup().setCheckedId(3);
        page->keepAspectCheck()->setValue(c.keepAspect);
        page->customXEdit()->setValue(c.x);
        page->customYEdit()->setValue(c.y);
        // The edit handler is called by hand once both sizes are in, so the DPI is worked out from
        // the final pair.
        page->onEditYCustom();
        EXPECT_EQ(page->dpiEdit()->isReplaced(), c.dpi < 0);
        if (c.dpi > 0) {
            EXPECT_EQ(page->dpiEdit()->value(), c.dpi);
        }
        // This dialog is never shown, so isVisible would be false for every widget; isHidden still
        // tells whether the page hid the label itself.
        EXPECT_EQ(!page->approximateLabel()->isHidden(), c.approximate);
    }
}

TEST_F(PartDialogFixture, CustomSimulationResolutionFollowsTheRotationAxis)
{
    ASSERT_TRUE(context->loadDriverFiles({dataPath("dialogs/part/data/rotary.mch")}).empty());
    auto* rotary = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Rotary Router", true));
    // The cast gives null both when the library has no such machine and when it is not a milling
    // machine.
    ASSERT_NE(rotary, nullptr);
    ASSERT_TRUE(rotary->getHasRotationAxis());
    auto project = geometryProject(rotary);
    DlgPart dialog(project->part(0), false, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.generalPage()->rotationAxisCheck()->isEnabled());
    DlgPartSimulationPage* simulation = dialog.simulationPage();
    dialog.tabs()->setCurrentWidget(simulation);
    // Unchecking the group switches from the preset resolution to the edit that is typed into
    // next.
    simulation->resolutionGroup().setChecked(false);
    typeInto(simulation->resolutionEdit(), "3000");
    // the ladders: 3000 in table 0 is 1400 in the rotary table, and 1400 goes back as 3050
    const struct {
        bool axis;
        int steps;
    } steps[] = {{true, 1400}, {false, 3050}};
    messages.answer(QMessageBox::Ok); // the announcement of what the rotation axis changes
    // One queued answer covers both passes, because only turning the axis on brings up a message.
    for (const auto& s : steps) {
        dialog.generalPage()->rotationAxisCheck()->setValue(s.axis);
        dialog.generalPage()->onCheckRotationAxis();
        EXPECT_EQ(simulation->resolutionEdit()->value(), s.steps) << s.axis;
    }
    ASSERT_TRUE(pressOk(dialog));
    // The axis ends up off, yet the stored value is 3050 and not the 3000 typed: going through the
    // rotary table and back does not return to the starting number.
    EXPECT_EQ(project->part(0)->simulationResolution(), 3050);
}

// Restore Defaults takes a checked rotation axis off as a click would, so the pages that follow
// the axis follow it too: the simulation then offers the default resolution of a part without
// the axis, not the rotary one, and OK stores the part without the axis.
TEST_F(PartDialogFixture, RestoreDefaultsTakesTheRotationAxisOffForThePagesThatFollowIt)
{
    ASSERT_TRUE(context->loadDriverFiles({dataPath("dialogs/part/data/rotary.mch")}).empty());
    auto* rotary = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Rotary Router", true));
    ASSERT_NE(rotary, nullptr);
    auto project = geometryProject(rotary);
    double flatDefault = 0.0;
    {
        // A first dialog finds out the default without the axis, so no number is fixed in the
        // test. It is rejected and destroyed before the second dialog opens on the same part,
        // which therefore starts from unchanged data.
        DlgPart plain(project->part(0), false, nullptr);
        ASSERT_FALSE(plain.generalPage()->rotationAxisCheck()->isChecked());
        messages.answer(QMessageBox::Ok); // the operations stay as they are
        plain.onRestoreDefaults();
        flatDefault = plain.simulationPage()->resolutionEdit()->value();
        plain.reject();
    }
    DlgPart dialog(project->part(0), false, nullptr);
    dialog.show();
    DlgPartGeneral* general = dialog.generalPage();
    DlgPartSimulationPage* simulation = dialog.simulationPage();
    messages.answer(QMessageBox::Ok); // the announcement of what the rotation axis changes
    general->rotationAxisCheck()->setValue(true);
    general->onCheckRotationAxis();
    simulation->setDefaults();
    // If both defaults were equal, the comparison after Restore Defaults would hold even with the
    // page still on the rotary value.
    ASSERT_NE(simulation->resolutionEdit()->value(), flatDefault) << "the rotary default is another";

    // Counting from here leaves out the messages that were raised while setting up.
    const std::size_t asked = messages.requests.size();
    messages.answer(QMessageBox::Ok);
    dialog.onRestoreDefaults();
    EXPECT_FALSE(general->rotationAxisCheck()->isChecked());
    EXPECT_EQ(simulation->resolutionEdit()->value(), flatDefault);
    // Only the note that the operations stay: taking the axis off asks nothing.
    ASSERT_EQ(messages.requests.size(), asked + 1);
    EXPECT_TRUE(messages.requests.back().text.startsWith("Note that the operations will not be changed."))
        << messages.requests.back().text.toStdString();
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_FALSE(project->part(0)->useRotationAxis());
}

TEST_F(PartDialogFixture, CentreOfBlockStoresTheNegatedCentres)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    DlgPart dialog(part, false, nullptr);
    dialog.show();
    DlgPartTranslate* translate = dialog.translatePage();
    dialog.tabs()->setCurrentWidget(translate);
    // Button 3 is the centre of the block on each axis. The buttons are clicked, not just checked,
    // so whatever the page does on a click happens too.
    for (RadioGroup* group : {&translate->groupX(), &translate->groupY(), &translate->groupZ()})
        group->buttonGroup()->button(3)->click();
    ASSERT_TRUE(pressOk(dialog));
    // the block of the whole geometry is the STL box, centred at (50, 25, 10)
    EXPECT_EQ(part->translationMethodX(), 3);
    EXPECT_EQ(part->translationMethodY(), 3);
    EXPECT_EQ(part->translationMethodZ(), 3);
    // The stored translation brings the centre to zero: x 0 to 100 has its centre at 50, which is
    // stored as -50.
    EXPECT_NEAR(part->translationCustomX(), -50.0, kBoxTol);
    EXPECT_NEAR(part->translationCustomY(), -25.0, kBoxTol);
    EXPECT_NEAR(part->translationCustomZ(), -10.0, kBoxTol);
}

TEST_F(PartDialogFixture, TiltDistanceMethodWithoutTiltOptionOpensAsCustomX)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    part->setTranslation(5, 1, 1, 30.0, 0.0, 0.0, 12.5);
    // Read back from the part rather than assumed to be 30, so the test holds whatever
    // setTranslation makes of its arguments.
    const double storedX = part->translationCustomX();
    DlgPart dialog(part, false, nullptr);
    dialog.show();
    // Method 5 was stored, but the page opens on 4, the custom value, with the stored X in its
    // edit.
    EXPECT_EQ(dialog.translatePage()->groupX().checkedId(), 4);
    EXPECT_NEAR(dialog.translatePage()->editX()->value(), storedX, 1e-9);
    // The user takes the shown X over as it stands.
    dialog.tabs()->setCurrentWidget(dialog.translatePage());
    // Typing the same text again counts as an edit without changing the number, so OK stores
    // method 4 with the X the part already had.
    typeInto(dialog.translatePage()->editX(), dialog.translatePage()->editX()->text());
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(part->translationMethodX(), 4);
    EXPECT_NEAR(part->translationCustomX(), storedX, 1e-9);
}

TEST_F(PartDialogFixture, CancelAfterChangesLeavesTheSavedProjectUnchanged)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    const std::string before = saved(*project);
    {
        DlgPart dialog(part, false, nullptr);
        DlgPartGeneral* general = dialog.generalPage();
        // The copy goes into the part itself straight away, as the count of 2 below shows, so
        // Cancel has to take it out again and not merely drop the pages' values.
        general->appendOperationFrom(part->operation(0));
        dialog.transformPage()->rotationEdit(0)->setValue(90.0);
        dialog.transformPage()->mirrorCheck(1)->setValue(true);
        dialog.translatePage()->groupZ().setCheckedId(3);
        dialog.simulationPage()->resolutionGroup().setChecked(false);
        dialog.simulationPage()->resolutionEdit()->setValue(777);
        // The check must accept the quarter turn, so that Cancel is tried after the transform was
        // let through, not after a refusal.
        ASSERT_TRUE(dialog.transformPage()->checkValues(true, true));
        ASSERT_EQ(part->numberOfOperations(), 2);
        dialog.reject();
    }
    EXPECT_EQ(part->numberOfOperations(), 1);
    EXPECT_EQ(saved(*project), before);
}

TEST_F(PartDialogFixture, RemovingAChainedOperationLeavesNoDanglingPredecessor)
{
    auto project = geometryProject();
    project->addNewPart(ball);
    Part* first = project->part(0);
    Part* second = project->part(1);
    // The second part needs another operation, because the last one of a part cannot be removed.
    second->addGeometryOperation(ball);
    OperationBase* head = first->operation(0);
    OperationBase* removed = second->operation(0);
    // The chain runs from the first part into the second, so the dialog on the second part must
    // also clear a link held by a part it does not show.
    ASSERT_TRUE(head->setChainedOperation(removed));
    DlgPart dialog(second, false, nullptr);
    dialog.generalPage()->operationList()->setCurrentRow(0);
    messages.answer(QMessageBox::Yes);
    dialog.generalPage()->onButtonRemoveOperation();
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(second->numberOfOperations(), 1);
    // Only head is examined after OK; removed may point to a deleted operation by then and must
    // not be used.
    EXPECT_EQ(head->chainedOperation(), nullptr);
}

// With the vector Transform tab untouched the vector data stay where the part placed them; a
// block made from all CAD data must not lose them on OK.
TEST_F(PartDialogFixture, OkInAVectorProjectKeepsTheBlockOfTheVectorData)
{
    KvProject project(false, machine);
    project.setFilePath(folder + "/vector.kvj");
    project.addVectorData(makeVectorData(), false);
    project.addNewPart(ball);
    Part* part = project.part(0);
    part->updateBoundings(true);
    const Box3D before = part->materialBlock().box();
    // the two rectangles span x 0 to 80 and y 0 to 20
    ASSERT_NEAR(before.minX, 0.0, kBoxTol);
    ASSERT_NEAR(before.maxX, 80.0, kBoxTol);
    ASSERT_NEAR(before.maxY, 20.0, kBoxTol);
    DlgPart dialog(part, false, nullptr);
    // Applying the method makes the page work its block out afresh, so the page is checked before
    // OK and the part after it.
    dialog.segmentPage()->applyMethod(false);
    expectBox(dialog.segmentPage()->materialBlock().box(), before, kBoxTol);
    ASSERT_TRUE(pressOk(dialog));
    expectBox(part->materialBlock().box(), before, kBoxTol);
}

TEST_F(PartDialogFixture, EachDataKindShowsItsTabSet)
{
    const struct {
        const char* name;
        bool bitmap;
        std::vector<QString> tabs;
    } cases[] = {
        {"geometry", false, {"General", "Transform", "Material", "Support", "Ambient", "Zero-point", "Simulation"}},
        {"bitmap", true, {"General", "XY Transform", "Z Settings", "Material", "Ambient", "Zero-point", "Simulation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The remembered set is shared by all part dialogs, so a choice left by an earlier one
        // could change the tabs expected here.
        DlgPart::setRememberedTabSet(DlgPart::NoSet);
        auto project = c.bitmap ? bitmapProject() : geometryProject();
        DlgPart dialog(project->part(0), false, nullptr);
        EXPECT_EQ(tabTitles(dialog), c.tabs);
        EXPECT_EQ(dialog.tabSetButtons(), nullptr); // one data kind: no selector row
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral("Part Parameters - '%1'").arg(QString::fromStdString(project->part(0)->name())));
    }
}

TEST_F(PartDialogFixture, ProjectedReliefSaysItsValuesAreRelativeToTheGeometry)
{
    auto project = bitmapProject();
    DlgPart dialog(project->part(0), false, nullptr);
    DlgBitmapSettingsZPage* page = dialog.bitmapZPage();
    const struct {
        bool projected;
        const char* text;
    } cases[] = {{false, "Values relative to top of Material block"}, {true, "Values relative to 3D Part geometry"}};
    for (const auto& c : cases) {
        page->projectionCheck()->setValue(c.projected);
        // The label stays in view in both cases and only its text changes; updateControls is
        // called by hand after the check box is set.
        page->updateControls();
        EXPECT_EQ(page->relativeLabel()->text(), QString::fromLatin1(c.text));
        EXPECT_FALSE(page->relativeLabel()->isHidden());
    }
}

TEST_F(PartDialogFixture, ScreenshotsOfEveryPage)
{
    const struct {
        bool bitmap;
        const char* prefix;
    } projects[] = {{false, "part_geometry_"}, {true, "part_bitmap_"}};
    for (const auto& p : projects) {
        DlgPart::setRememberedTabSet(DlgPart::NoSet);
        auto project = p.bitmap ? bitmapProject() : geometryProject();
        DlgPart dialog(project->part(0), false, nullptr);
        for (int i = 0; i < dialog.tabs()->count(); ++i) {
            dialog.tabs()->setCurrentIndex(i);
            // The names are lower case with underscores for spaces: "XY Transform" of the bitmap
            // part becomes part_bitmap_xy_transform.
            const std::string name = p.prefix + dialog.tabs()->tabText(i).toLower().replace(' ', '_').toStdString();
            EXPECT_TRUE(showsItsContent(dialog, screenshot(dialog, name), {dialog.tabs()->tabText(i)})) << name;
        }
        dialog.hide();
    }
}

TEST_F(PartDialogFixture, EveryPageShowsItsTextsWhole)
{
    const struct {
        bool bitmap;
        const char* name;
    } projects[] = {{false, "geometry"}, {true, "bitmap"}};
    for (const auto& p : projects) {
        SCOPED_TRACE(p.name);
        DlgPart::setRememberedTabSet(DlgPart::NoSet);
        auto project = p.bitmap ? bitmapProject() : geometryProject();
        DlgPart dialog(project->part(0), false, nullptr);
        dialog.show();
        for (int i = 0; i < dialog.tabs()->count(); ++i) {
            dialog.tabs()->setCurrentIndex(i);
            // Changing the page leaves layout events pending; sizes read before they are handled
            // could be those of the previous layout.
            QApplication::processEvents();
            QWidget* page = dialog.tabs()->widget(i);
            SCOPED_TRACE(dialog.tabs()->tabText(i).toStdString());
            EXPECT_GE(page->width(), 520);
            EXPECT_GE(page->height(), 250);
            // the dialog grows with its page
            EXPECT_TRUE(dialog.tabs()->rect().contains(QRect(page->mapTo(dialog.tabs(), QPoint(0, 0)), page->size())));
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                // Widgets that the page hides in its current state may have no proper size, so
                // they are left out.
                if (!widget->isVisibleTo(page))
                    continue;
                QString text;
                const QSize needs = textNeeds(*widget, text);
                if (text.isEmpty())
                    continue;
                const QRect onPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
                // Being large enough is not sufficient: a widget can have its full size and still
                // be cut off at the page's edge.
                EXPECT_TRUE(widget->width() >= needs.width() && widget->height() >= needs.height()
                            && page->rect().contains(onPage))
                    << widget->metaObject()->className() << " \"" << text.toStdString() << "\" at " << onPage.x() << ","
                    << onPage.y() << " is " << widget->width() << " x " << widget->height() << ", needs "
                    << needs.width() << " x " << needs.height() << " in a page of " << page->width() << " x "
                    << page->height();
            }
        }
        dialog.hide();
    }
}

} // namespace
} // namespace kelvora::test
