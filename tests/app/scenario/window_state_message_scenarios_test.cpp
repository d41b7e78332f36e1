// Window-state scenarios of the messages around files, the simulation and the language: names
// from the user's disk show in questions as they stand, a box about a file that failed names
// it, a change of the zero point alone keeps the simulation without a warning about its
// reset, and the views' indicator labels follow a language chosen while the program runs.

#include "window_state_scenario.h"

#include "app/kv_app.h"
#include "dialog_tabs.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/preferences/dlg_preferences.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/render/render_control.h"
#include "foundation/platform/data_folders.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "support/marked_translation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/ext_message_dialog.h"
#include "ui/toolkit/message_box_runner.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTextDocument>

#include <array>
#include <filesystem>
#include <string>

namespace kelvora::test {
namespace {

// The main text of the box the request opens, as the user reads it on the screen.
QString shownText(const MessageBoxRequest& request)
{
    WidgetMessageBoxRunner::Built built = WidgetMessageBoxRunner::build(nullptr, request);
    if (auto* box = dynamic_cast<ExtMessageDialog*>(built.box.get()))
        box->prepareToShow();
    const auto* label = built.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {};
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// A project saved under a name that looks like markup, changed, then left for a new one: the
// question names it as the file is called, not as markup would render it.
TEST_F(WindowStateScenario, NamesFromTheDiskShowInQuestionsAsTheyStand)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    const QString name = QStringLiteral("<b>Lid &amp; <i>base");
    const QString path = scratchPath(name + QStringLiteral(".kvj"));
    files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
    trigger("actionProject_SaveAs");
    ASSERT_EQ(QString::fromStdString(project().name()), name);
    project().setModified();
    expected.expect(QStringLiteral("Save changes to"), QMessageBox::No);
    trigger("actionVector_Project_New");
    ASSERT_TRUE(expected.allShown());
    ASSERT_FALSE(expected.requests.empty());
    EXPECT_EQ(shownText(expected.requests.back()), QStringLiteral("Save changes to '%1'?").arg(name));
}

// A file of each kind that cannot be read, loaded through its command: the box says which
// file it speaks of, first, with its whole path.
TEST_F(WindowStateScenario, FileErrorBoxesNameTheFile)
{
    struct Case {
        const char* command;
        const char* file;
        std::string content;
        const char* caption;
    };
    static constexpr char kNotAProject[] = "\0\xff\xfe not a project";
    const Case cases[] = {
        {"actionProject_LoadGeometryFile", "broken.stl", "solid broken\n facet normal nonsense\n", "Geometry File"},
        {"actionProject_LoadVectorFile", "broken.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=", "Vector File"},
        {"actionProject_LoadBitmapFile", "broken.png", "\x89PNG not really", "Bitmap File Error"},
        {"actionProject_Open", "broken.kvj", std::string(kNotAProject, sizeof kNotAProject - 1), "Project Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString path = scratchPath(QString::fromLatin1(c.file));
        ASSERT_TRUE(writeFileBytes(path.toStdString(), c.content));
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        const QString named = QStringLiteral("File '%1':\n").arg(QDir::toNativeSeparators(path));
        expected.expect(named, QMessageBox::Ok);
        const std::size_t before = expected.requests.size();
        trigger(c.command);
        EXPECT_TRUE(expected.allShown());
        expected.clear();
        ASSERT_GT(expected.requests.size(), before);
        const MessageBoxRequest& box = expected.requests.back();
        EXPECT_TRUE(box.text.startsWith(named)) << box.text.toStdString();
        EXPECT_TRUE(box.caption.contains(QString::fromLatin1(c.caption))) << box.caption.toStdString();
    }
}

// The simulation is made and hidden again; the zero point is moved to the block's bottom in
// the part dialog: OK asks nothing, the simulation stays. A change that does apply to the
// simulation (its resolution) still warns before it is applied.
TEST_F(WindowStateScenario, AZeroPointChangeAloneKeepsTheSimulationWithoutAWarning)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    trigger("actionShowSimulation");
    auto* simulated = waitForWindow<DlgSimulationItems>(60000);
    ASSERT_NE(simulated, nullptr);
    // Nothing is calculated yet: Calculate asks first.
    expected.expect(QStringLiteral("Do you want to calculate them now?"), QMessageBox::Yes);
    click(simulated->calculateButton());
    ASSERT_TRUE(waitUntil([&] { return !part().gridSimulatedOperations().empty(); }, 60000));
    click(simulated->hideButton());
    ASSERT_TRUE(waitUntil([&] { return !simulated->isVisible(); }));
    ASSERT_NE(part().translationMethodZ(), 2) << "the block's bottom is not the zero point yet";

    modals.then<DlgPart>([&](DlgPart& dialog) {
        QWidget* page = showTab(dialog, QStringLiteral("Zero-point"));
        click(child<QRadioButton>(page, QStringLiteral("radioZPartBottom")));
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_EQ(part().translationMethodZ(), 2);
    EXPECT_FALSE(part().gridSimulatedOperations().empty()) << "the simulation was reset";

    const int resolution = part().simulationResolution();
    expected.expect(QStringLiteral("Changes that apply to the simulation will cause the simulation to be reset."),
                    QMessageBox::Ok);
    modals.then<DlgPart>([&](DlgPart& dialog) {
        QWidget* page = showTab(dialog, QStringLiteral("Simulation"));
        auto* slider = child<QSlider>(page, QStringLiteral("sliderResolutionPreset"));
        ASSERT_NE(slider, nullptr);
        slider->setFocus();
        QTest::keyClick(slider, slider->value() < slider->maximum() ? Qt::Key_Right : Qt::Key_Left);
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(expected.allShown());
    EXPECT_NE(part().simulationResolution(), resolution);
}

// A language folder in the program's own place while the test runs: every text of the
// translation source translated as "[text]", Qt's file standing in as well.
class InstalledLanguage {
public:
    explicit InstalledLanguage(const char* code) : m_folder(platform::installedDataDir() / "Language" / code)
    {
        std::filesystem::create_directories(m_folder);
        const std::filesystem::path marked = MarkedTranslation::compiledPath().toStdString();
        for (const std::string& name : {std::string("Kelvora_") + code + ".qm", std::string("qtbase_") + code + ".qm"})
            std::filesystem::copy_file(marked, m_folder / name, std::filesystem::copy_options::overwrite_existing);
    }
    ~InstalledLanguage()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;

private:
    std::filesystem::path m_folder;
};

// Options > Preferences, another language, OK (and Yes to closing the project): the labels the
// views draw at their orientation indicators are the new language's, not those of the start.
TEST_F(WindowStateScenario, TheViewsLabelsFollowALanguageChosenWhileTheProgramRuns)
{
    ASSERT_EQ(RenderControl::labelText(1), QStringLiteral("On your machine"));
    const InstalledLanguage dutch("nl");
    expected.expect(QStringLiteral("In order to apply the changes the project needs to be closed"), QMessageBox::Yes);
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        QWidget* general = showTab(dialog, QStringLiteral("General"));
        ASSERT_NE(general, nullptr);
        chooseItem(child<ComboBoxWithCodes>(general, QStringLiteral("comboLanguage")), QStringLiteral("Nederlands"));
        pressOk(dialog);
    });
    trigger(QStringLiteral("actionPreferences"));
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(expected.allShown());
    const std::array<QString, 3> shown = {RenderControl::labelText(0), RenderControl::labelText(1),
                                          RenderControl::labelText(2)};
    // Back to English before anything is asserted that could stop the test.
    ASSERT_NE(kvApp(), nullptr);
    kvApp()->setLanguage(QStringLiteral("en"));
    context().preferences().setLanguage("en");
    Preferences::storeLanguage(QStringLiteral("en"));
    EXPECT_EQ(shown[0], markedText(QStringLiteral("In Kelvora")));
    EXPECT_EQ(shown[1], markedText(QStringLiteral("On your machine")));
    EXPECT_EQ(shown[2], markedText(QStringLiteral("(X and Y swapped)")));
    EXPECT_EQ(RenderControl::labelText(1), QStringLiteral("On your machine")) << "and English again";
}

} // namespace
} // namespace kelvora::test
