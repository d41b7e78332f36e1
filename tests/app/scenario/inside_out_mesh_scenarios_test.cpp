// A mesh wound inward throughout, loaded into a project that turns its meshes inside out itself
// (Flip normals on the project dialog's Geometry tab, the old way round such files): added
// through the project dialog, File > Load or a wizard's data step, it keeps the file's winding, so
// the project's flip leaves its top facing up and the program written for it stays on the
// roof instead of dropping to the faces beneath.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/project/dlg_project.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "support/test_env.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QCheckBox>

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvora::test {
namespace {

// 30 x 24 mm, the roof sloping from 8 mm (X 0.5) to 4 mm (X 30), a low dome on it; every
// facet wound inward.
const std::string kInsideOut = dataPath("toolpath/strategies/data/inward/inside-out.stl");

// The roof's height over X; the dome only rises above it.
double roofZ(double x)
{
    return 8.0 - 4.0 * (std::max(x, 0.5) - 0.5) / 29.5;
}

class InsideOutMeshScenario : public ProgramScenario {
protected:
    // Flip normals checked on the Geometry tab of the project dialog opened by action.
    void checkFlipNormals(const QString& action)
    {
        modals.then<DlgProject>([](DlgProject& dialog) {
            QWidget* page = showTab(dialog, "Geometry");
            auto* skip = child<QCheckBox>(page, "checkSkipBackfaces");
            auto* flip = child<QCheckBox>(page, "checkFlipNormals");
            ASSERT_TRUE(skip && flip);
            ASSERT_TRUE(skip->isChecked());
            click(flip);
            pressOk(dialog);
        });
        if (action == QLatin1String("actionDefault_Project"))
            messages.expect(QStringLiteral("settings for the default project."), QMessageBox::Ok);
        trigger(action);
        ASSERT_TRUE(modals.allPlayed());
    }

    // The loaded mesh shows its top from above; the part's toolpaths calculated from the menu and
    // the program written from it stay on the roof.
    void calculateAndCheck()
    {
        ASSERT_EQ(project().geometryCollection().count(), 1);
        // the roof's footprint, 30 x 24 mm, twice
        EXPECT_NEAR(topAreaFacingUp(*project().geometryCollection().get(0)), 2.0 * 720.0, 1.0);
        Part& part = *project().activePart();
        const Box3D block = part.materialBlock().box();
        ASSERT_NEAR(block.maxX - block.minX, 30.0, 1e-3);
        ASSERT_NEAR(block.maxZ - block.minZ, 8.0, 1e-3);
        modals.then<DlgMillingTime>([](DlgMillingTime& time) { click(&time, "Close"); });
        trigger("actionCalculateToolpaths");
        ASSERT_TRUE(waitUntil([&] { return calculatedMoves(part) > 0; }, 60000));
        const QString nc = scratchPath("program.nc");
        files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
        trigger("actionWriteNcFile");
        const Rs274Program read = readProgram(nc);
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        expectOnTheRoof(read);
    }

    // Twice the area the mesh's facets off its floor show from above, front faces counted up.
    static double topAreaFacingUp(const Geometry& mesh)
    {
        double twice = 0.0;
        for (std::uint64_t f = 0; f < mesh.getFacetCount(); ++f) {
            const Facet t = mesh.getFacet(f);
            if (std::min({t.vertex0.z, t.vertex1.z, t.vertex2.z}) < 1e-3)
                continue;
            twice += (t.vertex1.x - t.vertex0.x) * (t.vertex2.y - t.vertex0.y)
                     - (t.vertex1.y - t.vertex0.y) * (t.vertex2.x - t.vertex0.x);
        }
        return twice;
    }

    // No tip of a feed move over the roof, sampled every 0.1 mm, lies below the roof under the
    // tool's axis; the program's origin is the block's (the mesh's box) minimum corner at its top.
    static void expectOnTheRoof(const Rs274Program& program)
    {
        int over = 0;
        double deepest = 0.0;
        for (std::size_t i = 1; i < program.moves.size(); ++i) {
            const Rs274Move& a = program.moves[i - 1];
            const Rs274Move& b = program.moves[i];
            if (!b.feed)
                continue;
            const int pieces = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.1)));
            for (int k = 0; k <= pieces; ++k) {
                const double t = double(k) / pieces;
                const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y), z = a.z + t * (b.z - a.z) + 8.0;
                if (x < 1.0 || x > 29.0 || y < 1.0 || y > 23.0)
                    continue;
                ++over;
                deepest = std::max(deepest, roofZ(x) - z);
            }
        }
        EXPECT_GT(over, 100) << "no cuts over the roof";
        EXPECT_LE(deepest, 0.005) << "the program cuts into the roof";
    }
};

TEST_F(InsideOutMeshScenario, AddedThroughTheProjectDialogItKeepsItsTopAndTheProgramStaysOnIt)
{
    checkFlipNormals("actionParameters_EditProject");
    ASSERT_TRUE(project().flipNormals());
    modals.then<DlgProject>([&](DlgProject& dialog) {
        QWidget* page = showTab(dialog, "Geometry");
        files.then([](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(kInsideOut)); });
        click(page, "buttonAdd");
        pressOk(dialog);
    });
    trigger("actionParameters_EditProject");
    ASSERT_TRUE(modals.allPlayed());
    calculateAndCheck();
}

TEST_F(InsideOutMeshScenario, LoadedFromTheFileMenuItKeepsItsTopAndTheProgramStaysOnIt)
{
    checkFlipNormals("actionParameters_EditProject");
    ASSERT_TRUE(loadGeometry(kInsideOut));
    calculateAndCheck();
}

TEST_F(InsideOutMeshScenario, BrowsedInAWizardForAProjectMadeFromTheDefaultItKeepsItsTop)
{
    checkFlipNormals("actionDefault_Project");
    DefaultProject* defaults = context().defaultProject();
    ASSERT_TRUE(defaults && defaults->project() && defaults->project()->flipNormals());

    DlgWizardBase* dialog = startWizard(WizardBasic3D);
    ASSERT_NE(dialog, nullptr);
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(kInsideOut)); });
    click(findButton(dialog->currentPage(), QStringLiteral("buttonBrowse")));
    ASSERT_TRUE(project().flipNormals());
    ASSERT_EQ(project().geometryCollection().count(), 1);
    EXPECT_NEAR(topAreaFacingUp(*project().geometryCollection().get(0)), 2.0 * 720.0, 1.0);

    while (dialog->nextId() != -1)
        ASSERT_TRUE(next(*dialog)) << "stopped on page " << dialog->currentId();
    const QString nc = scratchPath("wizard.nc");
    files.then([nc](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
    click(dialog->currentPage(), QStringLiteral("btnSaveNc"));
    const Rs274Program read = readProgram(nc);
    ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
    expectOnTheRoof(read);
    defaults->project()->setFlipNormals(false);
}

} // namespace
} // namespace kelvora::test
