// A project whose operations name a cutter the library lacks, opened through the load control
// with the program's own missing-driver dialog: a remembered replacement with automatic
// replacement on is applied to every such operation without a window; otherwise the question is
// shown.

#include "app/load/project_load_control.h"
#include "dialogs/drivers/dlg_missing_tool.h"
#include "load_test_support.h"

#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace kelvora::test {
namespace {

class MissingCutterReplacementTest : public LoadControlFixture {
protected:
    void SetUp() override
    {
        LoadControlFixture::SetUp();
        installMissingToolDialogFactory();
    }
    bool open(KvProject& project)
    {
        std::string text = goldenBytes("project.kvj");
        for (std::size_t at = text.find("Cutter = Ball 6"); at != std::string::npos;
             at = text.find("Cutter = Ball 6", at))
            text.replace(at, 15, "Cutter = Flat 6mm");
        const std::string path = dataFolder() + "/missing_cutter.kvj";
        EXPECT_TRUE(writeFileBytes(path, text));
        ProjectLoadControl control(&project);
        control.setFilePath(path);
        return control.loadProject();
    }
    static void store(bool autoReplace)
    {
        UserSettings settings(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("KnownMissingCutterReplacements"),
                          QStringList({QString::number(missingNameHash("Flat 6mm")) + "|Flat 3"}));
        settings.remove(QStringLiteral("KnownMissingCutterReplacementNames"));
        settings.setValue(QStringLiteral("KnownMissingCutterAutoReplace"), autoReplace);
    }
};

TEST_F(MissingCutterReplacementTest, StoredReplacementIsAppliedWithoutAWindowWhenAutomatic)
{
    struct Case {
        const char* name;
        bool autoReplace;
        bool windowShown;
    };
    const Case cases[] = {{"automatic", true, false}, {"asked", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.autoReplace);
        bool shown = false;
        QString preselected;
        // Any window that opens is noted and skipped, so that the test cannot wait for a person.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<DlgMissingTool*>(QApplication::activeModalWidget())) {
                shown = true;
                preselected = dialog->findChild<QComboBox*>("comboReplacement")->currentText();
                dialog->onSkipThis();
            }
        });
        watch.start(20);
        KvProject project(false, machine);
        messages.requests.clear();
        messages.answer(QMessageBox::Ok);
        EXPECT_TRUE(open(project));
        watch.stop();
        EXPECT_EQ(shown, c.windowShown);
        // The load control's warning comes first either way.
        EXPECT_TRUE(std::any_of(messages.requests.begin(), messages.requests.end(), [](const MessageBoxRequest& r) {
            return r.text.startsWith("At least one of the cutters in this project was not found.");
        }));
        int operations = 0;
        for (Part* part : project.parts())
            for (int i = 0; i < part->numberOfOperations(); ++i) {
                OperationBase* operation = part->operation(i);
                ++operations;
                if (c.autoReplace) {
                    EXPECT_EQ(operation->cutter(), flat);
                    EXPECT_TRUE(operation->missingCutterName().empty());
                } else {
                    EXPECT_EQ(operation->missingCutterName(), "Flat 6mm");
                }
            }
        EXPECT_EQ(operations, 2);
        if (c.windowShown) {
            EXPECT_EQ(preselected, "Flat 3"); // the remembered choice is offered
        }
    }
}

} // namespace
} // namespace kelvora::test
