// The toolpath animation window in the running window under Xvfb: a 20 mm cube STL (made by
// view_dialog_data/make_fixtures.sh with openscad and admesh) with its parallel operation
// calculated. The animation command shows the window in animation mode; End shows the last
// movement plus the operation's part offsets with 2 decimals; Up six times reaches 64x and
// disables Up; hiding the window leaves the animation mode. Screenshots are kept as artefacts.

#include "gl_window_fixture.h"
#include "app/kv_main_window.h"
#include "app/unit/main_window_fixture.h"
#include "dialogs/view/dlg_animation.h"
#include "drawing/scene/drawing_view_scene.h"
#include "gl_test_meshes.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "model/operation/strategy_factory.h"
#include "support/test_env.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"
#include "ui/toolkit/sliders.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace kelvora {
namespace {

using test::settle;

using test::kCube;

QString twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}

class AnimationScenario : public test::CalculatedMeshWindowFixture {
protected:
    void SetUp() override
    {
        CalculatedMeshWindowFixture::SetUp();
        if (!HasFatalFailure())
            openCalculated(kCube);
    }

    DlgAnimation* dialog() { return window->findChild<DlgAnimation*>(); }
};

TEST_F(AnimationScenario, EndShowsTheLastMovementAndUpReaches64x)
{
    window->mainControl().onToggleAnimation();
    DlgAnimation* animation = dialog();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->isVisible());
    EXPECT_TRUE(window->isAnimationMode());
    EXPECT_TRUE(scene().isAnimationShown());
    EXPECT_TRUE(animation->button("buttonPlayPause")->isEnabled()) << "a calculated toolpath can be played";
    EXPECT_TRUE(animation->slider()->isEnabled());

    QTest::keyClick(animation, Qt::Key_End);
    settle(200);
    const auto& movements = operation->toolpathRoot()->movements().movements();
    ASSERT_FALSE(movements.empty());
    const toolpath::TCMovementBaseData& last = movements.back();
    double ox = 0, oy = 0, oz = 0, oa = 0;
    operation->getPartOffsets(ox, oy, oz, &oa);
    EXPECT_EQ(animation->captions(), (std::array<QString, 3>{"X", "Y", "Z"}));
    EXPECT_EQ(animation->values(), (std::array<QString, 3>{twoDecimals(last.x() + ox), twoDecimals(last.y() + oy),
                                                           twoDecimals(last.z() + oz)}));
    EXPECT_EQ(animation->operationName().toStdString(), operation->name());
    EXPECT_FALSE(animation->button("buttonNextMove")->isEnabled()) << "nothing follows the end";
    EXPECT_TRUE(animation->button("buttonPrevMove")->isEnabled());

    for (int i = 0; i < 6; ++i)
        QTest::keyClick(animation, Qt::Key_Up);
    EXPECT_EQ(animation->button("buttonSpeed")->text(), "64x");
    EXPECT_FALSE(animation->button("buttonSpeedInc")->isEnabled());

    const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
    QDir().mkpath(folder);
    EXPECT_TRUE(animation->grab().save(folder + "/animation_dialog_cube20.png"));

    animation->hide();
    settle(100);
    EXPECT_FALSE(window->isAnimationMode()) << "hiding the window leaves the animation mode";
    EXPECT_FALSE(scene().isAnimationShown());
}

} // namespace
} // namespace kelvora
