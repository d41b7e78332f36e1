/*
 * Drives the real wizard, projects, toolpath calculation and NC writer under test, with the
 * surrounding application replaced by classes that record calls and give queued answers. SetUp
 * installs strategies and view scenes, empties the user's settings, then builds context, messages,
 * shell and runner, each on top of the one before where it depends on it. A run begins with a new
 * project in the shell, into which the shell's STL is read; calculating and writing then go
 * through the shell. The runner keeps a plain pointer to the shell, so TearDown releases the
 * runner first.
 */
#include "wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_single_sided_material_page.h"
#include "wizard/wizard_contouring_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_operations.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"

#include "drawing/scene/drawing_view_scene.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/file_stl.h"
#include "model/settings/application_context.h"
#include "model/settings/context_load_control.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "projectfile/stored_default_project.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"

#include "support/fake_progress.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace kelvora::test {

namespace {

// Passed to initialize in SetUp; its empty callback lets the context start on a cleared store
// without any reaction to a missing drivers directory.
class QuietLoadControl final : public IContextLoadControl {
public:
    void driversDirectoryMissing() override {}
};

// Runs before the context is built and again after it is released, so settings pass neither into a
// test from outside nor from one test to the next.
void clearUserStore()
{
    // The scope, organisation and application name must match those SetUp writes with, or a
    // different store would be emptied.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.clear();
    raw.sync();
}

} // namespace

// ---- RecordingMessages ----

RecordingMessages::RecordingMessages()
{
    // The runner is one global slot. The destructor sets it to null and does not restore a
    // previous runner, so two of these objects must not overlap in time.
    Messenger::setRunner(this);
}

RecordingMessages::~RecordingMessages()
{
    // Unregistered before the members go, so that Messenger does not keep a pointer to a destroyed
    // object.
    Messenger::setRunner(nullptr);
    // One failure for each entry left over: with two boxes expected and one shown, the second
    // entry's text is reported here.
    for (const Expected& e : expected)
        ADD_FAILURE() << "an expected message box never came: " << e.textPart.toStdString();
}

// Answers at once without opening a window, so the calling wizard code continues in the same call.
MessageBoxAnswer RecordingMessages::run(QWidget*, const MessageBoxRequest& request)
{
    // Recorded before the expectation is looked at, so tests can read the text of an unexpected
    // box too.
    requests.push_back(request);
    // The two texts are joined by a line break only if the second exists; an expected text that
    // spans both has to contain that break.
    const QString text =
        request.text + (request.informativeText.isEmpty() ? QString() : '\n' + request.informativeText);
    if (expected.empty()) {
        ADD_FAILURE() << "an unexpected message box '" << request.caption.toStdString() << "': " << text.toStdString();
        // The failure above does not stop the test, so the caller still needs an answer: it gets
        // the box's default button.
        return {request.defaultButton, true, false};
    }
    // Copied because pop_front destroys the entry. It is consumed even if the text turns out not
    // to match, which keeps later boxes paired with their own entries.
    const Expected next = expected.front();
    expected.pop_front();
    EXPECT_TRUE(text.contains(next.textPart))
        << "the message box says '" << text.toStdString() << "', expected '" << next.textPart.toStdString() << "'";
    return {next.button, true, false};
}

// ---- FakeWizardShell ----

FakeWizardShell::~FakeWizardShell() = default;

// Replaces the held project, so pointers from an earlier currentProject() end here. The result is
// true even when the STL could not be read; the project then simply has no geometry.
bool FakeWizardShell::newProject(bool)
{
    ++newProjects;
    m_project = KvProject::createNewProject();
    if (!m_stlPath.empty()) {
        File_STL file(m_stlPath);
        GeometryBuilder builder;
        FakeProgress progress;
        if (file.read(&progress, &builder, false) == LoadResult::Loaded) {
            auto geometry = builder.createGeometry();
            // A saved project names the file it reads back.
            geometry->setFilePath(m_stlPath);
            m_project->addGeometry(std::move(geometry));
        }
    }
    // The geometry was added after the part was made, so the part's bounds are brought up to date
    // before a wizard reads them.
    m_project->part(0)->updateBoundings(true);
    return true;
}

// Code 0 means no error. Otherwise the code is stored with the part index, which stays -1 if
// findErrors sets none; the operation index is not kept.
bool FakeWizardShell::checkProject(KvProject* project)
{
    int part = -1, operation = -1;
    const int code = project->findErrors(&part, &operation, nullptr);
    if (code != 0)
        projectErrors.push_back({code, part});
    return code == 0;
}

// Counts attempts, not successes: the outcome of calculate is not looked at here, and
// writeNcProgram asks the operation itself afterwards.
void FakeWizardShell::calculateToolpaths(KvProject*, const std::vector<OperationBase*>& operations)
{
    for (OperationBase* operation : operations) {
        FakeProgress progress;
        operation->calculate(&progress, false);
        ++calculations;
    }
}

std::unique_ptr<Geometry> FakeWizardShell::loadGeometryFile(const KvProject& project, QWidget* parent,
                                                            std::string* chosenPath)
{
    // Looked up on each call, so a test may install its application shell after this object was
    // made. Without one, chosenPath is left as it was.
    IAppShell* shell = appShell();
    return shell ? shell->loadGeometryFile(std::string(), project, nullptr, parent, chosenPath) : nullptr;
}

std::unique_ptr<BitmapData> FakeWizardShell::loadBitmapFile(QWidget* parent, std::string* chosenPath)
{
    IAppShell* shell = appShell();
    return shell ? shell->loadBitmapFile(std::string(), parent, chosenPath) : nullptr;
}

bool FakeWizardShell::loadVectorFile(const std::string& path)
{
    // A path given by the caller wins over the one the test has set.
    const std::string file = path.empty() ? vectorPath : path;
    if (file.empty() || !m_project)
        return false;
    VectorDataLoad load(file);
    FakeProgress progress;
    std::unique_ptr<VectorData> data;
    const LoadResult result = load.load(progress, &data, m_project->preserveCurveDirection(),
                                        &m_project->vectorDataCollection(), std::string());
    if (result != LoadResult::Loaded || !data)
        return false;
    // The old vector data goes only after the new file has been read, so a failed load leaves the
    // project as it was.
    m_project->removeAllVectorData(false);
    m_project->addVectorData(std::move(data), false);
    return true;
}

// Returns the written path, or an empty string when there is no target, a toolpath is still absent
// or the writer fails.
std::string FakeWizardShell::writeNcProgram(KvProject* project)
{
    if (ncPath.empty())
        return {};
    // As the program's output: what is not calculated is calculated first, and a part with an
    // operation that still has no toolpath gets no program.
    for (OperationBase* operation : project->activePart()->allOperations()) {
        if (!operation->isToolpathCalculated())
            calculateToolpaths(project, {operation});
        // Asked anew because calculateToolpaths reports no result. One such operation ends the
        // whole program, before anything is written.
        if (!operation->isToolpathCalculated(true))
            return {};
    }
    // Only the active part is collected: a project with several parts needs one call for each,
    // with that part made active.
    NcProgramInput input = collectNcProgram(*project->activePart(), 0, false);
    NcProgramWriter writer(ncPath, false);
    if (writer.write(input, nullptr) != NcWriteResult::Written)
        return {};
    return ncPath;
}

// ---- pages and the test wizard ----

PlaceholderPage::PlaceholderPage(DlgWizardBase* dialog, const QString& title) : WizardPageBase(dialog)
{
    setWindowTitle(title);
    // A virtual call in a constructor reaches this class's own buildUi, not an override in a
    // derived class.
    buildUi();
}

void PlaceholderPage::buildUi()
{
    // Giving the page as parent installs the layout on it and lets Qt delete it, and the edit,
    // with the page.
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    layout->addWidget(edit);
}

Basic3DTestWizard::Basic3DTestWizard(Wizard* runner, KvProject* project) : DlgWizardBase(nullptr, runner, project)
{
    auto* startPage = new PlaceholderPage(this, QStringLiteral("Type"));
    geometryPage = new PlaceholderPage(this, QStringLiteral("Geometry"));
    materialPage = new Wizard3DSingleSidedMaterialPage(this);
    roughingPage = new WizardRoughingPage(this);
    finishingPage = new WizardFinishingPage(this);
    contouringPage = new WizardContouringPage(this);
    sendPage = new WizardSendToMachinePage(this);
    setWindowTitle(QStringLiteral("Basic 3D Wizard"));
    // The list order is the order of the steps. The element type is spelled out because the
    // pointers are of different page classes, from which a braced list cannot deduce one.
    for (QWizardPage* page : std::initializer_list<QWizardPage*>{startPage, geometryPage, materialPage, roughingPage,
                                                                 finishingPage, contouringPage, sendPage})
        addWizardPage(page);
    // With ids counted from 0 in list order, 1 is the geometry page, so the run opens past the
    // type page.
    setStartId(1);
    connectPageSignals();
    project->setActivePartIndex(0);
    project->part(0)->updateBoundings(true);
    checkSpeeds();
}

OperationBase* Basic3DTestWizard::createOperation(Part* part, const QString& name)
{
    return createGeometryStepOperation(part, name);
}

// The finishing operation sets the border method for roughing and contouring; without a finishing
// operation both keep their own.
void Basic3DTestWizard::completeProject()
{
    Operation* finishing = runner()->finishingOperation(0);
    if (!finishing)
        return;
    if (Operation* roughing = runner()->roughingOperation())
        roughing->setBorderMethod(finishing->borderMethod());
    if (Operation* contour = runner()->contourOperation(0))
        contour->setBorderMethod(finishing->borderMethod());
}

// A cutter change travels forward only: from roughing to finishing and contouring, from finishing
// to contouring alone, and from other pages nowhere.
void Basic3DTestWizard::syncCutterToNextPages(WizardPageBase* page)
{
    if (page == roughingPage) {
        finishingPage->checkForCutterSyncWithPrevious();
        contouringPage->checkForCutterSyncWithPrevious();
    } else if (page == finishingPage) {
        contouringPage->checkForCutterSyncWithPrevious();
    }
}

// ---- the suite ----

void WizardSuite::SetUp()
{
    test::installStrategies();
    // Parts get their view scenes, so that what the wizard shows and hides is what is written.
    test::installViewScenes();
    clearUserStore();
    // The shipped support shapes, so that default tabs are real tabs.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    // Has to stand between clearing the store and building the context: earlier it would be wiped,
    // later initialize would already have run without it.
    raw.setValue(QStringLiteral("8.1/Preferences/File Locations/SupportsLocation"),
                 QString::fromStdString(dataPath("../resources/share/Supports")));
    raw.sync();
    context = std::make_unique<ApplicationContext>();
    // Set before initialize, so the factory is in place for whatever that call creates.
    context->setDefaultProjectFactory(&StoredDefaultProject::create);
    QuietLoadControl control;
    context->initialize(control, std::string());
    EXPECT_TRUE(context->loadSupportTabShapes());
    messages = std::make_unique<RecordingMessages>();
    shell = std::make_unique<FakeWizardShell>(dataPath("wizard/data/box_80x40x25.stl"));
    runner = std::make_unique<Wizard>(shell.get());
}

void WizardSuite::TearDown()
{
    // Reverse order of building: the runner before the shell it points to, and the shell with its
    // project before the context. Releasing messages here reports unanswered expectations while
    // the test is still current.
    runner.reset();
    shell.reset();
    messages.reset();
    context.reset();
    // After the context is gone, so that anything it saved on the way is removed as well.
    clearUserStore();
    test::removeStrategies();
    test::removeViewScenes();
}

void WizardSuite::beginRun(int type)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(shell->newProject(false));
    runner->beginRun(type, false);
}

void expectPageShownWhole(QWizard& dialog, const std::string& where)
{
    // Lets pending layout and show events run first, as sizes read before them could be outdated.
    QCoreApplication::processEvents();
    QWizardPage* page = dialog.currentPage();
    ASSERT_NE(page, nullptr) << where;
    const QRect area = page->rect();
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show with the page, so controls hidden on
        // purpose are skipped even if the dialog itself is not on screen.
        const bool control =
            qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget);
        // A combo box's own edit follows the box.
        if (!control || !widget->isVisibleTo(page) || qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        const std::string name =
            where + " " + widget->metaObject()->className() + " '" + widget->objectName().toStdString() + "'";
        QSize needs = widget->minimumSizeHint();
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            // Scaled contents adapt to any size, so such a label has no minimum. An unscaled 120 x
            // 80 picture in a label 100 wide fails the width check.
            if (label->hasScaledContents())
                needs = QSize(0, 0);
            else if (!label->pixmap().isNull())
                needs = label->pixmap().size();
            else if (label->wordWrap())
                needs = QSize(0, label->heightForWidth(label->width()));
            else
                needs = label->sizeHint();
        }
        EXPECT_GE(widget->height(), needs.height()) << name;
        EXPECT_GE(widget->width(), needs.width()) << name;
        // Brings nested widgets into page coordinates: a label at (10, 10) in a frame at (200, 50)
        // is compared as (210, 60).
        const QRect placed(widget->mapTo(page, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(area.contains(placed)) << name;
    }
}

void WizardSuite::saveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = QString::fromStdString(kelvora::test::buildPath("wizard/artefacts"));
    // Creates missing parent folders too, and does no harm if the folder exists.
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png")))
        << name;
}

} // namespace kelvora::test
