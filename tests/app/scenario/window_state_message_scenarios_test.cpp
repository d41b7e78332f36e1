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
        {"actionProject_LoadVectorFile", "broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=", "Vector File"},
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
        const std::size_t before = expected.requests().size();
        trigger(c.command);
        EXPECT_TRUE(expected.allShown());
        expected.clear();
        ASSERT_GT(expected.requests().size(), before);
        const MessageBoxRequest& box = expected.requests().back();
        EXPECT_TRUE(box.text.startsWith(named)) << box.text.toStdString();
        EXPECT_TRUE(box.caption.contains(QString::fromLatin1(c.caption))) << box.caption.toStdString();
    }
}

} // namespace
} // namespace kelvora::test
