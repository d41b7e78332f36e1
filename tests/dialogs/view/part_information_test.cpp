// The part information window over projects on the test drivers: which pages show for which
// data, the material block's rows for boxes and cylinders, translated coordinates, inch and
// rotary read-outs, the saved state of the first show, expanding, the texts of a language
// switch, and a screenshot.

#include "projectfile/project_file_fixture.h"
#include "support/marked_translation.h"
#include "support/test_env.h"

#include "dialogs/view/dlg_view_part_information.h"

#include "foundation/settings/user_settings.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/help_recorder.h"
#include "support/screenshot_checks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <numbers>

namespace kelvora::test {
namespace {

using Page = DlgViewPartInformation::Page;

// Fixture for the window's tests: it gives them a focused top-level window, known saved settings
// and small projects whose figures can be worked out by hand. The window writes its settings when
// it hides, so SetUp puts them back before each test.
class PartInformationTest : public ProjectFileFixture {
protected:
    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        // A hide while the application is inactive is dropped; the offscreen platform reports
        // the state of the window that has the focus.
        focusWindow.show();
        // The show and activation only take effect through the event queue, so the queue is run
        // before a test opens its own window.
        focusWindow.activateWindow();
        QApplication::processEvents();
        // The first show reads these two keys; a page or expanded state saved by an earlier test
        // would change how the next window opens.
        UserLayoutSettings().remove("DlgViewPartInformationActivePage");
        UserLayoutSettings().remove("DlgViewPartInformationExpanded");
        // Written as false, not removed: without the key the window turns translated coordinates
        // on at its first show, and the expected rows are mostly untranslated.
        UserSettings(QStringLiteral("Settings")).setValue("UseTranslationForPartInfo", false);
    }

    // A one-part project with the given data: the vector data are two rectangles from x 0 to
    // 80 and y 0 to 20, the geometry a box from (0, 0, -12) to (50, 40, 0).
    std::unique_ptr<KvProject> project(bool vector, bool geometry)
    {
        auto made = std::make_unique<KvProject>(false, machine);
        if (vector)
            made->addVectorData(makeVectorData(), false);
        if (geometry)
            made->addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(0, 0, -12, 50, 40, 0)), "box"));
        made->addNewPart(ball);
        made->setActivePartIndex(0);
        // The vector page shows the extent of what the part's vector operations machine: all
        // curves profiled 2 mm deep.
        if (vector) {
            // Without an operation the vector data alone would leave the vector page at dashes, as
            // the end of the first test shows.
            VectorOperation* operation = made->part(0)->addVectorOperation(flat);
            operation->setMachiningDepthZ(-2.0);
            operation->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
            // Comes after depth and selection are set, so that the update below works out the
            // extent from the finished operation and not from an earlier state.
            made->part(0)->invalidateBoundings();
        }
        made->part(0)->updateBoundings(true);
        return made;
    }

    // Titles in tab order, so a comparison checks the order of the pages as well as which ones are
    // there.
    static QStringList tabTitles(const QTabWidget& tabs)
    {
        QStringList titles;
        for (int i = 0; i < tabs.count(); ++i)
            titles << tabs.tabText(i);
        return titles;
    }

    // The four texts of one row. Row 0 is the header with unit, Min, Max and Delta; rows 1 to 3
    // start with the axis name. The cells are read from the window directly, so a page can be
    // checked even while it has no tab.
    static QStringList row(const DlgViewPartInformation& window, Page page, int r)
    {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << window.cell(page, r, column)->text();
        return texts;
    }

    // A reference to the part's own block: what a test changes through it before setProject() is
    // what the window reads.
    static MaterialBlock& block(KvProject& p) { return p.part(0)->materialBlock(); }

    // Shown before any window under test; the help test also uses it as a parent.
    QWidget focusWindow;
};

// Goes through projects with no data, vector data only, and both kinds. In each block the window
// is declared after its project and so is destroyed before it.
TEST_F(PartInformationTest, PagesFollowTheDataPresent)
{
    // The three value columns, compared with a row whose axis name was cut off by mid(1).
    const QStringList dashes = {"-", "-", "-"};
    {
        SCOPED_TRACE("new empty project");
        auto empty = project(false, false);
        DlgViewPartInformation window(nullptr);
        window.setProject(empty.get());
        EXPECT_EQ(tabTitles(*window.mainTabs()), QStringList{"Material"});
        for (int r = 1; r < 4; ++r)
            EXPECT_EQ(row(window, Page::MaterialPage, r).mid(1), dashes) << r;
        // With Material as the only page there is nothing to move out into separate tabs.
        EXPECT_FALSE(window.expandButton()->isEnabled());
    }
    {
        SCOPED_TRACE("vector data only");
        auto vector = project(true, false);
        DlgViewPartInformation window(nullptr);
        window.setProject(vector.get());
        EXPECT_EQ(tabTitles(*window.mainTabs()), (QStringList{"Material", "Vector"}));
        EXPECT_EQ(row(window, Page::MaterialPage, 0), (QStringList{"[mm]", "Min", "Max", "Delta"}));
        // The block fits the data, so its X runs from 0 to 80 like the rectangles'.
        EXPECT_EQ(row(window, Page::MaterialPage, 1), (QStringList{"X", "0.00", "80.00", "80.00"}));
        EXPECT_EQ(row(window, Page::VectorPage, 1), (QStringList{"X", "0.00", "80.00", "80.00"}));
        EXPECT_EQ(row(window, Page::VectorPage, 2), (QStringList{"Y", "0.00", "20.00", "20.00"}));
        // The geometry page has no tab here, but its cells exist and must not hold leftover
        // figures.
        EXPECT_EQ(row(window, Page::GeometryPage, 1).mid(1), dashes);
        ASSERT_TRUE(window.expandButton()->isEnabled());
        window.show();
        // The accessor hands out a const pointer, while click() needs a mutable one.
        const_cast<QToolButton*>(window.expandButton())->click();
        EXPECT_TRUE(window.isExpanded());
        EXPECT_EQ(window.expandButton()->arrowType(), Qt::UpArrow);
        // Expanding moves the data pages out of the main tabs into tab widgets of their own, so
        // only Material stays behind.
        EXPECT_EQ(tabTitles(*window.mainTabs()), QStringList{"Material"});
        EXPECT_TRUE(window.extraTabs(Page::VectorPage)->isVisible());
        EXPECT_FALSE(window.extraTabs(Page::GeometryPage)->isVisible());
        EXPECT_FALSE(window.extraTabs(Page::BitmapPage)->isVisible());
        EXPECT_EQ(tabTitles(*window.extraTabs(Page::VectorPage)), QStringList{"Vector"});
        // Lets the layout settle before the height is taken; otherwise the comparison after
        // collapsing could use a height from before the resize.
        QApplication::processEvents();
        const int expandedHeight = window.height();
        window.collapseAndShow();
        QApplication::processEvents();
        EXPECT_FALSE(window.isExpanded());
        EXPECT_EQ(tabTitles(*window.mainTabs()), (QStringList{"Material", "Vector"}));
        EXPECT_FALSE(window.extraTabs(Page::VectorPage)->isVisible());
        EXPECT_LT(window.height(), expandedHeight);

        // Vector data that no operation machines has no extent: dashes, not an empty box's
        // infinite bounds.
        Part& part = *vector->part(0);
        // The last operation is the vector operation that project() added. Its curves stay in the
        // project, only nothing machines them any more.
        part.removeOperationAt(part.numberOfOperations() - 1, true, true);
        part.invalidateBoundings();
        part.updateBoundings(true);
        // Makes sure the case is the intended one: the dashes below must come from an invalid box.
        ASSERT_FALSE(part.vectorOperationsBox().isValid());
        window.updateInformation();
        // The tab depends on the vector data being present, the figures in it on the operations,
        // so the tab stays while its rows turn to dashes.
        EXPECT_EQ(tabTitles(*window.mainTabs()), (QStringList{"Material", "Vector"}));
        EXPECT_EQ(row(window, Page::VectorPage, 1), (QStringList{"X", "-", "-", "-"}));
    }
    {
        SCOPED_TRACE("vector and geometry");
        auto both = project(true, true);
        DlgViewPartInformation window(nullptr);
        window.setProject(both.get());
        EXPECT_EQ(tabTitles(*window.mainTabs()), (QStringList{"Material", "Vector", "Geometry"}));
        // The delta is maximum minus minimum: 0 - (-12) = 12.
        EXPECT_EQ(row(window, Page::GeometryPage, 3), (QStringList{"Z", "-12.00", "0.00", "12.00"}));
        // selectTab() returns the index it ended on. Three tabs have the indices 0 to 2, so 3
        // falls back to 0.
        EXPECT_EQ(window.selectTab(3), 0) << "no bitmap: material";
        EXPECT_EQ(window.selectTab(2), 2);
        EXPECT_EQ(window.currentTab(), 2);
        EXPECT_EQ(window.selectTab(0), 0);
        // A refresh with the same data keeps the page.
        window.selectTab(1);
        window.updateInformation();
        EXPECT_EQ(window.currentTab(), 1);
    }
}

// The second and third rows change meaning with the block's shape. A bored cylinder shows inner
// and outer radius with the wall between them, then the diameter; a solid one has the diameter in
// the second row and a blank third row; a box shows Y and Z.
TEST_F(PartInformationTest, MaterialRowsForBoxesAndCylinders)
{
    // An unused cell holds a single space, which is different from an empty text and from the dash
    // of a missing value.
    const QString b = QStringLiteral(" ");
    // An inner radius of 0 stands for a solid cylinder. The data flag decides whether the project
    // gets vector data; without any, the figures are dashes even though the block has dimensions.
    const struct Case {
        const char* name;
        bool radiusCylinder;
        double inner, outer;
        bool data;
        QStringList rowY, rowZ;
    } cases[] = {
        {"radius cylinder with a bore", true, 5, 20, true, {"R", "5.00", "20.00", "15.00"}, {"D", b, b, "40.00"}},
        {"solid radius cylinder", true, 0, 20, true, {"D", b, b, "40.00"}, {b, b, b, b}},
        {"bored cylinder without data", true, 5, 20, false, {"R", "-", "-", "-"}, {"D", b, b, "-"}},
        {"solid cylinder without data", true, 0, 20, false, {"D", b, b, "-"}, {b, b, b, b}},
        {"box", false, 0, 0, true, {"Y", "0.00", "20.00", "20.00"}, {"Z", "-3.00", "0.00", "3.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = project(c.data, false);
        MaterialBlock& m = block(*p);
        // A block otherwise fits itself to the data, so it is made custom before its own bounds
        // are set.
        m.makeCustom();
        m.setMinX(0);
        m.setMaxX(80);
        if (c.radiusCylinder) {
            m.setCylindrical(true, true);
            m.setCylinderKind(1, true);
            // For radii 5 and 20 the expected wall is 20 - 5 = 15 and the diameter 2 * 20 = 40.
            m.setRadialRange(c.inner, c.outer);
        } else {
            m.setMinY(0);
            m.setMaxY(20);
            m.setMinZ(-3);
            m.setMaxZ(0);
        }
        DlgViewPartInformation window(nullptr);
        window.setProject(p.get());
        EXPECT_EQ(row(window, Page::MaterialPage, 2), c.rowY);
        EXPECT_EQ(row(window, Page::MaterialPage, 3), c.rowZ);
    }
}

// A translation shifts minimum and maximum by the same amount, so the delta of each row must stay
// as it was.
TEST_F(PartInformationTest, TranslatedCoordinatesMoveMinimaAndMaxima)
{
    auto p = project(true, true);
    MaterialBlock& m = block(*p);
    m.makeCustom();
    m.setMinX(0);
    m.setMaxX(100);
    // Custom translation on all three axes.
    p->part(0)->setTranslation(4, 4, 4, 10, 0, -5, 0);
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    // The fixture switched translation off, so the first reading is in plain coordinates. The
    // click that follows must refresh the rows by itself; no updateInformation() is called in
    // between.
    EXPECT_EQ(row(window, Page::MaterialPage, 1), (QStringList{"X", "0.00", "100.00", "100.00"}));
    window.translateCheckBox()->click();
    EXPECT_EQ(row(window, Page::MaterialPage, 1), (QStringList{"X", "10.00", "110.00", "100.00"}));
    EXPECT_EQ(row(window, Page::GeometryPage, 1), (QStringList{"X", "10.00", "60.00", "50.00"}));
    // The Z offset of -5 turns -12 into -17 and 0 into -5; the delta remains 12.
    EXPECT_EQ(row(window, Page::GeometryPage, 3), (QStringList{"Z", "-17.00", "-5.00", "12.00"}));
    EXPECT_EQ(row(window, Page::VectorPage, 1), (QStringList{"X", "10.00", "90.00", "80.00"}));
    // Without a bitmap the empty bitmap box is not moved into something that looks real.
    EXPECT_EQ(row(window, Page::BitmapPage, 1), (QStringList{"X", "-", "-", "-"}));

    SCOPED_TRACE("inch");
    context->preferences().setDistanceUnit(true);
    // The unit is read anew when the rows are refreshed. With 25.4 mm to the inch the delta of 100
    // mm becomes 3.9370.
    window.updateInformation();
    // 10 mm and 110 mm in inch with the inch default of 4 decimals.
    EXPECT_EQ(row(window, Page::MaterialPage, 1), (QStringList{"X", "0.3937", "4.3307", "3.9370"}));
    EXPECT_EQ(window.cell(Page::VectorPage, 0, 0)->text(), "[inch]");
    // Put back to millimetres so that nothing using these preferences afterwards gets inch. The
    // checks above are EXPECTs, which do not leave the test early.
    context->preferences().setDistanceUnit(false);
}

TEST_F(PartInformationTest, RotaryPartsShowTheVectorYAsAngles)
{
    auto p = project(true, true);
    // The machine gets its rotation axis before the part is told to use it; the ASSERT below
    // confirms that the part took it over.
    machine->setRotationAxis(true, 0.0);
    p->part(0)->setUseRotationAxis(true, false);
    p->part(0)->updateBoundings(true);
    ASSERT_TRUE(p->part(0)->useRotationAxis());
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    const QStringList vectorY = row(window, Page::VectorPage, 2);
    EXPECT_EQ(vectorY[0], "A");
    // Only the form is checked, since the angle depends on the block's radius: an optional minus,
    // digits, two decimals and the degree sign. "114.59°" matches, a plain length such as "20.00"
    // does not.
    for (int column = 1; column < 4; ++column)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d\\d\u00B0$")).match(vectorY[column]).hasMatch())
            << vectorY[column].toStdString();
    // The bitmap page is relabelled too, though the project has no bitmap. Geometry is not
    // unrolled into angles and keeps its Y.
    EXPECT_EQ(window.cell(Page::BitmapPage, 2, 0)->text(), "A");
    EXPECT_EQ(window.cell(Page::GeometryPage, 2, 0)->text(), "Y");
    machine->setRotationAxis(false, 0.0);
}

// Wrapped round the cylinder, the bitmap's Y is the angle it spans: a picture 50 mm high,
// panned 10 mm, on a cylinder of radius r runs from 10 / r to 60 / r radians.
TEST_F(PartInformationTest, RotaryPartsShowTheBitmapsYAsTheAngleItSpans)
{
    auto p = std::make_unique<KvProject>(false, machine);
    addBitmap(*p);
    p->addNewPart(ball);
    p->setActivePartIndex(0);
    Part& part = *p->part(0);
    part.addBitmapOperation(ball);
    machine->setRotationAxis(true, 0.0);
    part.setUseRotationAxis(true, false);
    part.bitmapSettings().setSizeMethod(BitmapSettings::SizeCustom);
    part.bitmapSettings().setSizeCustom(40.0, 50.0, false);
    part.bitmapSettings().setPanning(0.0, 10.0);
    // Size and panning were changed after the operation was added, so the old extent is discarded
    // before the update.
    part.invalidateBoundings();
    part.updateBoundings(true);
    ASSERT_TRUE(part.useRotationAxis());
    // the relief lies below the cylinder's surface: its radius is the block's
    const double radius = part.materialBlock().topZ();
    // The radius is a divisor below; one at or near zero would give meaningless angles.
    ASSERT_GT(radius, 1.0);
    // Arc length divided by radius is the angle in radians, then turned into degrees. With a
    // radius of 50, for example, 10 mm is 0.2 radians or 11.46°. The text is built here without
    // formatAngleText(), so the expected value does not depend on the code under test.
    const auto degrees = [radius](double mm) {
        return QString::number(mm / radius * 180.0 / std::numbers::pi, 'f', 2) + QChar(0x00B0);
    };
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    EXPECT_EQ(row(window, Page::BitmapPage, 2).join(' ').toStdString(),
              QStringList({"A", degrees(10.0), degrees(60.0), degrees(50.0)}).join(' ').toStdString());
    // X runs along the axis and is not wrapped, so it stays a length: 0 to 40 mm.
    EXPECT_EQ(row(window, Page::BitmapPage, 1).join(' ').toStdString(), "X 0.00 40.00 40.00");
    machine->setRotationAxis(false, 0.0);
}

// A full turn stays 360 and is not reduced to 0, and a negative angle rounds to the larger
// magnitude, -12.345 to -12.35.
TEST(PartInformationFormat, AnglesAndDistances)
{
    const struct {
        double degrees;
        const char* text;
    } angles[] = {{360.0, "360.00\u00B0"}, {-12.345, "-12.35\u00B0"}, {0.0, "0.00\u00B0"}};
    for (const auto& c : angles)
        EXPECT_EQ(formatAngleText(c.degrees), QString::fromUtf8(c.text)) << c.degrees;
    // Without preferences: millimetres with 2 decimals.
    EXPECT_EQ(formatDistanceText(12.345), "12.35");
}

// Follows the saved state through its life: read at the first show, written at every hide, left
// alone at later shows, and picked up by a second window.
TEST_F(PartInformationTest, FirstShowRestoresTheSavedStateAndHideSavesIt)
{
    auto p = project(true, false);
    UserLayoutSettings().setValue("DlgViewPartInformationActivePage", 3);
    UserLayoutSettings().setValue("DlgViewPartInformationExpanded", false);
    // Removes the value the fixture wrote, so that the default applies.
    UserSettings(QStringLiteral("Settings")).remove("UseTranslationForPartInfo");
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    // setProject() alone does not apply the settings; the box changes only with the first show
    // below.
    EXPECT_FALSE(window.translateCheckBox()->isChecked());
    QSignalSpy hidden(&window, &DlgViewPartInformation::hidden);
    window.show();
    EXPECT_EQ(window.currentTab(), 1) << "page 3 of two tabs opens on the last";
    EXPECT_TRUE(window.translateCheckBox()->isChecked()) << "translated coordinates are on by default";
    // Turns the default off again, so the false found after closing must have been written by the
    // hide.
    window.translateCheckBox()->click();
    window.selectTab(0);
    auto* close = window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    close->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(UserLayoutSettings().value("DlgViewPartInformationActivePage").toInt(), 0);
    EXPECT_FALSE(UserSettings(QStringLiteral("Settings")).value("UseTranslationForPartInfo").toBool());

    // A later show keeps the window as it was.
    window.selectTab(1);
    // Done while the window is hidden; the hide() that follows must still save the new state.
    const_cast<QToolButton*>(window.expandButton())->click();
    window.hide();
    // Expanded, the main tabs hold only Material, so their current index would be 0. The saved
    // value is the 1 that was selected before.
    EXPECT_EQ(UserLayoutSettings().value("DlgViewPartInformationActivePage").toInt(), 1)
        << "expanded: the page from before expanding";
    EXPECT_TRUE(UserLayoutSettings().value("DlgViewPartInformationExpanded").toBool());
    window.show();
    EXPECT_TRUE(window.isExpanded());

    SCOPED_TRACE("a fresh window opens expanded");
    // This window has no state of its own yet and takes what the first one saved when it was
    // hidden.
    DlgViewPartInformation again(nullptr);
    again.setProject(p.get());
    again.show();
    EXPECT_TRUE(again.isExpanded());
    EXPECT_TRUE(again.extraTabs(Page::VectorPage)->isVisible());
}

// The window does have a parent here, yet help is opened with a null one. No project is set
// either, so the button must work without data.
TEST_F(PartInformationTest, HelpOpensItsPageWithoutAParent)
{
    test::HelpRecorder help;
    DlgViewPartInformation window(&focusWindow);
    window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(help.pages(), QStringList{"hidd_part_information.htm"});
    EXPECT_EQ(help.parents, std::vector<QWidget*>{nullptr});
}

TEST_F(PartInformationTest, LanguageSwitchRelabelsTitleTabsHeadersAndCheckBox)
{
    auto p = project(true, true);
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    window.show();
    const_cast<QToolButton*>(window.expandButton())->click(); // the geometry page moves to its own tabs
    // Installed after the window was built, so the marked texts can only come from relabelling
    // existing widgets.
    MarkedTranslation marked;
    ASSERT_TRUE(marked.installed());
    // Qt announces a new translator through LanguageChange events; the texts change once these are
    // delivered.
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), markedText("Part Information"));
    EXPECT_EQ(tabTitles(*window.mainTabs()), QStringList{markedText("Material")});
    EXPECT_EQ(tabTitles(*window.extraTabs(Page::GeometryPage)), QStringList{markedText("Geometry")});
    // The bitmap page is not on show but must be relabelled as well, since a later project may
    // bring it up. The first cell holds the unit and is skipped.
    EXPECT_EQ(row(window, Page::BitmapPage, 0).mid(1),
              (QStringList{markedText("Min"), markedText("Max"), markedText("Delta")}));
    EXPECT_EQ(window.translateCheckBox()->text(), markedText("Use translated coordinates"));
    // Every label is plain text: nothing from a project file is read as markup.
    for (const QLabel* label : window.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(PartInformationTest, Screenshot)
{
    auto p = project(true, true);
    DlgViewPartInformation window(nullptr);
    window.setProject(p.get());
    window.show();
    const_cast<QToolButton*>(window.expandButton())->click();
    // Lets the expanded layout take effect before the window is grabbed.
    QApplication::processEvents();
    const QString folder = QString::fromStdString(kelvora::test::buildPath("dialogs/artefacts"));
    // Saving does not create missing folders; mkpath() does, and it also succeeds when the folder
    // is already there.
    QDir().mkpath(folder);
    const QString path = folder + "/DlgViewPartInformation.png";
    ASSERT_TRUE(window.grab().save(path));
    EXPECT_TRUE(showsItsContent(window, path.toStdString()));
}

} // namespace
} // namespace kelvora::test
