// The Preferences dialog of the program's window: what its pages show, and what applying a
// change that reloads the driver libraries shows while they load.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/splash.h"
#include "dialogs/preferences/dlg_preferences.h"
#include "help/dlg_graphics_card.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/txt.h"
#include "foundation/core/enum_codes.h"

#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlainTextEdit>

#include <filesystem>

namespace kelvora::test {
namespace {

using PreferencesScenarios = ProgramScenario;

// With "Use from postprocessor" ticked the Units page shows the feed unit the project's
// postprocessor writes, not the first entries of its combos.
TEST_F(PreferencesScenarios, UnitsPageShowsThePostprocessorsFeedUnit)
{
    const PostProcessor* postProcessor = project().millingMachine()->getPostProcessor();
    ASSERT_NE(postProcessor, nullptr);
    ASSERT_EQ(postProcessor->timeUnit(), TimeUnit::Minute) << "a fresh install writes feeds per minute";
    ASSERT_TRUE(context().preferences().feedrateUsePostProc()) << "a fresh install follows the postprocessor";
    // The dialog's widgets are read into locals while it is open and checked only after trigger()
    // has returned, when the dialog is closed.
    QString distance, time;
    bool ticked = false;
    // The answer is queued before trigger(), because a modal dialog keeps that call busy until
    // something closes it.
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        QWidget* units = showTab(dialog, QStringLiteral("Units"));
        // Without a Units tab the three locals keep false and empty texts. The dialog is still
        // cancelled below, so the test ends with failed expectations instead of waiting on an open
        // dialog.
        if (units) {
            ticked = child<CheckBox>(units, QStringLiteral("checkFeedrateUnitsFromPostProc"))->isChecked();
            distance = child<ComboBoxWithIDs>(units, QStringLiteral("comboUnitsDistance"))->currentText();
            time = child<ComboBoxWithIDs>(units, QStringLiteral("comboUnitsTime"))->currentText();
        }
        pressCancel(dialog);
    });
    trigger(QStringLiteral("actionPreferences"));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(distance, ::Txt::getLengthUnitName(enumCode(postProcessor->distanceUnit())));
    EXPECT_EQ(time, ::Txt::getTimeUnitName(enumCode(TimeUnit::Minute)));
}

// Advanced > Graphics > "Graphics card info" shows the driver the views draw with, as that
// driver names itself, and Copy puts it on the clipboard.
TEST_F(PreferencesScenarios, GraphicsCardInfoShowsTheViewsDriverAndCopiesIt)
{
    // glGetString answers only for the context current on this thread, so the views' context is
    // made current before the driver is asked for its name.
    window().makeViewContextCurrent();
    QOpenGLContext* views = QOpenGLContext::currentContext();
    ASSERT_NE(views, nullptr) << "the window's views have their context";
    const QString renderer =
        QString::fromUtf8(reinterpret_cast<const char*>(views->functions()->glGetString(GL_RENDERER)));
    // An empty name has to stop the test here: it would equal an empty label, and any clipboard
    // text contains it.
    ASSERT_FALSE(renderer.isEmpty());
    // Gives "major.minor", so 4 and 6 become "4.6". The label may go on after that with the
    // driver's own wording, which is why only its start is compared.
    const QString version =
        QStringLiteral("%1.%2").arg(views->format().majorVersion()).arg(views->format().minorVersion());
    const QSet<QByteArray> extensions = views->extensions();
    ASSERT_FALSE(extensions.isEmpty());

    QString shownRenderer, shownVersion, clipboard;
    QStringList shownExtensions;
    // The handlers are queued in the order the dialogs open: Preferences first, then the card that
    // its button brings up.
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        QWidget* advanced = showTab(dialog, QStringLiteral("Advanced"));
        ASSERT_NE(advanced, nullptr);
        click(advanced, QStringLiteral("Graphics card info"));
        pressCancel(dialog);
    });
    modals.then<DlgGraphicsCard>([&](DlgGraphicsCard& card) {
        shownRenderer = child<QLabel>(&card, QStringLiteral("labelRenderer"))->text();
        shownVersion = child<QLabel>(&card, QStringLiteral("labelVersion"))->text();
        // The card lists one extension per line. A trailing line break would add an empty entry
        // here and upset the count compared below.
        shownExtensions = child<QPlainTextEdit>(&card, QStringLiteral("textExtensions"))->toPlainText().split('\n');
        click(&card, QStringLiteral("Copy"));
        clipboard = QApplication::clipboard()->text();
        click(&card, QStringLiteral("Close"));
    });
    trigger(QStringLiteral("actionPreferences"));
    // Both handlers must have run, otherwise the texts compared below are just the empty starting
    // values.
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_EQ(shownRenderer, renderer);
    EXPECT_TRUE(shownVersion.startsWith(version))
        << shownVersion.toStdString() << " of a " << version.toStdString() << " context";
    // Count and membership are compared, not order, since a QSet keeps its entries in no fixed
    // order.
    EXPECT_EQ(shownExtensions.size(), extensions.size());
    for (const QString& extension : shownExtensions)
        EXPECT_TRUE(extensions.contains(extension.toLatin1())) << extension.toStdString();
    EXPECT_TRUE(clipboard.contains(QStringLiteral("Renderer: ") + renderer)) << clipboard.toStdString();
    EXPECT_TRUE(clipboard.contains(shownExtensions.value(0))) << clipboard.toStdString();
}

// The splash windows that come and go, and the cursor at the moment each goes.
class SplashWatcher : public QObject {
public:
    // The program creates the splash itself, so the test has no pointer to it. A filter on the
    // application object sees the events of the other objects too and can pick the splash out by
    // its type.
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<SplashScreen*>(watched)) {
            if (event->type() == QEvent::Show)
                ++shown;
            if (event->type() == QEvent::Hide) {
                ++hidden;
                // The cursor has to be read at the moment of hiding, since it is back to normal
                // once the command has returned. overrideCursor() is null when none is set, which
                // counts as not busy, and a later hide overwrites the value of an earlier one.
                const QCursor* cursor = QGuiApplication::overrideCursor();
                busyWhenHidden = cursor && cursor->shape() == Qt::WaitCursor;
            }
        }
        // False passes the event on to its receiver, so watching changes nothing in what the
        // program does.
        return false;
    }
    int shown = 0;
    int hidden = 0;
    bool busyWhenHidden = false;
};

// Another drivers folder reloads the driver libraries with the new context: the splash is up
// and the cursor busy while they load, and both are gone afterwards.
TEST_F(PreferencesScenarios, ReloadingTheLibrariesShowsTheSplashAndTheBusyCursor)
{
    // The same drivers in another folder: the reload finds them all and asks nothing more.
    const std::filesystem::path from = context().preferences().driversLocation();
    const std::filesystem::path to = std::filesystem::path(scratchPath(QStringLiteral("drivers")).toStdString());
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    // Counted before the change and required to be above zero, so that the comparison after the
    // reload cannot succeed as 0 == 0.
    const std::size_t machines = context().machineLibrary().count();
    ASSERT_GT(machines, 0u);

    messages.expect(QStringLiteral("the project needs to be closed"), QMessageBox::Yes);
    // Created after the main window's start and before the command, so the counters hold only
    // splashes shown from here on.
    SplashWatcher splash;
    modals.then<DlgPreferences>([&](DlgPreferences& dialog) {
        QWidget* general = showTab(dialog, QStringLiteral("General"));
        ASSERT_NE(general, nullptr);
        const QString folder = QString::fromStdString(to.string());
        // Queued just before the click that opens the file dialog. The folder is captured by
        // value, so the handler does not depend on this lambda's local variable.
        files.then([folder](QFileDialog& d) { FileDialogDriver::enter(d, folder); });
        click(general, QStringLiteral("btnBrowseDriversFolder"));
        pressOk(dialog);
    });
    trigger(QStringLiteral("actionPreferences"));
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_EQ(context().preferences().driversLocation(), to)
        << "the new folder applied; asked: " << messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(context().machineLibrary().count(), machines) << "the libraries came from the new folder";
    EXPECT_EQ(splash.shown, 1) << "the splash is up while the libraries load";
    EXPECT_EQ(splash.hidden, 1);
    EXPECT_TRUE(splash.busyWhenHidden) << "the cursor is busy until the splash goes";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "and normal again afterwards";
    EXPECT_FALSE(scenarioProgram()->hasSplash());
    // One box in all, the question about closing the project. A driver missing from the copied
    // folder that made the reload ask something would raise the count.
    EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace kelvora::test
