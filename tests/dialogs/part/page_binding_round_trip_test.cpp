// Every widget of the part dialog's pages that holds a value is bound, and what a user changes
// in them reaches the part with OK and shows again in a dialog opened on it; a dialog confirmed
// unchanged stores back exactly what it loaded. The geometry, bitmap and vector projects
// between them open every page.

#include "part_dialog_fixture.h"
#include "support/bound_widgets.h"

#include "dialogs/part/dlg_bitmap_settings_xy_page.h"
#include "dialogs/part/dlg_bitmap_settings_z_page.h"
#include "dialogs/part/dlg_part_ambient.h"
#include "dialogs/part/dlg_part_general.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_part_simulation_page.h"
#include "dialogs/part/dlg_part_support.h"
#include "dialogs/part/dlg_part_transform.h"
#include "dialogs/part/dlg_part_translate.h"
#include "dialogs/part/dlg_vector_settings_transform_page.h"

#include "foundation/math/box3d.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/project/kv_project.h"
#include "vector/vector_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace kelvora::test {
namespace {

// One row for a page of the dialog. The getter returns null when the open project has no such
// page, and the tests skip the row then. Both `derived` and `reached` go by the widgets' object
// names, so renaming a widget in the dialog means renaming it here. A derived widget may still be
// changed by the walk, but its value is neither looked up in the part nor compared after
// reopening.
struct PageCase {
    const char* name;
    std::function<DlgPartPropertyPage*(const DlgPart&)> page;
    // Widgets whose state follows from the stored values rather than being one of them.
    std::set<QString> derived = {};
    // The part field each changed widget must reach; empty: compared by reopening only.
    FieldsReached<Part> reached = {};
};

// The zero point: each method's buttons by the method the part stores for them, and the edits
// by the translation in effect (a custom value, or the one the method gives).
FieldsReached<Part> translationFields()
{
    FieldsReached<Part> fields = {
        {"editX", [](const Part& p) { return fieldNumber(p.translationX()); }},
        {"editY", [](const Part& p) { return fieldNumber(p.translationY()); }},
        {"editZ", [](const Part& p) { return fieldNumber(p.translationZ()); }},
        {"edit5thAxisD", [](const Part& p) { return fieldNumber(p.translationDist2Part()); }},
    };
    // Adds the getter for one button, which reads as checked exactly when the part's stored method
    // equals `stored`. The inner lambda copies the member pointer and the number because it runs
    // long after this function has returned; only this helper, used up before the return, may hold
    // `fields` by reference.
    const auto method = [&fields](const char* radio, int (Part::*get)() const, int stored) {
        fields[QString::fromLatin1(radio)] = [get, stored](const Part& p) { return fieldCheck((p.*get)() == stored); };
    };
    // X and Y need a column each because they number the negative side differently: 6 for X, 5 for
    // Y. A single shared number would tie one of the two buttons to the wrong stored method.
    const struct {
        const char* x;
        const char* y;
        int xStored;
        int yStored;
    } xy[] = {{"radioXNone", "radioYNone", 0, 0},
              {"radioXPositivePart", "radioYPositivePart", 1, 1},
              {"radioXPositiveCutter", "radioYPositiveCutter", 2, 2},
              {"radioXPartCentre", "radioYPartCentre", 3, 3},
              {"radioXCustom", "radioYCustom", 4, 4},
              {"radioXNegativePart", "radioYNegativePart", 6, 5}};
    for (const auto& row : xy) {
        method(row.x, &Part::translationMethodX, row.xStored);
        method(row.y, &Part::translationMethodY, row.yStored);
    }
    // Z has its own numbering: 1 to 3 stand for top, bottom and centre here, where X and Y use 1
    // for the positive part side and 2 for the positive cutter side. Only 0, 3 and 4 mean the same
    // on all three axes.
    const std::pair<const char*, int> z[] = {
        {"radioZNone", 0}, {"radioZPartTop", 1}, {"radioZPartBottom", 2}, {"radioZPartCentre", 3}, {"radioZCustom", 4}};
    for (const auto& [radio, stored] : z)
        method(radio, &Part::translationMethodZ, stored);
    return fields;
}

// The block's method buttons and its boundaries as the edits show them: with the part's
// translation added while the project shows translated coordinates.
FieldsReached<Part> segmentFields()
{
    FieldsReached<Part> fields;
    const std::pair<const char*, int> methods[] = {{"radioSegmentWholeGeometry", MaterialBlock::WholeGeometry},
                                                   {"radioSegmentUpperHalfGeometry", MaterialBlock::UpperHalf},
                                                   {"radioSegmentAllCADData", MaterialBlock::AllCadData},
                                                   {"radioSegmentCustomMinMax", MaterialBlock::CustomBoundaries},
                                                   {"radioSegmentCustomSizes", MaterialBlock::CustomSizes}};
    for (const auto& [radio, method] : methods)
        fields[QLatin1String(radio)] = [method](const Part& p) {
            return fieldCheck(p.materialBlock().method() == method);
        };
    // A part without a project counts as untranslated, so the getters below never reach through a
    // null project. The same test decides the check box and the offset of the six boundary edits,
    // which keeps the two in step.
    const auto translated = [](const Part& p) { return p.project() && p.project()->useTranslationForPartSegment(); };
    fields["checkTranslatedCoords"] = [translated](const Part& p) { return fieldCheck(translated(p)); };
    const struct {
        const char* edit;
        double (MaterialBlock::*bound)() const;
        double (Part::*translation)() const;
    } edits[] = {{"editMinX", &MaterialBlock::minX, &Part::translationX},
                 {"editMaxX", &MaterialBlock::maxX, &Part::translationX},
                 {"editMinY", &MaterialBlock::minY, &Part::translationY},
                 {"editMaxY", &MaterialBlock::maxY, &Part::translationY},
                 {"editMinZ", &MaterialBlock::minZ, &Part::translationZ},
                 {"editMaxZ", &MaterialBlock::maxZ, &Part::translationZ}};
    // Each row ties a boundary to the translation of its own axis. The row is captured by copy, as
    // the local array is gone by the time the getter runs.
    for (const auto& e : edits)
        fields[QLatin1String(e.edit)] = [e, translated](const Part& p) {
            // With a stored minimum X of -10 and an X translation of 50, the edit is expected to
            // show 40 while translated coordinates are on, and -10 while they are off.
            return fieldNumber((p.materialBlock().*e.bound)() + (translated(p) ? (p.*e.translation)() : 0.0));
        };
    return fields;
}

// The scale edits show factors, or the data's dimensions scaled while the project scales by
// dimensions; then the mirror boxes and the rotations.
template <class Settings>
FieldsReached<Part> transformFields(const Settings& (*settingsOf)(const Part&),
                                    std::array<double (Settings::*)() const, 3> scales,
                                    std::array<bool (Settings::*)() const, 3> mirrors,
                                    bool (KvProject::*byDimensions)() const, Box3D (KvProject::*dataBox)() const)
{
    FieldsReached<Part> fields;
    const char* axes[] = {"X", "Y", "Z"};
    // The two scale buttons are opposite readings of one project flag. The project is used without
    // a null check here and in the scale edits, so these getters may only run on a part that
    // belongs to a project.
    fields["radioScaleDimensions"] = [byDimensions](const Part& p) {
        return fieldCheck((p.project()->*byDimensions)());
    };
    fields["radioScaleFactors"] = [byDimensions](const Part& p) { return fieldCheck(!(p.project()->*byDimensions)()); };
    for (int a = 0; a < 3; ++a) {
        // Everything is captured by value, the arrays of member pointers and the axis index
        // included, since the getters outlive both this call and the loop. The flag and the data's
        // box are read when a getter runs, so a scale mode changed in the dialog is already taken
        // into account after OK.
        fields[QStringLiteral("editScale") + QLatin1String(axes[a])] = [=](const Part& p) {
            const double factor = (settingsOf(p).*scales[std::size_t(a)])();
            const Box3D box = (p.project()->*dataBox)();
            // A factor of 2 in X on data 100 long is expected as 200 while scaling by dimensions,
            // and as 2 while scaling by factors. The part stores the factor in both cases.
            const double sizes[3] = {box.sizeX(), box.sizeY(), box.sizeZ()};
            return fieldNumber((p.project()->*byDimensions)() ? factor * sizes[a] : factor);
        };
        fields[QStringLiteral("checkMirror") + QLatin1String(axes[a])] = [=](const Part& p) {
            return fieldCheck((settingsOf(p).*mirrors[std::size_t(a)])());
        };
    }
    return fields;
}

// This and vectorOf give transformFields a plain function from a const part to its settings, which
// is what lets one template serve both the geometry and the vector page.
const PartGeometrySettings& geometryOf(const Part& p)
{
    return p.geometrySettings();
}
const VectorSettings& vectorOf(const Part& p)
{
    return p.vectorSettings();
}

FieldsReached<Part> geometryTransformFields()
{
    using G = PartGeometrySettings;
    // Both lists must run X, Y, Z: the position in them also picks the letter in the widget's name
    // and the side of the data's box. Two getters swapped here would compare an edit with another
    // axis.
    FieldsReached<Part> fields =
        transformFields<G>(&geometryOf, {&G::scaleX, &G::scaleY, &G::scaleZ}, {&G::mirrorX, &G::mirrorY, &G::mirrorZ},
                           &KvProject::useDimensionScalingForGeometry, &KvProject::geometryBoundingBox);
    fields["editRotationX"] = [](const Part& p) { return fieldNumber(p.geometrySettings().rotationX()); };
    fields["editRotationY"] = [](const Part& p) { return fieldNumber(p.geometrySettings().rotationY()); };
    fields["editRotationZ"] = [](const Part& p) { return fieldNumber(p.geometrySettings().rotationZ()); };
    fields["checkInverseMilling"] = [](const Part& p) { return fieldCheck(p.geometrySettings().inverseMilling()); };
    fields["checkCentreGeometry"] = [](const Part& p) { return fieldCheck(p.geometrySettings().centeringGeometry()); };
    return fields;
}

FieldsReached<Part> vectorTransformFields()
{
    using V = VectorSettings;
    // The same scale and mirror rules as for geometry, but measured on the vector data's box and
    // switched by the project's separate flag for vectors. Of the rotations only the one about Z
    // is listed.
    FieldsReached<Part> fields = transformFields<V>(
        &vectorOf, {&V::getScaleX, &V::getScaleY, &V::getScaleZ}, {&V::getMirrorX, &V::getMirrorY, &V::getMirrorZ},
        &KvProject::useDimensionScalingForVector, &KvProject::vectorDataBoundingBox);
    fields["editRotationZ"] = [](const Part& p) { return fieldNumber(p.vectorSettings().getRotationZ()); };
    return fields;
}

// The resolution's method and value, then each comparison's check, tolerance method and value.
FieldsReached<Part> simulationFields()
{
    // Preset and custom are one stored flag read both ways, so exactly one of the two buttons is
    // expected to be checked.
    FieldsReached<Part> fields = {
        {"radioResolutionPreset", FieldOf<Part>::check(&Part::isPresetResolution)},
        {"radioResolutionCustom", [](const Part& p) { return fieldCheck(!p.isPresetResolution()); }},
        {"editResolution", FieldOf<Part>::number(&Part::simulationResolution)},
    };
    // The name is the middle part of four widget names. "MaterialRest" gives checkMaterialRest,
    // radioMaterialRestDefault, radioMaterialRestCustom and editMaterialRestTolerance, so a
    // further comparison that follows this naming needs just one more row.
    const struct {
        const char* name;
        bool (Part::*check)() const;
        bool (Part::*byDefault)() const;
        double (Part::*tolerance)() const;
    } rows[] = {{"MaterialRemoved", &Part::simulationCheckForRemoved, &Part::simulationUseDefaultToleranceForRemoved,
                 &Part::simulationToleranceForRemoved},
                {"MaterialRest", &Part::simulationCheckForRest, &Part::simulationUseDefaultToleranceForRest,
                 &Part::simulationToleranceForRest}};
    for (const auto& r : rows) {
        const QString name = QLatin1String(r.name);
        fields[QStringLiteral("check") + name] = FieldOf<Part>::check(r.check);
        fields[QStringLiteral("radio") + name + QStringLiteral("Default")] = FieldOf<Part>::check(r.byDefault);
        // The part has no getter of its own for the custom method; it is the default flag negated.
        // The row is copied into the lambda because `rows` ends with this function.
        fields[QStringLiteral("radio") + name + QStringLiteral("Custom")] = [r](const Part& p) {
            return fieldCheck(!(p.*r.byDefault)());
        };
        fields[QStringLiteral("edit") + name + QStringLiteral("Tolerance")] = FieldOf<Part>::number(r.tolerance);
    }
    return fields;
}

// A choice's buttons, each checked while the part holds its value.
template <class Get>
FieldsReached<Part> choiceFields(Get get, std::initializer_list<std::pair<const char*, int>> buttons)
{
    // The getter's type is left open so that both a member function of Part and the std::function
    // made by bitmap() can be passed. The numbers must be the ones the part stores: with 2 stored,
    // the button paired with 2 is the one expected to be checked.
    FieldsReached<Part> fields;
    for (const auto& [radio, value] : buttons)
        fields[QLatin1String(radio)] = FieldOf<Part>::choice(get, value);
    return fields;
}

FieldsReached<Part> supportFields()
{
    return choiceFields(&Part::geometryTabMethod, {{"radioSupportsNone", 0},
                                                   {"radioSupportsDefault", 1},
                                                   {"radioSupportsCustom", 2},
                                                   {"radioSupportsFirstPart", 3}});
}

FieldsReached<Part> ambientFields()
{
    FieldsReached<Part> fields = choiceFields(&Part::ambientLevelMethod,
                                              {{"radioLevelBottom", 0}, {"radioLevelTop", 1}, {"radioLevelCustom", 2}});
    // The level is compared just as the part returns it, with no translation added, unlike the
    // block's boundaries in segmentFields.
    fields["editLevel"] = FieldOf<Part>::number(&Part::ambientLevel);
    // Reads the project's flag for the ambient level, which is separate from the one for the block
    // although both pages name their check box alike. A part without a project counts as
    // unchecked.
    fields["checkTranslatedCoords"] = [](const Part& p) {
        return fieldCheck(p.project() && p.project()->useTranslationForAmbient());
    };
    return fields;
}

const BitmapSettings& bitmapOf(const Part& p)
{
    return p.bitmapSettings();
}

// A bitmap setting through the part.
template <class Value>
std::function<Value(const Part&)> bitmap(Value (BitmapSettings::*get)() const)
{
    // Turns a getter of the bitmap settings into one that takes a part, so that FieldOf and
    // choiceFields can use it like a getter of the part itself. It fits only const getters without
    // arguments.
    return [get](const Part& p) { return (bitmapOf(p).*get)(); };
}

FieldsReached<Part> bitmapXYFields()
{
    using B = BitmapSettings;
    FieldsReached<Part> fields =
        choiceFields(bitmap(&B::sizeMethod), {{"radioDimPrecisionFactor", B::SizeFromPrecisionFactor},
                                              {"radioDimUseFileDPI", B::SizeFromFileDpi},
                                              {"radioDimCustom", B::SizeCustom},
                                              {"radioDimUseCustomDPI", B::SizeFromCustomDpi}});
    // The resolution, the factors and the custom sizes are each compared with their own stored
    // value, whichever size method is chosen.
    fields["editDimDPI"] = FieldOf<Part>::number(bitmap(&B::dpi));
    fields["editDimXFactor"] = FieldOf<Part>::number(bitmap(&B::precisionFactorX));
    fields["editDimYFactor"] = FieldOf<Part>::number(bitmap(&B::precisionFactorY));
    fields["editDimCustomX"] = FieldOf<Part>::number(bitmap(&B::sizeX));
    fields["editDimCustomY"] = FieldOf<Part>::number(bitmap(&B::sizeY));
    fields["checkDimKeepAspectRatio"] = FieldOf<Part>::check(bitmap(&B::keepAspectRatio));
    fields["editXTranslation"] = FieldOf<Part>::number(bitmap(&B::panningX));
    fields["editYTranslation"] = FieldOf<Part>::number(bitmap(&B::panningY));
    return fields;
}

FieldsReached<Part> bitmapZFields()
{
    using B = BitmapSettings;
    // The projection getter takes an argument, so it cannot go through bitmap() and is called in a
    // lambda of its own.
    return {{"editZWhite", FieldOf<Part>::number(bitmap(&B::zDepthWhite))},
            {"editZBlack", FieldOf<Part>::number(bitmap(&B::zDepthBlack))},
            {"checkProjection", [](const Part& p) { return fieldCheck(p.bitmapSettings().projectOnGeometry(false)); }}};
}

// The table is built on the first call and shared by all tests, so it must hold nothing that
// belongs to one dialog or project; its functions get the dialog or the part passed in. The names
// serve as more than trace texts: "Support" and "BitmapZ" are also looked up in the table of
// expected message boxes.
const std::vector<PageCase>& pageCases()
{
    static const std::vector<PageCase> cases = {
        {"General",
         [](const DlgPart& d) { return d.generalPage(); },
         {},
         {{"editName", [](const Part& p) { return QString::fromStdString(p.name()); }}}},
        {"Segment", [](const DlgPart& d) { return d.segmentPage(); }, {}, segmentFields()},
        {"Translate", [](const DlgPart& d) { return d.translatePage(); }, {}, translationFields()},
        // The slider stands for the stored resolution only while a preset is chosen.
        {"Simulation",
         [](const DlgPart& d) { return d.simulationPage(); },
         {"sliderResolutionPreset"},
         simulationFields()},
        // Uniform shows whether the stored factors are equal.
        {"Transform",
         [](const DlgPart& d) { return d.transformPage(); },
         {"checkScaleUniform"},
         geometryTransformFields()},
        {"Support", [](const DlgPart& d) { return d.supportPage(); }, {}, supportFields()},
        {"Ambient", [](const DlgPart& d) { return d.ambientPage(); }, {}, ambientFields()},
        {"BitmapXY", [](const DlgPart& d) { return d.bitmapXYPage(); }, {}, bitmapXYFields()},
        {"BitmapZ", [](const DlgPart& d) { return d.bitmapZPage(); }, {}, bitmapZFields()},
        {"VectorTransform",
         [](const DlgPart& d) { return d.vectorTransformPage(); },
         {"checkScaleUniform"},
         vectorTransformFields()},
    };
    return cases;
}

// Asks the page's own binding table, so a widget counts as bound only through the fields the page
// itself lists.
bool isBoundOnPage(const DlgPartPropertyPage* page, const QWidget* widget)
{
    return isBoundInTable(page, page->fields(), widget);
}

// The parameter names the kind of project, which decides the pages the dialog has. Every test
// below runs once for each kind.
class PartPageBindingRoundTrip : public PartDialogFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Each call makes a new project, so a test can change one without affecting the next. A
    // parameter other than "geometry" or "bitmap" gives the vector project, so a new kind needs
    // its own branch here.
    std::unique_ptr<KvProject> makeProject()
    {
        const std::string kind = GetParam();
        if (kind == "geometry")
            return geometryProject();
        if (kind == "bitmap")
            return bitmapProject();
        // Method 1 places X and Y at the positive part side, as the table in translationFields
        // numbers them. Unlike the other two projects, this one is used as built and not read back
        // from a file.
        return vectorProject(1, 1);
    }
};

TEST_P(PartPageBindingRoundTrip, EveryEditableWidgetIsBound)
{
    auto project = makeProject();
    DlgPart dialog(project->part(0), false, nullptr);
    // Counts the pages that were really examined. Missing pages are skipped silently, so without
    // the check at the end the test would also pass if the dialog returned no page at all.
    int pages = 0;
    for (const PageCase& c : pageCases()) {
        DlgPartPropertyPage* page = c.page(dialog);
        if (!page)
            continue;
        SCOPED_TRACE(c.name);
        ++pages;
        // The widgets are found by walking the page and not from its binding table, so an edit
        // that was added to the page but never bound is reported, with its class and object name.
        for (QWidget* w : editableWidgets(page))
            EXPECT_TRUE(isBoundOnPage(page, w)) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    EXPECT_GT(pages, 1);
}

// One page at a time, so that one page's change does not refuse another's (a turned part
// against a custom block).
TEST_P(PartPageBindingRoundTrip, ChangedWidgetsReachThePartAndShowAgain)
{
    // The boxes a walk brings up: default tabs without their shape file (this context loaded
    // none), and a bitmap depth above zero.
    const std::map<std::pair<std::string, std::string>, QString> boxes{
        {{"geometry", "Support"}, QStringLiteral("The default support tab file 'Block.stl' could not be loaded.")},
        {{"bitmap", "BitmapZ"}, QStringLiteral("One of the Bitmap Z-values has a positive value.")}};
    for (const PageCase& c : pageCases()) {
        auto project = makeProject();
        // Mirrors and rotations apart, so that after the walk no two hold the same value and
        // a box or edit bound to another axis shows.
        project->part(0)->geometrySettings().setMirror(true, false, true);
        project->part(0)->geometrySettings().setRotation(10.0, 20.0, 30.0);
        project->part(0)->vectorSettings().setMirror(true, false, false);
        // The comparisons' tolerance methods apart, so that after the walk one holds its
        // default and the other a custom value; their boxes start alike, as a box the walk
        // unticks would leave its tolerance out of it.
        project->part(0)->setSimulationCheckForRemoved(false, false, 0.5);
        project->part(0)->setSimulationCheckForRest(false, true, 0.8);
        // Taken after the preparations above, so that a difference found later comes from the
        // dialog and not from the mirrors, rotations and tolerances set here.
        const std::string before = write(*project);
        // The values are kept by position in the widget list, as the widgets themselves are
        // destroyed with the first dialog. This relies on editableWidgets listing a page's widgets
        // in the same order in both dialogs.
        std::map<std::size_t, QString> changed;
        std::map<std::size_t, QString> names;
        {
            // The inner block closes this dialog before the part is examined and the second dialog
            // opens, so nothing can be read from widgets left over from the walk.
            DlgPart dialog(project->part(0), false, nullptr);
            DlgPartPropertyPage* page = c.page(dialog);
            if (!page)
                continue;
            SCOPED_TRACE(c.name);
            // The dialog must be shown before the walk, because OK stores only what was changed
            // after that.
            dialog.show();
            dialog.setCurrentPage(page);
            const auto box = boxes.find({GetParam(), c.name});
            // Cleared so that the count after OK covers this page alone. An answer is queued only
            // where a box is expected, and before the walk, since the box may appear as soon as a
            // widget changes.
            messages.requests.clear();
            if (box != boxes.end())
                messages.answer(QMessageBox::Ok);
            const std::vector<QWidget*> widgets = editableWidgets(page);
            const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
            // Keeps only widgets the walk reports as changed and drops the derived ones: the
            // resolution slider, for instance, need not show the same position again once the
            // custom method is stored.
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (auto it = shown.find(widgets[i]); it != shown.end() && !c.derived.count(widgets[i]->objectName()))
                    changed[i] = it->second;
            for (const auto& entry : changed)
                names[entry.first] = widgets[entry.first]->objectName();
            // A walk that changed nothing would leave the later loops empty and let the page pass
            // unchecked.
            EXPECT_FALSE(changed.empty());
            ASSERT_TRUE(pressOk(dialog));
            // Said by the walk or by OK.
            if (box != boxes.end()) {
                // Exactly one box is allowed, so a warning given both by the walk and again by OK
                // fails. Only the beginning of the text is compared, so it may go on after it.
                ASSERT_EQ(messages.requests.size(), 1u);
                EXPECT_TRUE(messages.requests[0].text.startsWith(box->second))
                    << messages.requests[0].text.toStdString();
            }
        }
        SCOPED_TRACE(c.name);
        EXPECT_NE(write(*project), before);
        // This looks at the part directly. Reopening alone would not notice two widgets bound to
        // each other's fields, as both would still show what was entered.
        if (!c.reached.empty())
            for (const auto& [index, shown] : changed)
                expectWidgetReachedItsField(names[index], shown, c.reached, *project->part(0));
        // Opened on the same part in memory, so this compares storing and loading by the dialog,
        // not the project file.
        DlgPart again(project->part(0), false, nullptr);
        again.show();
        again.setCurrentPage(c.page(again));
        const std::vector<QWidget*> widgets = editableWidgets(c.page(again));
        for (const auto& [index, shown] : changed) {
            // Stops before indexing past the end if the reopened page lists fewer widgets than the
            // first one did.
            ASSERT_LT(index, widgets.size());
            EXPECT_TRUE(showsSame(shownValue(widgets[index]), shown)) << widgets[index]->objectName().toStdString();
        }
    }
}

TEST_P(PartPageBindingRoundTrip, UnchangedDialogStoresWhatItLoaded)
{
    auto project = makeProject();
    const std::string loaded = write(*project);
    DlgPart dialog(project->part(0), false, nullptr);
    dialog.show();
    // Marks every page as modified without touching a widget. OK stores only what was changed, so
    // without this it would have nothing to write back and the comparison would hold trivially.
    for (const PageCase& c : pageCases())
        if (DlgPartPropertyPage* page = c.page(dialog))
            page->setModified();
    EXPECT_TRUE(pressOk(dialog));
    // Compares the whole written project, so a value rounded by an edit or altered by a page the
    // test does not name shows up too.
    EXPECT_EQ(write(*project), loaded);
}

// The strings must match those tested in makeProject and the first half of the keys in the table
// of expected boxes. Three tests on three kinds make nine runs.
INSTANTIATE_TEST_SUITE_P(Projects, PartPageBindingRoundTrip, ::testing::Values("geometry", "bitmap", "vector"));

} // namespace
} // namespace kelvora::test
