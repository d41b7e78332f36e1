// Every widget of the vector operation dialog's pages that holds a value is bound, and what a
// user changes in them reaches the operation with OK and shows again in a dialog opened on it;
// a dialog confirmed unchanged stores back exactly what it loaded.

#include "vector_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/vector_operation/dlg_2d_operation_advanced_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvora::test {
namespace {

using Pages = std::vector<RoundTripPage<Dlg2DOperation, Dlg2DOperationPropertyPage>>;

const Pages kPages = {
    {"General", [](const Dlg2DOperation& d) { return d.generalPage(); }, {}},
    {"Z Settings", [](const Dlg2DOperation& d) { return d.zSettingsPage(); }, {}},
    {"Profiling", [](const Dlg2DOperation& d) { return d.profilingPage(); }, {}},
    {"Pocketing", [](const Dlg2DOperation& d) { return d.pocketingPage(); }, {}},
    {"V-Carving", [](const Dlg2DOperation& d) { return d.vCarvingPage(); }, {}},
    {"Drilling", [](const Dlg2DOperation& d) { return d.drillingPage(); }, {}},
    {"Roughing", [](const Dlg2DOperation& d) { return d.roughingPage(); }, {}},
    {"Advanced", [](const Dlg2DOperation& d) { return d.advancedPage(); }, {}},
};

// Edited with a conical cutter only.
const Pages kVCarvingPages = {
    {"V-Carving", [](const Dlg2DOperation& d) { return d.vCarvingPage(); }, {}},
};

class VectorPageBindingRoundTripTest : public VectorDialogFixture {
protected:
    void SetUp() override
    {
        VectorDialogFixture::SetUp();
        loadVectorFile("groups.svg");
    }

    std::unique_ptr<Dlg2DOperation> open() const
    {
        return std::make_unique<Dlg2DOperation>(operation, false, nullptr);
    }

    void expectChangesShowAgain(const Pages& pages)
    {
        test::expectChangesShowAgain<Dlg2DOperation, Dlg2DOperationPropertyPage>(
            [this] { return open(); }, [this] { return write(*project); }, pages);
    }
};

TEST_F(VectorPageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    expectEveryWidgetBound(Dlg2DOperation(operation, false, nullptr), kPages);
}

TEST_F(VectorPageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    expectChangesShowAgain(kPages);
}

TEST_F(VectorPageBindingRoundTripTest, ChangedVCarvingWidgetsReachTheOperationAndShowAgain)
{
    operation->setCutter(vbit, false);
    expectChangesShowAgain(kVCarvingPages);
}

TEST_F(VectorPageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    expectChangesShowAgain(kPages);
    const std::string edited = write(*project);
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    pressOkUnchanged(dialog, kPages);
    EXPECT_TRUE(write(*project) == edited) << shownMessages();
}

} // namespace
} // namespace kelvora::test
