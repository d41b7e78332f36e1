// The part dialog opened from the Parameters menu of the program's window and filled in as a
// person does (tabs, radio buttons, typed values, the operation list's arrows), checked by the
// project file that File > Save As then writes.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/part/dlg_part.h"
#include "foundation/math/box3d.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

namespace kelvora::test {
namespace {

const std::string kPartBox = scenarioBox();
const QString kProjectionNote = QStringLiteral("projection will be turned off");
// V has no curves: its calculation after the dialog's OK says so.
const QString kNoCurves = QStringLiteral("No curves have been selected.");

class PartDialogScenario : public ProgramScenario {
protected:
    // The geometry loaded, so the part's geometry operation has something to machine.
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadGeometry(kPartBox));
    }
    Part& part() { return *project().activePart(); }
    // A click on the list's row.
    static void clickRow(QListWidget* list, int row)
    {
        ASSERT_NE(list, nullptr);
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        ASSERT_EQ(list->currentRow(), row);
    }
    static QStringList rowTexts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static std::vector<std::string> operationNames(const Part& part)
    {
        std::vector<std::string> names;
        for (int i = 0; i < part.numberOfOperations(); ++i)
            names.push_back(part.operation(i)->name());
        return names;
    }
    int questionsAbout(const QString& text) const
    {
        int n = 0;
        for (const QString& asked : messageTexts())
            n += asked.contains(text) ? 1 : 0;
        return n;
    }
};

TEST_F(PartDialogScenario, ZeroPointAndCustomBlockAsTheUserSetsThemReachTheSavedProject)
{
    modals.then<DlgPart>([&](DlgPart& dialog) {
        QWidget* material = showTab(dialog, "Material");
        click(material, "radioSegmentCustomMinMax");
        // The boundaries as the block lies, not moved by the zero point.
        if (auto* translated = child<QCheckBox>(material, "checkTranslatedCoords");
            translated && translated->isChecked())
            click(translated);
        const char* edits[] = {"editMinX", "editMaxX", "editMinY", "editMaxY", "editMinZ", "editMaxZ"};
        const char* values[] = {"-10", "90", "-5", "45", "-2", "30"};
        for (int i = 0; i < 6; ++i)
            typeInto(child<QLineEdit>(material, edits[i]), values[i]);
        QWidget* zero = showTab(dialog, "Zero-point");
        for (const char* radio : {"radioXPartCentre", "radioYPartCentre", "radioZPartBottom"})
            click(zero, radio);
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    const auto saved = saveProject(scratchPath("zero_point_block.kvj"));
    ASSERT_NE(saved, nullptr);
    const Part& read = *saved->part(0);
    EXPECT_EQ(read.materialBlock().method(), MaterialBlock::CustomBoundaries);
    const Box3D box = read.materialBlock().box();
    EXPECT_DOUBLE_EQ(box.minX, -10.0);
    EXPECT_DOUBLE_EQ(box.maxX, 90.0);
    EXPECT_DOUBLE_EQ(box.minY, -5.0);
    EXPECT_DOUBLE_EQ(box.maxY, 45.0);
    EXPECT_DOUBLE_EQ(box.minZ, -2.0);
    EXPECT_DOUBLE_EQ(box.maxZ, 30.0);
    // The part's zero-point methods: 3 the block's centre (X and Y), 2 its bottom (Z).
    EXPECT_EQ(read.translationMethodX(), 3);
    EXPECT_EQ(read.translationMethodY(), 3);
    EXPECT_EQ(read.translationMethodZ(), 2);
}

// Geometry operation G, vector operation V projected onto the geometry: a move that would put
// V before every geometry operation asks first, and No leaves the order and the projection.
TEST_F(PartDialogScenario, AMoveThatEndsAProjectionAsksFirstAndNoKeepsTheOrder)
{
    part().operation(0)->setName("G");
    VectorOperation* vector = part().addVectorOperation();
    vector->setName("V");
    vector->setProjectOnGeometry(true);
    ASSERT_TRUE(part().projectsOnGeometry(vector));
    part().addGeometryOperation()->setName("G2");
    struct Case {
        const char* name;
        int row;
        const char* button;
        bool asks;
        QStringList after; // the list's rows after a Yes (or after the move that asks nothing)
    };
    const Case cases[] = {
        {"V up, in front of G", 1, "btnMoveOperationUp", true, {"V", "G", "G2"}},
        {"G down, behind V", 0, "btnMoveOperationDown", true, {"V", "G", "G2"}},
        {"G2 up: G stays in front of V", 2, "btnMoveOperationUp", false, {"G", "G2", "V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modals.then<DlgPart>([&](DlgPart& dialog) {
            auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
            ASSERT_NE(list, nullptr);
            const QStringList before = rowTexts(list);
            clickRow(list, c.row);
            const int asked = questionsAbout(kProjectionNote);
            if (c.asks) {
                messages.expect(kProjectionNote, QMessageBox::No);
                click(&dialog, c.button);
                EXPECT_EQ(questionsAbout(kProjectionNote), asked + 1);
                EXPECT_EQ(rowTexts(list), before) << "No keeps the order";
                messages.expect(kProjectionNote, QMessageBox::Yes);
            }
            click(&dialog, c.button);
            EXPECT_EQ(questionsAbout(kProjectionNote), asked + (c.asks ? 2 : 0));
            EXPECT_EQ(rowTexts(list), c.after);
            pressCancel(dialog);
        });
        trigger("actionParameters_EditPart");
        ASSERT_TRUE(modals.allPlayed());
        EXPECT_EQ(operationNames(part()), (std::vector<std::string>{"G", "V", "G2"})) << "Cancel keeps the part";
        EXPECT_TRUE(part().projectsOnGeometry(vector));
    }

    // No, then OK: the saved part keeps its order and V its projection.
    modals.then<DlgPart>([&](DlgPart& dialog) {
        auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
        clickRow(list, 1);
        messages.expect(kProjectionNote, QMessageBox::No);
        click(&dialog, "btnMoveOperationUp");
        messages.expect(kNoCurves, QMessageBox::Ok);
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    const auto saved = saveProject(scratchPath("projection_kept.kvj"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(operationNames(*saved->part(0)), (std::vector<std::string>{"G", "V", "G2"}));
    auto* read = dynamic_cast<VectorOperation*>(saved->part(0)->operation(1));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->usesProjection());
}

// Remove asks the project tree's question, led by what else the removal changes: with V
// projected onto the geometry, removing the only geometry operation listed in front of it
// says that the projection goes; the list as the dialog holds it is what counts.
TEST_F(PartDialogScenario, ARemoveThatEndsAProjectionSaysSoInItsQuestion)
{
    part().operation(0)->setName("G");
    VectorOperation* vector = part().addVectorOperation();
    vector->setName("V");
    vector->setProjectOnGeometry(true);
    part().addGeometryOperation()->setName("G2");
    const struct {
        const char* name;
        int moveUpFirst; // a row moved up before the remove, or -1
        int row;
        const char* removed;
        bool notesProjection;
    } cases[] = {
        {"G, the only geometry in front of V", -1, 0, "G", true},
        {"G2, behind V", -1, 2, "G2", false},
        {"G once G2 is listed in front of V", 2, 0, "G", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString question;
        modals.then<DlgPart>([&](DlgPart& dialog) {
            auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
            ASSERT_NE(list, nullptr);
            if (c.moveUpFirst >= 0) {
                clickRow(list, c.moveUpFirst);
                click(&dialog, "btnMoveOperationUp");
            }
            const QStringList before = rowTexts(list);
            clickRow(list, c.row);
            const int asked = int(messageTexts().size());
            messages.expect(QStringLiteral("Do you really want to remove this operation"), QMessageBox::No);
            click(&dialog, "btnRemoveOperation");
            ASSERT_EQ(int(messageTexts().size()), asked + 1);
            question = messageTexts().back();
            EXPECT_EQ(rowTexts(list), before) << "No keeps the operation";
            pressCancel(dialog);
        });
        trigger("actionParameters_EditPart");
        ASSERT_TRUE(modals.allPlayed());
        EXPECT_EQ(question.contains(kProjectionNote), c.notesProjection) << question.toStdString();
        EXPECT_TRUE(
            question.endsWith(QStringLiteral("Do you really want to remove this operation \n'%1' of part '%2' ?")
                                  .arg(c.removed, QString::fromStdString(part().name()))))
            << question.toStdString();
    }

    // Yes, then OK: G goes, and the saved V no longer projects, as the question said.
    modals.then<DlgPart>([&](DlgPart& dialog) {
        clickRow(child<QListWidget>(showTab(dialog, "General"), "listOperations"), 0);
        messages.expect(kProjectionNote, QMessageBox::Yes);
        click(&dialog, "btnRemoveOperation");
        messages.expect(kNoCurves, QMessageBox::Ok);
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    // V leads the part now, and the project has no curves: it is saved as the template it can be.
    messages.expect(QStringLiteral("as no Vector data is present it is invalid"), QMessageBox::Yes);
    const auto saved = saveProject(scratchPath("projection_removed.kvj"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(operationNames(*saved->part(0)), (std::vector<std::string>{"V", "G2"}));
    auto* read = dynamic_cast<VectorOperation*>(saved->part(0)->operation(0));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(saved->part(0)->projectsOnGeometry(read));
}

} // namespace
} // namespace kelvora::test
