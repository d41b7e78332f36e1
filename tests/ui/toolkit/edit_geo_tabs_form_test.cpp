// The support-tab editor's form: what the dialog class that fills it relies on.

#include "ui/toolkit/edit_geo_tabs_form.h"

#include "ui/toolkit/line_edit_numeric.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(EditGeoTabsForm, RetranslateLeavesFixedTextsAndOnlyCheckableButtonsAreExclusive)
{
    QDialog dialog;
    EditGeoTabsForm form;
    form.setupUi(&dialog);
    // Stands for text filled in while the program runs. Retranslating must not overwrite it,
    // whereas the tool tip has to be there afterwards.
    form.textToolInfo->setText(QStringLiteral("Click to add a tab"));
    form.retranslateUi(&dialog);
    EXPECT_EQ(form.textToolInfo->text(), QStringLiteral("Click to add a tab"));
    EXPECT_EQ(form.labelXSign->text(), QStringLiteral("X"));
    EXPECT_EQ(form.buttonMoveTab->toolTip(), QStringLiteral("Move Tab"));

    // An exclusive group keeps one checked button at a time, which only works for buttons that can
    // be checked. The plain buttons further down trigger an action and hold no state, so they must
    // stay outside both groups.
    for (QButtonGroup* group : {form.buttonGroupViewPoint, form.buttonGroupMouseFunction}) {
        EXPECT_TRUE(group->exclusive());
        for (QAbstractButton* button : group->buttons())
            EXPECT_TRUE(button->isCheckable()) << button->objectName().toStdString();
    }
    EXPECT_EQ(form.buttonGroupViewPoint->buttons().size(), 6);
    EXPECT_EQ(form.buttonGroupMouseFunction->buttons().size(), 9);
    for (QToolButton* plain : {form.buttonPreviousView, form.buttonNextView, form.buttonItemsVisible,
                               form.buttonZoomAll, form.buttonRotateTabCCWBig, form.buttonRotateTabCWSmall})
        EXPECT_EQ(plain->group(), nullptr) << plain->objectName().toStdString();

    // the tab's X and Y and every parent boundary start disabled; the tab's Z is editable
    EXPECT_FALSE(form.editMinX->isEnabled());
    EXPECT_FALSE(form.textParentMaxZ->isEnabled());
    EXPECT_TRUE(form.editMaxZ->isEnabled());
    // The lookup goes by object name, so the name set on the widget has to match the form's
    // member.
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("sideView")), form.sideView);
}

} // namespace
