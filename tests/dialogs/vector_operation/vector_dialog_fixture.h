#pragma once
// The vector operation dialog's tests run on a project with the scenario machine and
// postprocessor and the cutters of tests/dialogs/vector_operation/data as driver files: "Flat 6",
// "Flat 8" (flat, flute length 20) and "V-bit 90" (conical, 90 degrees); the geometry box
// (50 x 40 x 12) gives the material block. A test loads one of the vector files that
// data/make-fixtures.py wrote (drillholes.dxf, groups.svg) and edits the part's first vector
// operation. Message boxes are answered by the test, and the graphical editors are fakes.

#include "support/dialog_screenshot.h"
#include "projectfile/project_file_fixture.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/scoped_vector_operation_editors.h"

#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "toolpath/strategies/installed_strategies.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/fake_app_shell.h"
#include "vector/io/vector_data_load.h"

#include <QApplication>
#include <QDir>

#include <functional>
#include <memory>
#include <string>

namespace kelvora::test {

// The graphical editors and the other families' dialogs the pages open, as a test sets them;
// one left empty answers Cancel.
struct VectorEditorsShell final : ScopedAppShell, ScopedVectorOperationEditors {
    std::function<bool(QWidget*, VectorOperation&)> customTabs;
    std::function<bool(QWidget*, VectorOperation&)> customDogBones;
    std::function<bool(QWidget*, VectorOperation&, CurveSelectionKind, CurveSelectionChoice&)> curveSelection;
    std::function<Cutter*(QWidget*, VectorOperation&, const std::string&, const QString&)> vCarveCleanup;

    bool editCustomTabs(QWidget* parent, VectorOperation& operation) override
    {
        return customTabs && customTabs(parent, operation);
    }
    bool editCustomDogBones(QWidget* parent, VectorOperation& operation) override
    {
        return customDogBones && customDogBones(parent, operation);
    }
    bool editCurveSelection(QWidget* parent, VectorOperation& operation, CurveSelectionKind kind,
                            CurveSelectionChoice& choice) override
    {
        return curveSelection && curveSelection(parent, operation, kind, choice);
    }
    Cutter* chooseVCarveCleanupCutter(QWidget* parent, VectorOperation& vCarve, const std::string& name,
                                      const QString& title) override
    {
        return vCarveCleanup ? vCarveCleanup(parent, vCarve, name, title) : nullptr;
    }
};

class VectorDialogFixture : public ProjectFileFixture {
public:
    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        editors = std::make_unique<VectorEditorsShell>();
        test::installStrategies();
        const std::string folder = dataPath("dialogs/vector_operation/data/");
        ASSERT_TRUE(
            context->loadDriverFiles({folder + "flat6.ctr", folder + "flat8.ctr", folder + "vbit90.ctr"}).empty());
        flat6 = cutterNamed("Flat 6");
        flat8 = cutterNamed("Flat 8");
        vbit = cutterNamed("V-bit 90");
        ASSERT_TRUE(flat6 && flat8 && vbit);
        project = std::make_unique<KvProject>(false, machine);
        addBox(*project);
        project->addNewPart(flat6);
        part = project->part(0);
        operation = part->addVectorOperation(flat6);
        // Only the vector operation: the tests calculate and write the part.
        while (part->numberOfOperations() > 1 && part->operation(0) != operation)
            part->removeOperation(part->operation(0), true);
        operation->setName("Text");
        part->updateBoundings(true);
    }
    void TearDown() override
    {
        editors.reset();
        project.reset();
        test::removeStrategies();
        ProjectFileFixture::TearDown();
    }

    Cutter* cutterNamed(const std::string& name)
    {
        return dynamic_cast<Cutter*>(context->cutterLibrary().findByName(name, true));
    }

    // One of the files make-fixtures.py wrote, as the project's vector data.
    void loadVectorFile(const std::string& name)
    {
        VectorDataLoad load(dataPath("dialogs/vector_operation/data/" + name));
        std::unique_ptr<VectorData> data;
        ASSERT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
        project->addVectorData(std::move(data), false);
        part->updateBoundings(true);
    }

    static std::string artefact(QWidget& widget, const std::string& name)
    {
        return saveDialogScreenshot(widget, name, AfterScreenshot::KeepShown);
    }

    // The texts of the message boxes shown so far.
    bool messageShown(const QString& text) const
    {
        for (const MessageBoxRequest& r : messages.requests)
            if (r.text.contains(text))
                return true;
        return false;
    }

    // For a failure's message: every box shown so far.
    std::string shownMessages() const
    {
        std::string out;
        for (const MessageBoxRequest& r : messages.requests)
            out += "[" + r.text.toStdString() + "] ";
        return out;
    }

    ScriptedMessageRunner messages;
    std::unique_ptr<VectorEditorsShell> editors;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    VectorOperation* operation = nullptr;
    Cutter* flat6 = nullptr;
    Cutter* flat8 = nullptr;
    Cutter* vbit = nullptr;
};

} // namespace kelvora::test
