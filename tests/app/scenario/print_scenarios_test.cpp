// The printing commands as a user meets them: margins set in the page setup keep their value
// when the distance unit changes, rounded to the other unit's steps (0.001 inch, 0.1 mm).

#include "program_scenario.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

#include <QDoubleSpinBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

namespace kelvora::test {
namespace {

class PrintScenarios : public ProgramScenario {
protected:
    void TearDown() override
    {
        if (Preferences* preferences = activePreferences())
            preferences->setDistanceUnitQuietly(false);
        ProgramScenario::TearDown();
    }
    // File > Page Setup of the project data, the dialog answered by `answer`.
    void pageSetup(const std::function<void(QPageSetupDialog&)>& answer)
    {
        modals.then<QPageSetupDialog>([answer](QPageSetupDialog& d) { answer(d); });
        trigger(QStringLiteral("actionPrintProjectDataPageSetup"));
    }
    // The left, top, right and bottom margin typed into the page setup, in the unit it shows.
    static void typeMargins(QPageSetupDialog& d, const QStringList& values)
    {
        const char* names[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
        for (int k = 0; k < 4; ++k)
            typeInto(child<QDoubleSpinBox>(&d, QString::fromLatin1(names[k])), values[k]);
    }
};

TEST_F(PrintScenarios, MarginsFollowTheDistanceUnitRoundedToItsSteps)
{
    ASSERT_NE(activePreferences(), nullptr);
    ASSERT_FALSE(activePreferences()->isInch());
    QMarginsF first;
    pageSetup([&](QPageSetupDialog& d) {
        first = d.printer()->pageLayout().margins(QPageLayout::Millimeter);

        typeMargins(d, {"10", "10", "10", "10"});
        pressOk(d);
    });
    EXPECT_NEAR(first.left(), 25.4, 1e-9) << "a new printer has an inch of margin";

    activePreferences()->setDistanceUnitQuietly(true);
    QPageLayout inInch;
    pageSetup([&](QPageSetupDialog& d) {
        inInch = d.printer()->pageLayout();
        // Margins a user sets in inch, back in millimetres at the next change.
        typeMargins(d, {"0.5", "0.25", "1", "0.12"});
        pressOk(d);
    });
    EXPECT_EQ(inInch.units(), QPageLayout::Inch);
    const QMarginsF m = inInch.margins();
    for (double side : {m.left(), m.top(), m.right(), m.bottom()})
        EXPECT_DOUBLE_EQ(side, 0.394) << "10 mm in inch to the thousandth";

    activePreferences()->setDistanceUnitQuietly(false);
    QPageLayout inMm;
    pageSetup([&](QPageSetupDialog& d) {
        inMm = d.printer()->pageLayout();
        pressCancel(d);
    });
    EXPECT_EQ(inMm.units(), QPageLayout::Millimeter);
    EXPECT_DOUBLE_EQ(inMm.margins().left(), 12.7);
    EXPECT_DOUBLE_EQ(inMm.margins().top(), 6.4) << "6.35 mm to the tenth";
    EXPECT_DOUBLE_EQ(inMm.margins().right(), 25.4);
    EXPECT_DOUBLE_EQ(inMm.margins().bottom(), 3.0) << "3.048 mm to the tenth";
}

} // namespace
} // namespace kelvora::test
