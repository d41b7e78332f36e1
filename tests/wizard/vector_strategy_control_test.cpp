// The vector step's strategy choice: the sub-strategies each main strategy offers with its
// default from the default project, the stepover field, falling back to profiling when the
// chosen main strategy is disabled, and the round trip to a vector operation's parameters.

#include "wizard_fixture.h"

#include "wizard/vector_strategy_control.h"
#include "wizard/wizard.h"

#include "model/settings/context_access.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace kelvora::test {
namespace {

// Each test gets a fresh control wired to a bare page of real widgets, so clicks go through the
// same signals as in the wizard. The widgets belong to the page as Qt children, and the raw
// pointers here only refer to them. The page is declared before the control, so the control is
// destroyed first, while its widgets still exist.
class VectorStrategy : public WizardSuite {
protected:
    void SetUp() override
    {
        WizardSuite::SetUp();
        control = std::make_unique<VectorStrategyControl>(nullptr);
        group = new RadioGroup(&page);
        profiling = new QRadioButton(QStringLiteral("Profiling"), &page);
        pocketing = new QRadioButton(QStringLiteral("Pocketing"), &page);
        vCarving = new QRadioButton(QStringLiteral("V-carving"), &page);
        combo = new ComboBoxWithIDs(&page);
        image = new QLabel(&page);
        stepoverLabel = new QLabel(QStringLiteral("Stepover"), &page);
        stepover = new LineEditInt(&page);
        unit = new QLabel(QStringLiteral("%"), &page);
        control->setupWidgets(group, profiling, pocketing, vCarving, combo, image, stepoverLabel, stepover, unit);
        control->connectSignals();
        // A child widget reports isVisible() as true only when its parent is shown too; without
        // this the visibility check on the stepover for pocketing would fail.
        page.show();
    }
    // Returns the texts in list order, so a comparison also catches a wrong order, a leftover
    // entry or a duplicate.
    std::vector<QString> entries() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i));
        return texts;
    }

    QWidget page;
    std::unique_ptr<VectorStrategyControl> control;
    RadioGroup* group = nullptr;
    QRadioButton *profiling = nullptr, *pocketing = nullptr, *vCarving = nullptr;
    ComboBoxWithIDs* combo = nullptr;
    QLabel* image = nullptr;
    QLabel* stepoverLabel = nullptr;
    LineEditInt* stepover = nullptr;
    QLabel* unit = nullptr;
};

TEST_F(VectorStrategy, EachMainStrategyOffersItsSubStrategiesAndStepover)
{
    profiling->click();
    EXPECT_EQ(entries(), (std::vector<QString>{"Outside/left", "Inside/right", "On curve"}));
    EXPECT_FALSE(stepover->isVisible());

    pocketing->click();
    // The list order is not the strategy code: Offset stands first but has code 1, and Parallel
    // stands second with code 0. A test that compared combo indexes with codes would mix them up.
    EXPECT_EQ(entries(), (std::vector<QString>{"Offset", "Parallel"}));
    EXPECT_TRUE(stepover->isVisible());
    EXPECT_EQ(stepover->value(), 50);
    // Pocketing starts with the default project's pocketing strategy (offset without one).
    const Part* templatePart = defaultTemplatePart();
    const VectorOperation* defaults = templatePart ? templatePart->firstVectorOperation(false) : nullptr;
    EXPECT_EQ(control->pocketingStrategy(), defaults ? enumCode(defaults->pocketingStrategy()) : 1);

    vCarving->click();
    // Pocketing and V-carving share one stepover field, so the switch has to replace the 50 shown
    // before with 5.
    EXPECT_EQ(stepover->value(), 5);
    EXPECT_EQ(control->vCarveSelectionMethod(), VectorOperation::kSelectAll);
    EXPECT_EQ(control->profilingSelectionMethod(), VectorOperation::kSelectNone);
    profiling->click();
    EXPECT_FALSE(stepover->isVisible());
    EXPECT_EQ(control->profilingSelectionMethod(), VectorOperation::kSelectAll);
}

TEST_F(VectorStrategy, DisablingTheChosenMainStrategyFallsBackToProfiling)
{
    pocketing->click();
    ASSERT_EQ(control->mainStrategy(), VectorStrategyControl::Pocketing);
    control->setPocketingEnabled(false);
    EXPECT_EQ(control->mainStrategy(), VectorStrategyControl::Profiling);
    EXPECT_FALSE(pocketing->isEnabled());
    // Three entries show that the combo was refilled for profiling as well; pocketing would have
    // left two.
    EXPECT_EQ(entries().size(), 3u);
    // Disabling another one leaves the choice alone.
    control->setVCarvingEnabled(false);
    EXPECT_EQ(control->mainStrategy(), VectorStrategyControl::Profiling);
}

TEST_F(VectorStrategy, RoundTripsTheOperationsParameters)
{
    struct Case {
        const char* name;
        // For the two methods 2 selects all curves and 0 none. The strategies are codes: profiling
        // 0 is on the curve and 2 inside, pocketing 0 is parallel and 1 offset.
        int profilingMethod, pocketingMethod, profilingStrategy, pocketingStrategy;
        bool maxDepth;
        int main;
    };
    const Case cases[] = {
        {"profiling inside", 2, 0, 2, 0, false, VectorStrategyControl::Profiling},
        {"profiling on the curve", 2, 0, 0, 1, false, VectorStrategyControl::Profiling},
        {"pocketing parallel", 0, 2, 1, 0, false, VectorStrategyControl::Pocketing},
        {"pocketing offset", 0, 2, 1, 1, true, VectorStrategyControl::Pocketing},
        {"V-carving to the machining depth", 0, 0, 1, 0, true, VectorStrategyControl::VCarving},
        {"V-carving to the block bottom", 0, 0, 1, 0, false, VectorStrategyControl::VCarving},
        {"pocketing and profiling all shows profiling", 2, 2, 1, 1, false, VectorStrategyControl::Profiling},
    };
    // The rows run on one control without a reset, so each load also has to replace what the row
    // before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main strategy follows from the two selection methods: profiling is looked at first,
        // then pocketing, and V-carving is what remains. So 2, 2 gives profiling, 0, 2 pocketing
        // and 0, 0 V-carving.
        control->setFromOperation(c.profilingMethod, c.pocketingMethod, c.profilingStrategy, c.pocketingStrategy,
                                  c.maxDepth, 30);
        EXPECT_EQ(control->mainStrategy(), c.main);
        // 30 is neither pocketing's starting value of 50 nor V-carving's 5, so it can only come
        // from the call.
        EXPECT_EQ(control->stepover(), 30);
        switch (c.main) {
        case VectorStrategyControl::Profiling: EXPECT_EQ(control->profilingStrategy(), c.profilingStrategy); break;
        case VectorStrategyControl::Pocketing:
            EXPECT_EQ(control->pocketingStrategy(), c.pocketingStrategy);
            EXPECT_EQ(control->profilingStrategy(), 1);
            break;
        default:
            // The depth flag is checked for V-carving alone; the offset pocketing row also passes
            // true, which must not change its main strategy.
            EXPECT_EQ(control->useVCarveMaxDepth(), c.maxDepth ? 1 : 0);
            EXPECT_EQ(control->pocketingStrategy(), 0);
            break;
        }
    }
}

} // namespace
} // namespace kelvora::test
