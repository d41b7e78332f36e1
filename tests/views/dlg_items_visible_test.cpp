// The visible-items dialog of the set-graphically views on a part's scene: what it reads, what
// OK writes back, and the options that depend on a main box.

#include "views/edit/dlg_items_visible_for_set_graphically.h"

#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_data.h"
#include "ui/toolkit/check_box.h"
#include "view_fixture.h"

#include <QGroupBox>

namespace kelvora::test {
namespace {

using Dlg = DlgItemsVisibleForSetGraphically;

// A toolpath preview stand-in: only its visible flag counts.
class Preview final : public Drawing {
public:
    ~Preview() override = default;
};

class DlgItemsVisibleTest : public ViewFixture {};

TEST_F(DlgItemsVisibleTest, WithoutAPreviewTheOperationGroupIsHiddenAndItsOptionsKept)
{
    Drawing_ViewScene& s = scene();
    s.setShowToolpathArrows(true);
    s.setShowToolpathRapid(false);
    s.vectorData().setVisible(false);
    Dlg dialog(&s, nullptr);
    EXPECT_TRUE(dialog.operationGroup()->isHidden());
    EXPECT_EQ(dialog.height(), 337);
    EXPECT_FALSE(dialog.check(Dlg::Vectors)->isChecked());
    dialog.check(Dlg::Vectors)->setChecked(true);
    dialog.check(Dlg::PartSegment)->setChecked(false);
    dialog.accept();
    EXPECT_TRUE(s.vectorData().isVisible());
    EXPECT_FALSE(s.partSegment().isVisible());
    EXPECT_TRUE(s.showToolpathArrows());
    EXPECT_FALSE(s.showToolpathRapid());
}

TEST_F(DlgItemsVisibleTest, CancelLeavesTheSceneAndThePreview)
{
    Drawing_ViewScene& s = scene();
    Preview preview;
    preview.setVisible(false);
    const bool segment = s.partSegment().isVisible();
    Dlg dialog(&s, nullptr, &preview);
    EXPECT_FALSE(dialog.operationGroup()->isHidden());
    EXPECT_EQ(dialog.height(), 461);
    dialog.check(Dlg::OperToolpath)->setChecked(true);
    dialog.check(Dlg::PartSegment)->setChecked(!segment);
    dialog.reject();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(segment, s.partSegment().isVisible());

    Dlg again(&s, nullptr, &preview);
    again.check(Dlg::OperToolpath)->setChecked(true);
    again.accept();
    EXPECT_TRUE(preview.isVisible());
}

// A dependent option follows its main box's enabled state but keeps its own check state, and
// that state is what OK stores.
TEST_F(DlgItemsVisibleTest, DependentOptionsKeepTheirCheckStateWhileDisabled)
{
    Drawing_ViewScene& s = scene();
    Drawing_GeometryCollection& geometry = s.geometryCollectionDrawing();
    geometry.setShowWireframe(true);
    geometry.setRemoveHiddenLines(true);
    Dlg dialog(&s, nullptr);
    CheckBox* wireframe = dialog.check(Dlg::GeoWireframe);
    CheckBox* hidden = dialog.check(Dlg::GeoRemoveHidden);
    EXPECT_TRUE(hidden->isEnabled());
    wireframe->click();
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_TRUE(hidden->isChecked());
    dialog.accept();
    EXPECT_FALSE(geometry.showWireframe());
    EXPECT_TRUE(geometry.removeHiddenLines());
}

} // namespace
} // namespace kelvora::test
