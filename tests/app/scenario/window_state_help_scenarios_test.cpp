// Every way into the help opens a page of the help file the program ships: F1 over the project
// tree, the NC file list, an open menu and the start screen, the Help menu's entries, a dialog's
// Help button and a message box's "Click here for help". The viewer is the tests' stand-in
// (tests/fakebin/assistant), which logs the pages it is asked for; the pages are looked up in
// the built help file itself, read with SQLite (python3), not through the program.

#include "window_state_scenario.h"

#include "app/dlg_start.h"
#include "app/kv_app.h"
#include "app/main_window_form.h"
#include "app/navi/kv_nc_list_view.h"
#include "dialogs/preferences/dlg_preferences.h"
#include "foundation/preferences/preferences.h"
#include "help/help_assistant.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/menus.h"
#include "ui/toolkit/message_box_runner.h"
#include "ui/toolkit/messenger.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kelvora::test {
namespace {

const QString kPagePrefix = QStringLiteral("stdin [setSource qthelp://com.quillonworks.kelvora/doc/");

// The stand-in viewer behind the program's help while the test runs: its log in the test's
// folder, the viewer ended (and the real one back) at the end.
class StandInViewer {
public:
    explicit StandInViewer(const QString& log) : m_help(scenarioProgram()->helpAssistant()), m_log(log)
    {
        m_help.stop();
        m_previous = m_help.program();
        qputenv("FAKE_LOG", log.toLocal8Bit());
        m_help.setProgram(QString::fromStdString(dataPath("fakebin/assistant")));
    }
    ~StandInViewer()
    {
        m_help.stop();
        m_help.setProgram(m_previous);
        qunsetenv("FAKE_LOG");
    }
    StandInViewer(const StandInViewer&) = delete;
    StandInViewer& operator=(const StandInViewer&) = delete;

    // The command lines the viewer read so far.
    QStringList commands() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("stdin ["));
    }
    // The next command after the count read before; empty when none came in time.
    QString nextCommand(qsizetype before) const
    {
        QStringList lines;
        waitUntil([&] { return (lines = commands()).size() > before; }, 10000);
        return lines.size() > before ? lines[before] : QString();
    }

private:
    HelpAssistant& m_help;
    QString m_log;
    QString m_previous;
};

// The pages the help file holds, as its own table of files lists them.
QStringList pagesOfHelpFile(const QString& helpFile)
{
    QProcess reader;
    reader.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sqlite3, sys\n"
                        "for (name,) in sqlite3.connect(sys.argv[1]).execute('SELECT Name FROM FileNameTable'):\n"
                        "    print(name)\n"),
         helpFile});
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// A box with a help link, shown as the program shows it; its link is clicked as a user does,
// then the box is closed. Any other box fails the test.
class HelpLinkClicker : public IMessageBoxRunner {
public:
    HelpLinkClicker() : m_previous(&Messenger::runner()) { Messenger::setRunner(this); }
    ~HelpLinkClicker() override { Messenger::setRunner(m_previous); }
    HelpLinkClicker(const HelpLinkClicker&) = delete;
    HelpLinkClicker& operator=(const HelpLinkClicker&) = delete;

    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        captions << request.caption;
        EXPECT_FALSE(request.helpTopic.isEmpty()) << "a box without help link: " << request.text.toStdString();
        WidgetMessageBoxRunner::Built built = WidgetMessageBoxRunner::build(parent, request);
        QMessageBox* box = built.box.get();
        QTimer::singleShot(0, box, [box] {
            QLabel* link = nullptr;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text().contains(QStringLiteral("Click here for help")))
                    link = label;
            EXPECT_NE(link, nullptr) << "no help link in the box";
            if (link) {
                const QPoint onText(link->fontMetrics().horizontalAdvance(QStringLiteral("Click")) / 2,
                                    link->height() / 2);
                QTest::mouseClick(link, Qt::LeftButton, {}, onText);
            }
            box->done(QMessageBox::Ok);
        });
        box->exec();
        return {QMessageBox::Ok, true, false};
    }

    QStringList captions;

private:
    IMessageBoxRunner* m_previous;
};

// Every help entry sends the viewer to a page that the shipped help file holds, and no box
// says the help cannot be found or the viewer cannot start.
TEST_F(WindowStateScenario, EveryHelpEntryOpensAPageOfTheShippedHelpFile)
{
    const Preferences& preferences = context().preferences();
    ASSERT_TRUE(QFile::exists(preferences.helpCollectionFile())) << preferences.helpCollectionFile().toStdString();
    const QStringList pages = pagesOfHelpFile(preferences.helpFile());
    ASSERT_FALSE(pages.isEmpty()) << "no pages read from " << preferences.helpFile().toStdString();
    const StandInViewer viewer(scratchPath("viewer.log"));
    KvNaviViewSet* navigation = window().naviViewSet();
    QMenu* fileMenu = window().form().menuFile;

    struct Entry {
        const char* name;
        std::function<void()> use;
        QString page; // empty: the contents
    };
    const auto clickInto = [](QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() - 5));
        QApplication::processEvents();
    };
    const Entry entries[] = {
        {"F1 over the project tree",
         [&] {
             clickInto(tree->viewport());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
         },
         "hid_projecttree.htm"},
        {"F1 over the NC file list",
         [&] {
             clickInto(navigation->ncListView().viewport());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
         },
         "hid_ncfilelist.htm"},
        {"Help > Help Contents", [&] { trigger("actionHelp"); }, {}},
        {"Help > Quick Start", [&] { trigger("actionQuickStart"); }, "hidm_help_quick_start.htm"},
        {"F1 in the open File menu",
         [&] {
             fileMenu->popup(window().mapToGlobal(QPoint(10, 10)));
             ASSERT_TRUE(waitUntil([&] { return fileMenu->isVisible(); }));
             QTest::keyClick(fileMenu, Qt::Key_F1);
             fileMenu->close();
         },
         "hidm_file.htm"},
        {"F1 in the start screen",
         [&] {
             // The dialog itself for once, then the end-to-end hook's answer again.
             struct HookBack {
                 ~HookBack()
                 {
                     setStartScreenRunner([](DlgStart&) { return int(QDialog::Rejected); });
                 }
             } hookBack;
             setStartScreenRunner({});
             modals.then<DlgStart>([](DlgStart& dialog) {
                 QTest::keyClick(&dialog, Qt::Key_F1);
                 dialog.reject();
             });
             trigger("actionShowStartScreen");
         },
         "hidd_startscreen.htm"},
        {"the Help button of Preferences",
         [&] {
             modals.then<DlgPreferences>([](DlgPreferences& dialog) {
                 click(&dialog, "Help");
                 pressCancel(dialog);
             });
             trigger("actionPreferences");
         },
         "hidd_preferences.htm"},
        {"Click here for help in the box of a broken geometry file",
         [&] {
             const QString broken = scratchPath("broken.stl");
             QFile file(broken);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("solid broken\nfacet normal 0 0 1\nouter loop\nvertex 0 0\n");
             file.close();
             HelpLinkClicker clicker;
             loadGeometry(broken.toStdString());
             ASSERT_EQ(clicker.captions.size(), 1) << clicker.captions.join(" | ").toStdString();
             EXPECT_TRUE(clicker.captions[0].contains("Geometry File Error")) << clicker.captions[0].toStdString();
         },
         "kv_geometry_data.htm"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        const qsizetype before = viewer.commands().size();
        entry.use();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(modals.allPlayed());
        const QString command = viewer.nextCommand(before);
        if (entry.page.isEmpty()) {
            EXPECT_EQ(command, "stdin [show contents]");
            continue;
        }
        ASSERT_TRUE(command.startsWith(kPagePrefix)) << command.toStdString();
        const QString page = command.mid(kPagePrefix.size()).section(u'#', 0, 0).section(u']', 0, 0);
        EXPECT_EQ(page, entry.page);
        EXPECT_TRUE(pages.contains(page)) << page.toStdString() << " is not in the help file";
    }
    EXPECT_EQ(viewer.commands().size(), qsizetype(std::size(entries))) << viewer.commands().join('\n').toStdString();
}

} // namespace
} // namespace kelvora::test
