// The bitmap wizard's bitmap step on a real 200 x 100 px PNG at 96 dpi, its left half black
// and its right half white (make-bitmap-fixture.sh, ImageMagick): what needs a bitmap, the Z
// checks, the size method the scaling gives, and the Z of white and black followed from the
// page into the part's bitmap settings and through a calculated bitmap operation into an NC
// program that rs274 reads.

#include "data_step_shell.h"

#include "wizard/bitmap_machining_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_bitmap_machining_page.h"

#include "foundation/preferences/preferences.h"
#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <set>

namespace kelvora::test {
namespace {

// The picture's own size: 200 x 100 px at 96 dpi (the file says 3779 px/m, 95.99 dpi).
constexpr double kOwnSizeX = 200.0 / 96.0 * 25.4;
// That makes the picture about 52.92 mm wide and 26.46 mm high.
constexpr double kOwnSizeY = 100.0 / 96.0 * 25.4;
constexpr double kSizeTol = 0.01; // mm: the file's resolution rounds to whole dpi
constexpr double kDepthTol = 1e-3;

const QString kNoBitmapMessage = QStringLiteral("The wizard requires that you load a bitmap file before proceeding to "
                                                "the next page. Please click Browse to load a bitmap.");
// One text serves both edits, so a case cannot tell from the message whether white or black was
// refused. The full wording is compared.
const QString kPositiveMessage = QStringLiteral("Positive Z-values are not allowed as Z=0.0 is the top of the block.");

// Runs the bitmap page inside a small wizard of its own. open() starts without a bitmap and
// browse() loads one, kept apart so that cases can look at the page before any picture is there.
// Values travel from the page into part 0 with apply() or dialog->next(), and settings() reads
// them there. As page belongs to the open dialog, it must not be used after dialog.reset().
class BitmapStep : public WizardSuite {
protected:
    void open()
    {
        beginRun(WizardBitmap);
        project = shell->currentProject();
        // Clears the geometry the run's project may bring along, so that the step starts with
        // nothing loaded; the bounds are updated afterwards to match.
        project->removeAllGeometries(false);
        project->part(0)->updateBoundings(true);
        dialog = std::make_unique<DataStepWizard>(runner.get(), project,
                                                  [](DlgWizardBase* d) { return new WizardBitmapMachiningPage(d); });
        page = static_cast<WizardBitmapMachiningPage*>(dialog->dataPage);
        dialog->show();
        QCoreApplication::processEvents();
    }
    void browse()
    {
        // The path is queued first because the page asks for it during the click.
        files.browsed.push_back(dataPath("wizard/data/relief_200x100.png"));
        page->browseButton()->click();
    }
    // Reports a missing control as a failure, so a case that expects a control to be absent has to
    // call findChild() itself.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString lastMessage() const { return messages->requests.empty() ? QString() : messages->requests.back().text; }
    void apply() const { dialog->button(QWizard::CustomButton1)->click(); }
    // Goes through project each time and returns the part's live settings, so values read after
    // apply() are the stored ones.
    BitmapSettings& settings() const { return project->part(0)->bitmapSettings(); }

    DataStepShell files;
    KvProject* project = nullptr;
    std::unique_ptr<DataStepWizard> dialog;
    WizardBitmapMachiningPage* page = nullptr;
};

TEST_F(BitmapStep, TheZEditsWaitForABitmapThatBrowseLoads)
{
    open();
    for (const char* name : {"editZWhite", "labelZWhite", "labelZWhiteUnit", "editZBlack", "labelZBlack"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(page->browseButton()->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("What to machine?"));
    EXPECT_EQ(page->helpTopic(), QStringLiteral("hidd_wizard_bitmap_what.htm"));
    EXPECT_FALSE(dialog->isCustomButtonCalculate());
    // No Z row: the scaling is X and Y only.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("editScaleZ")), nullptr);

    // Cancelled: still nothing.
    page->browseButton()->click();
    // Nothing was queued in files.browsed, so the dialog counts as cancelled: opened once, with no
    // bitmap and the edits still disabled.
    EXPECT_EQ(files.dialogs, 1);
    EXPECT_FALSE(project->isBitmapDataPresent());
    EXPECT_FALSE(child<QWidget>("editZBlack")->isEnabled());

    browse();
    ASSERT_TRUE(project->isBitmapDataPresent());
    // Width and height in pixels come from the decoded picture; the millimetres checked further
    // down come from these and the file's resolution.
    EXPECT_EQ(project->bitmapData()->width(), 200);
    EXPECT_EQ(project->bitmapData()->height(), 100);
    for (const char* name : {"editZWhite", "labelZWhite", "labelZWhiteUnit", "editZBlack", "labelZBlack"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(child<LineEditCompactPath>("editBitmapFilePath")->value(), dataPath("wizard/data/relief_200x100.png"));
    EXPECT_EQ(settings().sizeMethod(), BitmapSettings::SizeFromFileDpi);
    EXPECT_NEAR(settings().sizeX(), kOwnSizeX, kSizeTol);
    EXPECT_NEAR(settings().sizeY(), kOwnSizeY, kSizeTol);
    // At the file's own size the factor is 1, and the Z edit shows the depth the part already
    // holds.
    EXPECT_DOUBLE_EQ(child<LineEditDouble>("editScaleX")->value(), 1.0);
    EXPECT_DOUBLE_EQ(child<LineEditDouble>("editZWhite")->value(), settings().zDepthWhite());
    saveScreenshot(*dialog, "wizard_bitmap_machining_page");
}

TEST_F(BitmapStep, ZValuesAboveTheBlockTopAreRefusedAfterTheMissingBitmap)
{
    struct Case {
        const char* name;
        bool bitmap;
        double white;
        double black;
        QString message; // empty: accepted
    };
    // Zero is the edge and is allowed for both colours, while 0.5 is refused whichever edit holds
    // it. The fifth case breaks both rules and must report the missing bitmap, which shows that
    // this check comes first.
    const Case cases[] = {
        {"white 0, black -5", true, 0.0, -5.0, {}},
        {"black 0.5", true, 0.0, 0.5, kPositiveMessage},
        {"white 0.5", true, 0.5, -5.0, kPositiveMessage},
        {"both zero", true, 0.0, 0.0, {}},
        {"no bitmap, black 0.5", false, 0.0, 0.5, kNoBitmapMessage},
        {"no bitmap, black -5", false, 0.0, -5.0, kNoBitmapMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.bitmap)
            browse();
        // Cleared after the loading, so that the message checked below is the one next() raised.
        messages->requests.clear();
        // White comes first, then black, both in millimetres.
        page->setZLevels(c.white, c.black);
        if (!c.message.isEmpty())
            messages->expect(c.message, QMessageBox::Ok);
        dialog->next();
        // Page 1 is the bitmap step, page 2 the one that follows when the values are accepted.
        EXPECT_EQ(dialog->currentId(), c.message.isEmpty() ? 2 : 1);
        EXPECT_EQ(lastMessage(), c.message);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(messages->requests.empty());
            EXPECT_TRUE(messages->requests.back().caption.endsWith(QStringLiteral("Wizard Error")));
        }
        dialog.reset();
    }
}

TEST_F(BitmapStep, UnscaledKeepsTheFilesResolutionAndAnyFactorStoresACustomSize)
{
    struct Case {
        const char* name;
        const char* factorX; // typed into X with Uniform off
        int method;
        double sizeX;
    };
    // The 1.01 case guards against treating a nearly unscaled picture as unscaled: it makes the
    // width about 53.45 mm instead of 52.92, a difference of roughly 0.53 mm and far above
    // kSizeTol.
    const Case cases[] = {
        {"factor 1", "1", BitmapSettings::SizeFromFileDpi, kOwnSizeX},
        {"factor 1.01", "1.01", BitmapSettings::SizeCustom, 1.01 * kOwnSizeX},
        {"factor 2", "2", BitmapSettings::SizeCustom, 2.0 * kOwnSizeX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        browse();
        CheckBox* uniform = child<CheckBox>("checkScaleUniform");
        // A click toggles the box, so it is made just when Uniform is on. With it off, the factor
        // typed into X must leave Y at the picture's own height.
        if (uniform->isChecked())
            uniform->click();
        child<LineEditDouble>("editScaleX")->setValueText(QString::fromLatin1(c.factorX), true);
        apply();
        EXPECT_EQ(settings().sizeMethod(), c.method);
        EXPECT_NEAR(settings().sizeX(), c.sizeX, kSizeTol);
        EXPECT_NEAR(settings().sizeY(), kOwnSizeY, kSizeTol);
        // The next visit shows the factor again.
        page->initializePage();
        // The factor shown is the stored width over the picture's own, for instance 105.83 / 52.92
        // = 2.
        EXPECT_NEAR(child<LineEditDouble>("editScaleX")->value(), c.sizeX / kOwnSizeX, 1e-4);
        dialog.reset();
    }
}

TEST_F(BitmapStep, DepthsAreMillimetresShownInTheUsersUnit)
{
    // Back to millimetres also when a check fails.
    struct InchUnit {
        Preferences& preferences;
        // The unit is switched before open() builds the page, and the destructor switches it back
        // at the end of the test, so the cases after it see millimetres.
        explicit InchUnit(Preferences& p) : preferences(p) { preferences.setDistanceUnit(true); }
        ~InchUnit() { preferences.setDistanceUnit(false); }
    } inch(context->preferences());
    open();
    browse();
    child<LineEditDoubleDistance>("editZBlack")->setValueText(QStringLiteral("-0.2"), true);
    child<LineEditDoubleDistance>("editZWhite")->setValueText(QStringLiteral("0"), true);
    apply();
    // The -0.2 typed in inches must be stored as -5.08 mm.
    EXPECT_NEAR(settings().zDepthBlack(), -0.2 * 25.4, kDepthTol);
    EXPECT_NEAR(settings().zDepthWhite(), 0.0, kDepthTol);
    // setZLevels() takes millimetres even while inches are shown, so -2.54 has to appear in the
    // edit as -0.1. The edit's text is checked because that is what the user reads.
    page->setZLevels(-2.54, 0.0);
    EXPECT_EQ(child<LineEditDoubleDistance>("editZWhite")->text().toDouble(), -0.1);
}

TEST_F(BitmapStep, TheZOfBlackAndWhiteReachTheBitmapOperationAndTheNcProgram)
{
    struct Case {
        const char* name;
        double black;
    };
    // Two depths, so that the level found in the program must move with the setting; a fixed depth
    // would fail one of them.
    const Case cases[] = {{"black -5", -5.0}, {"black -3", -3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        browse();
        page->setZLevels(0.0, c.black);
        // Next stores the page as apply() does, and the depths are checked in the part before an
        // operation is built on them.
        dialog->next();
        ASSERT_EQ(dialog->currentId(), 2) << lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(settings().zDepthBlack(), c.black);
        EXPECT_DOUBLE_EQ(settings().zDepthWhite(), 0.0);

        // The bitmap wizard's roughing step: a bitmap operation of the default project's settings.
        Part* part = project->part(0);
        BitmapOperation* operation = part->addBitmapOperation();
        ASSERT_NE(operation, nullptr);
        // Without a template part, or without a bitmap operation in it, the new operation keeps
        // the settings it was created with.
        if (Part* templatePart = defaultTemplatePart())
            if (const BitmapOperation* templateOperation = templatePart->firstBitmapOperation())
                operation->copyFrom(*templateOperation);
        runner->removePlaceholderOperation();
        // The default project's area knows no block of this part: it follows the part's block.
        part->updateOperationAreas();
        FakeProgress progress;
        operation->calculate(&progress, false);
        ASSERT_TRUE(operation->isToolpathCalculated()) << operation->lastCalculationResult();

        const std::string nc = makeTempDir("wizard_bitmap_step") + "/relief.nc";
        NcProgramWriter writer(nc, false);
        ASSERT_EQ(writer.write(collectNcProgram(*part, 0, false), nullptr), NcWriteResult::Written);
        dialog.reset();
        // The skip leaves the whole test and not just this round of the loop, so without rs274 the
        // second depth is not tried; what was checked up to the written file still counts.
        if (!rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        const Rs274Program read = readWithRs274(nc);
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        // The levels the cutter feeds at: white at the block's top (Z 0), black at its depth,
        // and the pass around the picture at the block's bottom, the lowest.
        std::set<long> levels;
        // Heights are stored as whole thousandths of a millimetre, so -5.0 becomes -5000 and tiny
        // rounding differences fall on one entry. The set is sorted, which makes its first element
        // the lowest level.
        for (const Rs274Move& move : read.moves)
            if (move.feed)
                levels.insert(std::lround(move.z / kDepthTol));
        ASSERT_FALSE(levels.empty());
        const long black = std::lround(c.black / kDepthTol);
        EXPECT_TRUE(levels.contains(0));
        EXPECT_TRUE(levels.contains(black));
        // Allows three heights and no others: the top, the black depth and the lowest level, so a
        // feed move at some height in between fails with its value in millimetres.
        for (long level : levels)
            EXPECT_TRUE(level == 0 || level == black || level == *levels.begin()) << level * kDepthTol;
        // Strictly below black, so the lowest level is a third one of its own and the loop above
        // cannot have accepted black's depth in its place.
        EXPECT_LT(*levels.begin(), black);
    }
}

} // namespace
} // namespace kelvora::test
