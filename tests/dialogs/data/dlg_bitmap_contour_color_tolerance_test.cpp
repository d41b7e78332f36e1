// The bitmap contour colour dialog: which grey each swatch shows by the part's Z depths, the
// first-use values, Generate storing both keys the contour generator reads, Cancel storing
// nothing, and the tolerance limited to 0..100.

#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "data_dialog_fixture.h"

#include "foundation/settings/user_settings.h"
#include "geometry/bitmap_data.h"
#include "model/operation/area_contour_generator.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"
#include "support/tolerances.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

using kelvora::test::kExactNumberTol;

// Gives each test a part in a project that holds a two-pixel bitmap. The stored keys are cleared
// before and after, so neither an earlier run nor the order of the tests decides what a dialog
// shows at first use.
class ContourColourTest : public ::testing::Test {
protected:
    // A 2 x 1 bitmap of the greys 64 and 192.
    ContourColourTest()
    {
        clearStored();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        // The greys differ from each other and from pure black and white, so a swatch that showed
        // 0 or 255 instead of the bitmap's own colours would fail.
        QImage image(2, 1, QImage::Format_Grayscale8);
        image.setPixelColor(0, 0, QColor(64, 64, 64));
        image.setPixelColor(1, 0, QColor(192, 192, 192));
        // PNG is lossless, so the greys come back from the file as exactly 64 and 192, which the
        // swatch checks rely on.
        const std::string path = test::makeTempDir("contour_colour") + "/greys.png";
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        BitmapDataLoad load(path);
        test::FakeProgress progress;
        std::unique_ptr<BitmapData> bitmap;
        EXPECT_EQ(load.load(progress, &bitmap), LoadResult::Loaded);
        project->setBitmapData(std::move(bitmap));
    }
    ~ContourColourTest() override { clearStored(); }
    // Removes the keys instead of writing zeros, because the first-use values must come from the
    // dialog's own fallback.
    static void clearStored()
    {
        UserSettings settings(QStringLiteral("Settings"));
        settings.remove("BitmapContourColorTolerancePerc");
        settings.remove("BitmapContourColorSelection");
    }

    // Declared before the project, so the drivers are destroyed after the project that was created
    // with them.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
};

TEST_F(ContourColourTest, SwatchesFollowWhichColourLiesHigher)
{
    struct Case {
        const char* name;
        double white, black; // Z depths
        int highest, lowest; // grey of each swatch
    };
    const Case cases[] = {
        {"white above black", 0.0, -5.0, 192, 64},
        {"black above white", -5.0, 0.0, 64, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The depths are set before the dialog is built. With white at 0 and black at -5 the grey
        // 192 lies higher; swapping the depths must swap both swatches.
        part->bitmapSettings().setZDepths(c.white, c.black);
        DlgBitmapContourColorTolerance dialog(part);
        EXPECT_EQ(dialog.highestSwatch()->color(), QColor(c.highest, c.highest, c.highest));
        EXPECT_EQ(dialog.lowestSwatch()->color(), QColor(c.lowest, c.lowest, c.lowest));
    }
}

TEST_F(ContourColourTest, GenerateStoresWhatTheGeneratorReadsAndCancelStoresNothing)
{
    {
        DlgBitmapContourColorTolerance dialog(part);
        EXPECT_EQ(dialog.windowTitle(), "Bitmap Contour Generation");
        EXPECT_NEAR(dialog.toleranceSpin()->value(), 0.0, kExactNumberTol) << "first use";
        EXPECT_EQ(dialog.group()->checkedId(), 0) << "lowest-Z colour at first use";
        dialog.toleranceSpin()->setValue(150.0);
        EXPECT_NEAR(dialog.toleranceSpin()->value(), 100.0, kExactNumberTol) << "above 100 is not accepted";
        dialog.toleranceSpin()->setValue(12.345);
        EXPECT_NEAR(dialog.toleranceSpin()->value(), 12.35, kExactNumberTol) << "two decimals";
        // 1 differs from the first-use value 0, so the check of the stored selection cannot pass
        // on a fallback.
        dialog.group()->setCheckedId(1);
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgBitmapContourColorTolerance").empty());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Reads through the generator's own loader, so the test fails if the dialog writes under other
    // keys than the generator reads.
    ContourColourChoice stored = ContourColourChoice::fromUserSettings();
    EXPECT_EQ(stored.selection, 1);
    EXPECT_NEAR(stored.tolerancePercent, 12.35, kExactNumberTol);
    {
        DlgBitmapContourColorTolerance dialog(part);
        EXPECT_NEAR(dialog.toleranceSpin()->value(), 12.35, kExactNumberTol) << "the next opening starts there";
        EXPECT_EQ(dialog.group()->checkedId(), 1);
        // Both controls are moved away from the stored values before the reject, so a dialog that
        // stored on change or on closing would leave 3.0 and 0 behind.
        dialog.toleranceSpin()->setValue(3.0);
        dialog.group()->setCheckedId(0);
        dialog.reject();
    }
    stored = ContourColourChoice::fromUserSettings();
    EXPECT_EQ(stored.selection, 1);
    EXPECT_NEAR(stored.tolerancePercent, 12.35, kExactNumberTol);
}

} // namespace
} // namespace kelvora
