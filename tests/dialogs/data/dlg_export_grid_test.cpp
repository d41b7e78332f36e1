// The grid export dialog on a part with a 30 x 20 box (tests/model/placement_fixture.h writes
// it as a binary STL and loads it): the controls of the Z-grid and the simulation variants,
// the extension following the sub-type, real files read back by independent readers (admesh,
// QImage, the XYZ text), and the failure paths: a failed write shows the error box, a cancel
// does not, a grid still out of date afterwards is not written.

#include "dialogs/data/dlg_export_grid.h"
#include "dialogs/data/grid_export_host.h"
#include "data_dialog_fixture.h"

#include "model/operation/operation_base.h"
#include "model/placement_fixture.h"
#include "model/simulation/export_grid.h"
#include "support/fake_progress.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_widget.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTextStream>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kelvora {
namespace {

// Stands in for the application: counts what it was asked, calculates only when told to and
// runs the job at once with the given progress.
class FakeHost final : public IGridExportHost {
public:
    // Counts the request and then calculates only if asked to. The return value comes from
    // checkPasses alone, so a test can report success while the grid is still out of date, which
    // the dialog has to notice by itself.
    bool calculateGrid(Part&, OperationBase* operation, QWidget*) override
    {
        ++calculations;
        if (calculates && operation) {
            test::FakeProgress quiet;
            operation->calculate(&quiet, true);
        }
        return checkPasses;
    }
    // Runs the job before returning and passes its result on, so the outcome can be checked as
    // soon as the click on OK returns. The progress is a member so that a test can set its cancel
    // flag before the job starts.
    int runWithProgress(const std::function<int(IProgress*)>& job, QWidget*) override
    {
        ++runs;
        return job(&progress);
    }
    void refreshViews() override { ++refreshes; }

    // The defaults describe a host that agrees and really calculates; a test changes them before
    // the click on OK.
    bool checkPasses = true;
    bool calculates = true;
    int calculations = 0;
    int runs = 0;
    int refreshes = 0;
    test::FakeProgress progress;
};

// Starts each test with a box geometry and one operation whose grid is still out of date. Tests
// that need a finished grid call calculatedOperation() first.
class DlgExportGridTest : public test::PlacementTest {
protected:
    // A new part comes with its one geometry operation.
    void SetUp() override
    {
        addBoxGeometry();
        ASSERT_EQ(part->numberOfOperations(), 1);
    }

    // Calculates on the operation itself and not through a host, so a later export that finds the
    // grid up to date leaves FakeHost::calculations at 0.
    OperationBase* calculatedOperation()
    {
        OperationBase* operation = part->firstOperation();
        test::FakeProgress quiet;
        EXPECT_EQ(operation->calculate(&quiet, true), 0);
        EXPECT_FALSE(operation->isZGridDirty());
        return operation;
    }

    std::string folder = test::makeTempDir("export_grid_dialog");
    // Takes the place of real message boxes: answers are queued beforehand and each box shown is
    // recorded in requests.
    test::ScriptedMessageRunner messages;
};

// Returns all that admesh prints, error output included. When admesh cannot be found, the shell's
// message comes back instead, without the facet lines, and the caller recognises this. The text is
// empty if the pipe cannot be opened.
std::string admeshReport(const std::string& path)
{
    std::string report;
    if (FILE* pipe = popen(("admesh '" + path + "' 2>&1").c_str(), "r")) {
        std::array<char, 512> buffer;
        // A line longer than 511 characters arrives in several pieces, which the appending joins
        // again.
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            report += buffer.data();
        pclose(pipe);
    }
    return report;
}

// Finds the key, then reads the integer after the next colon; blanks before the number are skipped
// and reading stops at the first character that is not a digit. "Number of facets : 12" gives 12,
// and a key that does not occur gives -1, which no real count can equal.
int reportNumber(const std::string& report, const std::string& key)
{
    const std::size_t at = report.find(key);
    if (at == std::string::npos)
        return -1;
    const std::size_t colon = report.find(':', at);
    return std::stoi(report.substr(colon + 1));
}

// Opens four dialogs in turn: a part with one operation, the same part with two, the simulation
// variant, and the simulation with a rotation axis. The changes to the part add up, so the order
// of the blocks matters.
TEST_F(DlgExportGridTest, VariantsOfferTheirFileTypesAndEnableOkOnlyWhenComplete)
{
    OperationBase* first = calculatedOperation();
    {
        DlgExportGrid dialog(part, false, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Export ZGrid As...");
        EXPECT_EQ(dialog.fileTypeCombo()->count(), 3);
        EXPECT_EQ(dialog.fileType(), DlgExportGrid::BitmapFile);
        EXPECT_EQ(dialog.subTypeCombo()->currentText(), "PNG-file (*.png)");
        ASSERT_EQ(dialog.operationList()->count(), 1);
        EXPECT_EQ(dialog.selectedOperation(), first) << "the only operation is current";
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no file name yet";
        dialog.fileNameEdit()->setValue(folder + "/grid.png");
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgExportGrid").empty());
    }
    // With two operations the dialog preselects none, so a file name alone no longer enables OK; a
    // row has to be picked as well.
    part->addOperation(OperationBase::kGeometry, drivers.flat);
    {
        DlgExportGrid dialog(part, false, nullptr);
        EXPECT_EQ(dialog.operationList()->count(), 2);
        EXPECT_EQ(dialog.selectedOperation(), nullptr);
        dialog.fileNameEdit()->setValue(folder + "/grid.png");
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no operation picked";
        dialog.operationList()->setCurrentRow(1);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
    }
    {
        // The simulation needs no operation, so the name alone completes the input although the
        // part now has two operations and none is picked.
        DlgExportGrid dialog(part, true, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Export Simulation As...");
        EXPECT_TRUE(dialog.operationList()->isHidden());
        EXPECT_EQ(dialog.fileTypeCombo()->count(), 3);
        dialog.fileNameEdit()->setValue(folder + "/sim.png");
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgExportGrid_simulation").empty());
    }
    // Using the rotation axis cuts the simulation's file types from three to one, geometry. The
    // assertion makes sure that the part really took the setting on before the dialog is built
    // from it.
    enableRotationAxis();
    part->setUseRotationAxis(true, false);
    ASSERT_TRUE(part->useRotationAxis());
    DlgExportGrid dialog(part, true, nullptr);
    ASSERT_EQ(dialog.fileTypeCombo()->count(), 1);
    EXPECT_EQ(dialog.fileType(), DlgExportGrid::GeometryFile);
    EXPECT_EQ(dialog.subTypeCombo()->currentText(), "STL-file, Binary (*.stl)");
}

// One dialog goes through all the steps, so each step begins with the file type, sub-type and name
// the step before left behind.
TEST_F(DlgExportGridTest, TheFileNameExtensionFollowsTheSubType)
{
    calculatedOperation();
    DlgExportGrid dialog(part, false, nullptr);
    EXPECT_EQ(dialog.fileNameEdit()->value(), "");
    dialog.fileTypeCombo()->setCurrentId(DlgExportGrid::GeometryFile);
    EXPECT_EQ(dialog.fileNameEdit()->value(), "") << "an empty name stays empty";
    // Returns to the bitmap type, so the first step below is a real change of type and triggers
    // the new extension.
    dialog.fileTypeCombo()->setCurrentId(DlgExportGrid::BitmapFile);

    struct Step {
        const char* name;
        const char* startName; // null: keep the name from the step before
        int fileType;
        // -1 leaves the sub-type that the dialog chooses by itself after the change of file type.
        int subType;
        const char* expectedEnding;
    };
    const Step steps[] = {
        {"png to geometry: binary STL by default", "grid.png", DlgExportGrid::GeometryFile, -1, "grid.stl"},
        {"geometry to XYZ", nullptr, DlgExportGrid::XyzFile, -1, "grid.xyz"},
        {"XYZ to geometry, VRML 1.0", nullptr, DlgExportGrid::GeometryFile, 6, "grid.wrl"},
        {"an ending of the filter stays", "grid.vrml", DlgExportGrid::GeometryFile, 7, "grid.vrml"},
        {"DXF replaces stl", "grid.stl", DlgExportGrid::GeometryFile, 4, "grid.dxf"},
        {"png to JPEG", "grid.png", DlgExportGrid::BitmapFile, 1, "grid.jpg"},
        {"jpeg stays for JPEG", "grid.jpeg", DlgExportGrid::BitmapFile, 1, "grid.jpeg"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The name goes in before the combos change, because the change is what rewrites the
        // extension. The second step has no start name and so carries grid.stl from the first step
        // on to grid.xyz.
        if (s.startName)
            dialog.fileNameEdit()->setValue(folder + "/" + s.startName);
        // The type comes before the sub-type because sub-type ids count within a file type: 2 goes
        // with grid.stl for geometry but with grid.png for bitmaps.
        dialog.fileTypeCombo()->setCurrentId(s.fileType);
        if (s.subType >= 0)
            dialog.subTypeCombo()->setCurrentId(s.subType);
        EXPECT_EQ(dialog.fileNameEdit()->value(), folder + "/" + s.expectedEnding);
    }
}

TEST_F(DlgExportGridTest, ExportsAreReadBackByIndependentReaders)
{
    calculatedOperation();
    FakeHost host;
    struct Case {
        const char* file;
        int fileType;
        int subType;
    };
    const Case cases[] = {
        {"grid.stl", DlgExportGrid::GeometryFile, 2},
        {"grid.png", DlgExportGrid::BitmapFile, 2},
        {"grid.xyz", DlgExportGrid::XyzFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + "/" + c.file;
        DlgExportGrid dialog(part, false, &host);
        dialog.fileTypeCombo()->setCurrentId(c.fileType);
        dialog.subTypeCombo()->setCurrentId(c.subType);
        // The name is set last, since changing the type or sub-type could still rewrite its
        // extension.
        dialog.fileNameEdit()->setValue(path);
        ASSERT_TRUE(dialog.okButton()->isEnabled());
        // The fake host runs the job inside the click, so the dialog has its result and the file
        // is complete on the next line.
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_TRUE(std::filesystem::exists(path));
        if (c.fileType == DlgExportGrid::GeometryFile) {
            std::ifstream in(path, std::ios::binary);
            // A binary STL has 80 header bytes, a 32-bit facet count and then 50 bytes for each
            // facet. With 12 facets the file must be 84 + 600 = 684 bytes long, so a wrong count
            // or a cut-off file shows in the size.
            char header[84] = {};
            in.read(header, 84);
            std::uint32_t facets = 0;
            std::memcpy(&facets, header + 80, 4);
            EXPECT_GT(facets, 0u);
            EXPECT_EQ(std::filesystem::file_size(path), 84u + 50u * facets);
            const std::string report = admeshReport(path);
            // Without this check a missing admesh would give -1 from reportNumber and look like a
            // wrong facet count.
            if (report.find("Number of facets") == std::string::npos)
                GTEST_SKIP() << "admesh is not installed";
            EXPECT_EQ(reportNumber(report, "Number of facets"), static_cast<int>(facets)) << report;
            EXPECT_EQ(reportNumber(report, "Degenerate facets"), 0) << report;
        } else if (c.fileType == DlgExportGrid::BitmapFile) {
            // A null image means that Qt could not decode the file, so this tests the content and
            // not just that the file exists.
            const QImage image(QString::fromStdString(path));
            EXPECT_FALSE(image.isNull());
            EXPECT_GT(image.width(), 1);
        } else {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
            QTextStream text(&file);
            EXPECT_TRUE(text.readLine().startsWith(QLatin1Char('#'))) << "one header line";
            int lines = 0;
            while (!text.atEnd()) {
                const QStringList fields = text.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                ASSERT_EQ(fields.size(), 3) << "line " << lines;
                for (const QString& field : fields) {
                    bool ok = false;
                    field.toDouble(&ok);
                    EXPECT_TRUE(ok) << field.toStdString();
                }
                ++lines;
            }
            EXPECT_GT(lines, 1);
        }
    }
    // The host is shared by all three cases, so these are totals: one run and one refresh for each
    // export.
    EXPECT_EQ(host.calculations, 0) << "up-to-date grids are exported at once";
    EXPECT_EQ(host.runs, 3);
    EXPECT_EQ(host.refreshes, 3);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(project->cadIOController(), nullptr) << "the dialog's controller is let go";
}

TEST_F(DlgExportGridTest, AFailedWriteShowsTheErrorBoxAndACancelIsSilent)
{
    calculatedOperation();
    struct Case {
        const char* name;
        const char* file; // in a folder that does not exist unless it is a cancel
        int fileType;
        int subType;
        bool cancel;
        int boxes;
    };
    const Case cases[] = {
        {"image that cannot be saved", "missing/grid.png", DlgExportGrid::BitmapFile, 2, false, 1},
        {"mesh that cannot be written", "missing/grid.stl", DlgExportGrid::GeometryFile, 2, false, 1},
        {"points that cannot be written", "missing/grid.xyz", DlgExportGrid::XyzFile, 0, false, 1},
        {"image export cancelled", "cancel.png", DlgExportGrid::BitmapFile, 2, true, 0},
        {"points export cancelled", "cancel.xyz", DlgExportGrid::XyzFile, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        // One answer is queued for each expected box before the click. A cancelled export expects
        // none, and the count of requests below must then stay 0.
        for (int i = 0; i < c.boxes; ++i)
            messages.answer(QMessageBox::Ok);
        FakeHost host;
        // Set before the click, so the job finds the cancel flag from its start.
        host.progress.cancel = c.cancel;
        // The "missing" folder is never created, which makes those writes fail. The cancel cases
        // name a file in the existing folder, so there the absent file is due to the cancel and
        // not to the path.
        const std::string path = folder + "/" + c.file;
        DlgExportGrid dialog(part, false, &host);
        dialog.fileTypeCombo()->setCurrentId(c.fileType);
        dialog.subTypeCombo()->setCurrentId(c.subType);
        dialog.fileNameEdit()->setValue(path);
        dialog.okButton()->click();
        EXPECT_FALSE(std::filesystem::exists(path));
        // Stops the test on a wrong count, because requests[0] is read next and must exist.
        ASSERT_EQ(static_cast<int>(messages.requests.size()), c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(messages.requests[0].caption.contains("Export Grid Error"));
            EXPECT_EQ(messages.requests[0].text, "An error occured while exporting the grid");
        }
        EXPECT_EQ(host.refreshes, 1) << "the views are refreshed after a failure too";
        EXPECT_EQ(project->cadIOController(), nullptr);
    }
}

// The cases share one part, and the first two must leave its grid out of date. The case that
// really calculates therefore has to stay last; after it the dialog would no longer ask the host.
TEST_F(DlgExportGridTest, AnOutOfDateGridIsCalculatedFirstAndNeverWrittenStale)
{
    ASSERT_TRUE(part->firstOperation()->isZGridDirty());
    struct Case {
        const char* name;
        bool checkPasses;
        bool calculates;
        bool written;
    };
    // The first case stops at the host's refusal. In the second the host reports success without
    // calculating, so the dialog must look at the grid again before it exports.
    const Case cases[] = {
        {"check refused", false, false, false},
        {"calculation left the grid out of date", true, false, false},
        {"calculated, then exported", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        FakeHost host;
        host.checkPasses = c.checkPasses;
        host.calculates = c.calculates;
        // Each case gets its own file, so a file written by one case cannot be mistaken for the
        // output of another.
        const std::string path = folder + "/" + std::string(c.name) + ".xyz";
        DlgExportGrid dialog(part, false, &host);
        dialog.fileTypeCombo()->setCurrentId(DlgExportGrid::XyzFile);
        dialog.fileNameEdit()->setValue(path);
        dialog.okButton()->click();
        EXPECT_EQ(host.calculations, 1);
        // 0 runs shows that the export job was not even started, which is more than the absence of
        // a file.
        EXPECT_EQ(host.runs, c.written ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        EXPECT_TRUE(messages.requests.empty());
    }
}

} // namespace
} // namespace kelvora
