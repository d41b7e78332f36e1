// The Roughing page: when the "Use" box is fixed and what its caption then says, and the
// messages of its layer height checks with what each lets the user do (leave the tab, apply).

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_roughing_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

class RoughingPageTest : public OperationDialogFixture {};

TEST_F(RoughingPageTest, UseLayersIsFixedOnTheFirstGeometryOperationOnly)
{
    struct Case {
        const char* name;
        Operation* op;
        bool fixed;
        bool checked;
        QString caption;
    } cases[] = {
        {"first geometry operation", a1, true, true,
         QStringLiteral("Use (cannot be switched off for the first Geometry Operation of a Part)")},
        {"second geometry operation", a2, false, false, QStringLiteral("Use")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.op->setUseRoughingLayers(false);
        DlgOperation dialog(c.op, false, nullptr);
        dialog.show();
        DlgOperationRoughingPage& page = *dialog.roughingPage();
        EXPECT_EQ(page.checkUseLayers->isFixed(), c.fixed);
        EXPECT_EQ(page.checkUseLayers->isChecked(), c.checked);
        EXPECT_EQ(page.labelUseLayers->text(), c.caption);
        // A click cannot clear a fixed box.
        page.checkUseLayers->click();
        EXPECT_EQ(page.checkUseLayers->isChecked(), c.fixed ? true : !c.checked);
        dialog.close();
    }
}

TEST_F(RoughingPageTest, LayerHeightChecksShowTheirMessageAndLetTheUserLeaveOnlyWhereTheyMay)
{
    // Ball 6: a 3 mm ball; its maximum layer depth is the cutting length less the ball.
    struct Case {
        const char* name;
        double cuttingLength;
        bool custom;
        double height;
        bool validLeaving; // validate, then checkValues, as the tab change runs them
        bool validApplying;
        std::vector<QString> leavingMessages; // how each message starts
        std::vector<QString> applyingMessages;
    };
    const QString range = QStringLiteral("The Roughing layer height");
    const QString aboveMaximum =
        QStringLiteral("The Roughing layer height should be equal to or smaller than the maximum layering height of "
                       "the cutter and may not be zero.\nPlease read the Help for more information.");
    const QString noLayers = QStringLiteral(
        "Roughing layers are not possible with the selected cutter.\n\nPlease read the Help for more information.");
    // A ball whose cutting length ends within its ball is also unfit for the area's 12 mm depth.
    const QString unsuitable = QStringLiteral("The currently selected cutter is not suitable for roughing layers.");
    const Case cases[] = {
        {"custom within the maximum", 25.0, true, 10.0, true, true, {}, {}},
        {"custom above the maximum", 25.0, true, 30.0, true, false, {aboveMaximum}, {aboveMaximum}},
        {"custom zero", 25.0, true, 0.0, false, false, {range}, {range}},
        {"cutter maximum zero", 3.0, false, 0.0, true, false, {range, noLayers, unsuitable}, {range, noLayers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->setCuttingLength(c.cuttingLength);
        a2->setUseRoughingLayers(true);
        a2->setRoughingLayerMethod(0, 0.0);
        DlgOperation dialog(a2, false, nullptr);
        dialog.show();
        DlgOperationRoughingPage& page = *dialog.roughingPage();
        ASSERT_TRUE(page.checkUseLayers->isChecked());
        if (c.custom) {
            page.radioLayerHeightCustom->click();
            page.editLayerHeight->setValueText(QString::number(c.height), true);
        }
        EXPECT_DOUBLE_EQ(page.currentLayerHeight(), c.custom ? c.height : c.cuttingLength - 3.0);
        for (const bool leaving : {true, false}) {
            SCOPED_TRACE(leaving ? "leaving the tab" : "applying");
            messages.requests.clear();
            const std::vector<QString>& expected = leaving ? c.leavingMessages : c.applyingMessages;
            for (std::size_t i = 0; i < expected.size(); ++i)
                messages.answer(QMessageBox::Ok); // each a warning
            const bool ok = page.validate(true, leaving) && page.checkValues(true, leaving);
            EXPECT_EQ(ok, leaving ? c.validLeaving : c.validApplying);
            ASSERT_EQ(messages.requests.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_TRUE(messages.requests[i].text.startsWith(expected[i]))
                    << messages.requests[i].text.toStdString();
        }
        dialog.close();
    }
}

TEST_F(RoughingPageTest, MaximumMethodRefillsTheEditRoundedDownForTheCurrentCutter)
{
    ball->setCuttingLength(12.3456);
    a2->setUseRoughingLayers(true);
    a2->setRoughingLayerMethod(1, 2.0);
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationRoughingPage& page = *dialog.roughingPage();
    page.radioLayerHeightCutter->click();
    // 12.3456 - 3 shown to three decimals, never above the true maximum.
    EXPECT_EQ(page.editLayerHeight->text(), QStringLiteral("9.345"));
    EXPECT_DOUBLE_EQ(page.currentLayerHeight(), 12.3456 - 3.0);
    dialog.close();
}

} // namespace
} // namespace kelvora::test
