// The panning alignment: the translations of the sides and centres against the CAD zero point
// and a custom block, the preselection of a choice the current panning already satisfies,
// the references each mode may use, and OK without a complete choice.

#include "dialogs/data/dlg_translation_alignment.h"
#include "data_dialog_fixture.h"

#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "support/tolerances.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// Checks the pure calculation first, with a table of sides and references, and then the dialog
// that offers the same choices as three button groups for X, Y and the reference. In the first two
// groups the ids 0, 1 and 2 mean left or front, centre, and right or back, the same numbers the
// calculation takes. The dialog tests use the same data rectangle, so their expected translations
// can be read from the table.
TEST(AlignmentTranslation, SidesAndCentresAgainstTheReference)
{
    // The rectangle spans x 10..60 and y -5..15, so its centre is (35, 5). The different centres
    // and sizes reveal swapped axes.
    const Rect2D data = Rect2D::fromCorners(10, -5, 60, 15);
    // With this reference each side and the centre are 0, so the translation is the negated
    // coordinate of the data.
    const Box3D zero{};
    const Box3D block = Box3D::fromValues(0, 0, -10, 100, 50, 0);
    struct Case {
        const char* name;
        int x, y;
        Box3D reference;
        double tx, ty;
    };
    // The translation is the reference coordinate minus the data coordinate. Left and front give 0
    // - 10 = -10 and 0 - (-5) = 5, and right and back on the block give 100 - 60 = 40 and 50 - 15
    // = 35.
    const Case cases[] = {
        {"left, front on the CAD zero point", 0, 0, zero, -10, 5},
        {"centre, centre on the CAD zero point", 1, 1, zero, -35, -5},
        {"right, back on the CAD zero point", 2, 2, zero, -60, -15},
        {"right, back on a custom block", 2, 2, block, 100 - 60, 50 - 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point2D t = alignmentTranslation(c.x, c.y, c.reference, data);
        EXPECT_NEAR(t.x, c.tx, kExactLengthTol);
        EXPECT_NEAR(t.y, c.ty, kExactLengthTol);
    }
    // A centre within 1e-4 of 0 counts as 0.
    const Point2D centred = alignmentTranslation(1, 1, zero, Rect2D::fromCorners(-9.99995, -1, 10.00005, 1));
    // The centre in X is (-9.99995 + 10.00005) / 2 = 0.00005. Without the snap the result would be
    // about -0.00005, which the exact comparison rejects.
    EXPECT_EQ(centred.x, 0.0);
}

// Supplies the part, the data rectangle and the missing block that the dialogs are built with. The
// scripted runner answers message boxes and records their text, so a refused OK can be tested
// without a user.
class AlignmentDialogTest : public ::testing::Test {
protected:
    AlignmentDialogTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
    }
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    test::ScriptedMessageRunner messages;
    const Rect2D data = Rect2D::fromCorners(10, -5, 60, 15);
    // An empty box, unlike the all-zero Box3D{} passed beside it, which is a point at the origin.
    const Box3D noBlock = Box3D::emptyBox();
};

TEST_F(AlignmentDialogTest, PreselectsTheSatisfiedChoiceAndRefusesAnIncompleteOne)
{
    {
        // (-35, -5) is the translation for centre and centre on the CAD zero point, so the button
        // with id 1 must be checked in both side groups.
        DlgTranslationAlignment dialog(DlgTranslationAlignment::VectorMode, part, -35, -5, data, noBlock, Box3D{},
                                       Box3D{});
        EXPECT_EQ(dialog.windowTitle(), "Align Vector Data");
        EXPECT_EQ(dialog.buttonGroup(0)->checkedId(), 1);
        EXPECT_EQ(dialog.buttonGroup(1)->checkedId(), 1);
        EXPECT_EQ(dialog.buttonGroup(2)->checkedId(), DlgTranslationAlignment::CadZero);
        // In this mode vector data is what gets aligned, so it cannot also be the reference. The
        // custom block below is unavailable because the block passed in is empty.
        EXPECT_FALSE(dialog.buttonGroup(2)->button(DlgTranslationAlignment::VectorData)->isEnabled());
        EXPECT_FALSE(dialog.buttonGroup(2)->button(DlgTranslationAlignment::CustomBlock)->isEnabled());
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgTranslationAlignment").empty());
        dialog.buttonGroup(0)->button(2)->click();
        dialog.buttonGroup(1)->button(2)->click();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_NEAR(dialog.translation().x, -60, kExactLengthTol);
        EXPECT_NEAR(dialog.translation().y, -15, kExactLengthTol);
    }
    DlgTranslationAlignment dialog(DlgTranslationAlignment::BitmapMode, part, 3, 4, data, noBlock, Box3D{}, Box3D{});
    EXPECT_EQ(dialog.windowTitle(), "Align Bitmap Data");
    EXPECT_FALSE(dialog.buttonGroup(2)->button(DlgTranslationAlignment::BitmapData)->isEnabled());
    // QButtonGroup reports -1 when no button is checked. The X translations on offer are -10, -35
    // and -60, so 3 fits none of them.
    EXPECT_EQ(dialog.buttonGroup(0)->checkedId(), -1) << "nothing matches (3, 4)";
    // The dialog has to be shown, because the test later uses isVisible to tell that the refused
    // OK did not close it.
    dialog.show();
    // The answer is queued before accept(), since the message is raised during that call.
    messages.answer(QMessageBox::Ok);
    dialog.accept();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "You need to select an alignment first!");
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    // A refused OK leaves the translation that was passed in.
    EXPECT_NEAR(dialog.translation().x, 3, kExactLengthTol);
    dialog.reject();
}

// Each side button shows the side it aligns: three pictures in each group, each loaded and
// none the same as another.
TEST_F(AlignmentDialogTest, EachSideButtonShowsThePictureOfItsSide)
{
    DlgTranslationAlignment dialog(DlgTranslationAlignment::VectorMode, part, 0, 0, data, noBlock, Box3D{}, Box3D{});
    for (int group : {0, 1}) {
        SCOPED_TRACE(group == 0 ? "X" : "Y");
        const QWidget* box = dialog.buttonGroup(group)->button(0)->parentWidget();
        std::vector<QImage> pictures;
        // The search also finds labels without a picture, such as plain text, and these are
        // skipped. Pixmaps become images because QImage can be compared by content.
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                pictures.push_back(label->pixmap().toImage());
        ASSERT_EQ(pictures.size(), 3u);
        // Three comparisons cover each pair within the group. Pictures of the X group are not
        // compared with those of the Y group.
        EXPECT_NE(pictures[0], pictures[1]);
        EXPECT_NE(pictures[1], pictures[2]);
        EXPECT_NE(pictures[0], pictures[2]);
    }
}

} // namespace
} // namespace kelvora
