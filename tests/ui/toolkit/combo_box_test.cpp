// The combo box family: required and blank states, id and code lookups, chains, operations,
// driver lists, the fixed choices with their icons, and the precision combo's entry tables,
// typed relations and validation.

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_choices.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/operation_chain.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

QStringList itemTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

bool itemEnabled(const QComboBox& combo, int index)
{
    const auto* items = qobject_cast<const QStandardItemModel*>(combo.model());
    return items->item(index)->isEnabled();
}

TEST(ComboBoxes, RequiredAndBlank)
{
    test::ScriptedMessageRunner runner;
    runner.answer(QMessageBox::Ok); // the one refusal below
    QWidget window;
    ComboBox combo(&window);
    combo.setEditable(true);
    combo.setLabelText("Machine");
    EXPECT_TRUE(combo.validate(true)) << "not required";
    combo.setRequired();
    combo.setEditText("   ");
    EXPECT_FALSE(combo.validate(true));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Machine is required.");

    combo.setEditText(" Router ");
    EXPECT_EQ(combo.getText(), "Router");
    EXPECT_FALSE(combo.setBlank(false)) << "not blank: nothing to do";
    EXPECT_TRUE(combo.setBlank(true));
    EXPECT_TRUE(combo.isEmpty());
    EXPECT_EQ(combo.getText(), "Router") << "the text kept aside";
    EXPECT_TRUE(combo.validate(true)) << "a blank combo holds its saved value";
    EXPECT_TRUE(combo.setBlank(false));
    EXPECT_EQ(combo.currentText(), "Router");
    EXPECT_EQ(runner.requests.size(), 1u);

    combo.addItem(std::string("a"));
    combo.addItem(std::string("b&c"));
    combo.replaceInItemTexts("&", "");
    combo.disableItem(0);
    EXPECT_EQ(itemTexts(combo), (QStringList{"a", "bc"}));
    EXPECT_FALSE(itemEnabled(combo, 0));
    combo.removeLastItem();
    EXPECT_EQ(combo.count(), 1);
}

TEST(ComboBoxes, IdsAndCodes)
{
    ComboBoxWithIDs ids;
    EXPECT_EQ(ids.currentId(), -1);
    ids.addNumberedItems({2, 4, 8}, "%1 mm");
    ids.addItems(std::vector<std::pair<int, std::string>>{{16, "sixteen"}});
    EXPECT_EQ(itemTexts(ids), (QStringList{"2 mm", "4 mm", "8 mm", "sixteen"}));
    EXPECT_TRUE(ids.setCurrentId(8));
    EXPECT_EQ(ids.currentIndex(), 2);
    EXPECT_FALSE(ids.setCurrentId(5));
    EXPECT_EQ(ids.currentIndex(), -1);
    EXPECT_EQ(ids.currentId(), -1);
    EXPECT_EQ(ids.idAt(9), -1);
    EXPECT_EQ(ids.lastId(), 16);

    ComboBoxWithCodes codes;
    EXPECT_EQ(codes.currentCode(), "");
    codes.addItem("English", std::string("en"));
    codes.addItem(QString("de"));
    EXPECT_TRUE(codes.setCurrentCode("de"));
    EXPECT_EQ(codes.currentText(), "de");
    EXPECT_FALSE(codes.setCurrentCode("EN")) << "codes compare with case";
    EXPECT_EQ(codes.currentIndex(), -1);
    EXPECT_EQ(codes.codeAt(-1), "");
}

TEST(ComboBoxes, ChainsKeepACurrentEntryWhenOneIsRemoved)
{
    OperationChain a(1), b(2), c(3);
    ComboBoxChain combo;
    combo.setChains({&a, &b, &c});
    EXPECT_EQ(itemTexts(combo), (QStringList{"Chain 1", "Chain 2", "Chain 3"}));
    EXPECT_EQ(combo.currentChain(), &a);
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.removeChainAt(2), &c);
    EXPECT_EQ(combo.currentChain(), &b) << "the new last entry";
    combo.setCurrentIndex(0);
    EXPECT_TRUE(combo.removeChain(&a));
    EXPECT_EQ(combo.currentChain(), &b) << "the entry now at the removed index";
    EXPECT_FALSE(combo.removeChain(&a));
    EXPECT_EQ(combo.chainAt(5), nullptr);
}

TEST(ComboBoxes, DriverListFallsBackToTheNameForTypedEntries)
{
    Library_Cutter library;
    library.createDefault();
    ASSERT_GT(library.count(), 0);
    ComboBoxToolBase combo;
    EXPECT_EQ(combo.currentTool(), nullptr) << "no library";
    combo.setLibrary(&library);
    ASSERT_EQ(combo.count(), library.count());
    ToolBase* first = library.entryAt(0)->getTool();
    combo.setCurrentTool(first);
    EXPECT_EQ(combo.currentTool(), first);

    // An entry added without item data is found by its text.
    combo.QComboBox::addItem(QString::fromStdString(first->getDisplayName()));
    combo.setCurrentIndex(combo.count() - 1);
    EXPECT_EQ(combo.currentTool(), first);
    combo.reload();
    EXPECT_EQ(combo.count(), library.count());
    EXPECT_EQ(combo.currentTool(), first);
}

TEST(ComboBoxes, StrategyAndDirectionChoices)
{
    ensureToolkitResources();
    QLabel icon;
    icon.resize(32, 40);
    ComboBoxStrategy strategies;
    strategies.setup(false, true, &icon);
    EXPECT_EQ(itemTexts(strategies), (QStringList{"Parallel", "Crosswise", "Block", "Offset", "Waterlines"}));
    strategies.setCurrentId(6);
    EXPECT_EQ(strategies.mainStrategy(), 6);
    EXPECT_FALSE(icon.pixmap().isNull()) << "the strategy's picture";
    EXPECT_EQ(icon.maximumHeight(), 32) << "a square icon in a 32 wide label";
    strategies.setParallelOnly(true);
    EXPECT_TRUE(itemEnabled(strategies, 0));
    EXPECT_FALSE(itemEnabled(strategies, 4));
    strategies.setParallelOnly(false);
    EXPECT_TRUE(itemEnabled(strategies, 4));

    ComboBoxStrategy contour;
    contour.setup(true, false, nullptr);
    EXPECT_EQ(itemTexts(contour), QStringList{"Contour"});
    EXPECT_EQ(contour.strategyType(), 9);

    for (int id = 0; id < 8; ++id)
        EXPECT_FALSE(QPixmap(ComboBoxStrategy::iconPath(id)).isNull()) << id;
    for (int id = 0; id < 3; ++id)
        EXPECT_FALSE(QPixmap(ComboBoxDirection::iconPath(id)).isNull()) << id;

    QLabel directionIcon;
    ComboBoxDirection direction;
    direction.setup(&directionIcon);
    EXPECT_EQ(itemTexts(direction), (QStringList{"Conventional", "Climb"}));
    direction.setDirection(2);
    EXPECT_EQ(direction.direction(), 2);
    EXPECT_FALSE(directionIcon.pixmap().isNull());
    direction.setCurrentIndex(-1);
    EXPECT_EQ(direction.direction(), 0) << "meander";

    ComboBoxSpaceMouseButton buttons;
    EXPECT_EQ(buttons.count(), 26);
    EXPECT_EQ(buttons.itemText(1), "Previous View");
    EXPECT_EQ(buttons.idAt(4), 5);
    EXPECT_EQ(buttons.itemText(22), "Custom Viewpoint...");
}

class PrecisionTest : public ::testing::Test {
protected:
    ComboBoxPrecision combo;

    void fill(const Cutter& cutter, double offset, bool laser = false, bool laserMultiples = false,
              bool useCuttingWidth = false, double wireWidth = 0.0)
    {
        combo.fillEntries(useCuttingWidth, &cutter, offset, false, wireWidth, laser, laserMultiples);
    }
};

TEST_F(PrecisionTest, EntryTables)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Cutter>()> cutter;
        double offset;
        bool laser;
        bool laserMultiples;
        bool useCuttingWidth;
        double wireWidth;
        QStringList texts;
        std::vector<bool> enabled; // empty: all enabled
    };
    const auto flat = [](double d) { return [d] { return std::make_unique<Cutter>(CutterType::Flat, d); }; };
    const Case cases[] = {
        {"6 mm",
         flat(6),
         0,
         false,
         false,
         false,
         0,
         {"6.00  (d)", "2.00  (d/3)", "1.20  (d/5)", "0.67  (d/9)", "0.35  (d/17)", "0.18  (d/33)", "0.09  (d/65)",
          "0.05  (d/129)", "0.02  (d/257)"},
         {}},
        {"offset 1",
         flat(6),
         1,
         false,
         false,
         false,
         0,
         {"8.00  (d)", "2.67  (d/3)", "1.60  (d/5)", "0.89  (d/9)", "0.47  (d/17)", "0.24  (d/33)", "0.12  (d/65)",
          "0.06  (d/129)", "0.03  (d/257)"},
         {false, true, true, true, true, true, true, true, true}},
        {"offset -1",
         flat(6),
         -1,
         false,
         false,
         false,
         0,
         {"4.00  (d)", "1.33  (d/3)", "0.80  (d/5)", "0.44  (d/9)", "0.24  (d/17)", "0.12  (d/33)", "0.06  (d/65)",
          "0.03  (d/129)", "0.02  (d/257)"},
         {}},
        {"12 mm, offset -4",
         flat(12),
         -4,
         false,
         false,
         false,
         0,
         {"8.00  (dx2)", "4.00  (d)", "1.33  (d/3)", "0.80  (d/5)", "0.44  (d/9)", "0.24  (d/17)", "0.12  (d/33)",
          "0.06  (d/65)", "0.03  (d/129)"},
         {}},
        {"hot wire",
         [] { return std::make_unique<Cutter>(SpecialCutterKind::HotWire); },
         0,
         false,
         false,
         true,
         1.2,
         {"0.40  (d/3)", "0.30  (d/4)", "0.20  (d/6)", "0.15  (d/8)", "0.07  (d/16)", "0.04  (d/32)", "0.02  (d/64)"},
         {}},
        {"laser with multiples",
         flat(0.2),
         0,
         true,
         true,
         false,
         0,
         {"1.00  (dx5)", "0.80  (dx4)", "0.60  (dx3)", "0.40  (dx2)", "0.20  (d)", "0.07  (d/3)", "0.04  (d/5)",
          "0.03  (d/7)", "0.02  (d/9)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBoxPrecision fresh;
        const std::unique_ptr<Cutter> cutter = c.cutter();
        fresh.fillEntries(c.useCuttingWidth, cutter.get(), c.offset, false, c.wireWidth, c.laser, c.laserMultiples);
        EXPECT_EQ(itemTexts(fresh), c.texts);
        for (int i = 0; i < fresh.count(); ++i)
            EXPECT_EQ(itemEnabled(fresh, i), c.enabled.empty() ? true : bool(c.enabled[i])) << i;
    }
    const Cutter six(CutterType::Flat, 6);
    fill(six, 0);
    EXPECT_EQ(combo.defaultIndex(), 1);
}

TEST_F(PrecisionTest, TypedRelationsAndNumbers)
{
    const Cutter six(CutterType::Flat, 6);
    fill(six, 1); // D = 8
    const struct {
        const char* text;
        double mm;
    } cases[] = {{"d/4", 2.0}, {"D/4", 2.0}, {"d/0", 8.0 / 3}, {"d/", 0.0}, {"d*2", 0.0}, {"1.5", 1.5}, {"x", 0.0}};
    for (const auto& c : cases) {
        combo.setEditText(c.text);
        EXPECT_NEAR(combo.value(), c.mm, 1e-12) << c.text;
    }
    fill(six, -1); // multiples allow d*n: D = 4
    combo.setEditText("d*2");
    EXPECT_DOUBLE_EQ(combo.value(), 8.0);

    combo.setValue(0.44444);
    EXPECT_EQ(combo.currentIndex(), 3) << "within 1e-4 of 4/9";
    combo.setValue(0.8000001);
    EXPECT_EQ(combo.currentIndex(), 2);
    combo.setValue(0.75);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "0.75");

    // No entries: a relation without a count has no default entry to take.
    ComboBoxPrecision empty;
    empty.setEditText("d/0");
    EXPECT_EQ(empty.value(), 0.0);
}

TEST_F(PrecisionTest, ValidationCommaAndRefills)
{
    test::ScriptedMessageRunner runner;
    runner.answer(QMessageBox::Ok); // the two refusals below
    runner.answer(QMessageBox::Ok);
    int beeps = 0;
    setBeepHook([&beeps] { ++beeps; });
    QWidget window;
    ComboBoxPrecision* precision = new ComboBoxPrecision(&window);
    precision->setLabelText("Stepover");
    const Cutter six(CutterType::Flat, 6);
    precision->fillEntries(false, &six, 0, false, 0, false, false);
    precision->setEditText("");
    QTest::keyClicks(precision->lineEdit(), "1,5");
    EXPECT_EQ(precision->currentText(), "15");
    EXPECT_EQ(beeps, 1);
    setBeepHook({});

    precision->setEditText("0");
    EXPECT_FALSE(precision->validate(true));
    precision->setEditText("");
    EXPECT_FALSE(precision->validate(true)) << "refused even though not marked required";
    precision->setEditText("d/3");
    EXPECT_TRUE(precision->validate(true));
    ASSERT_EQ(runner.requests.size(), 2u);
    EXPECT_EQ(runner.requests[0].text, "Stepover should be higher than 0.00.");
    EXPECT_EQ(runner.requests[1].text, "Stepover is required.");

    // A refill with the same inputs keeps the entries and the value; keepValue carries it over.
    precision->setCurrentIndex(2);
    precision->fillEntries(false, &six, 0, false, 0, false, false);
    EXPECT_EQ(precision->currentIndex(), 2);
    const Cutter eight(CutterType::Flat, 8);
    precision->setValue(1.2);
    precision->fillEntries(false, &eight, 0, true, 0, false, false);
    EXPECT_EQ(precision->currentText(), "1.2") << "no entry of 8 mm is 1.2";
    precision->setLetter("D");
    EXPECT_EQ(precision->itemText(1), "2.67  (D/3)");
}

TEST(ComboBoxes, Screenshot)
{
    ensureToolkitResources();
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* strategies = new ComboBoxStrategy;
    auto* icon = new QLabel;
    icon->setFixedWidth(48);
    strategies->setup(false, false, icon);
    strategies->setCurrentIndex(3);
    form->addRow("Strategy", strategies);
    form->addRow("", icon);
    auto* precision = new ComboBoxPrecision;
    const Cutter six(CutterType::Flat, 6);
    precision->fillEntries(false, &six, 1, false, 0, false, false);
    precision->setCurrentIndex(1);
    form->addRow("Stepover", precision);
    auto* direction = new ComboBoxDirection;
    auto* directionIcon = new QLabel;
    direction->setup(directionIcon);
    direction->setDirection(2);
    form->addRow("Direction", direction);
    form->addRow("", directionIcon);
    EXPECT_TRUE(test::showsItsContent(window, test::saveScreenshot(window, "combo_boxes"),
                                      {"Strategy", "Stepover", "Direction"}));
}

} // namespace
} // namespace kelvora
