// The postprocessor library on a drivers folder seeded with the machine's postprocessor: Add
// writes a new driver file through the postprocessor dialog, Copy numbers the name, the
// machine's postprocessor cannot be removed while a copy can (with its file), and the name
// filter narrows the list.

#include "post_processor_dialog_fixture.h"

#include "dialogs/postprocessor/dlg_post_processor_general_page.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/tool_list_view.h"

#include <QApplication>

namespace kelvora::test {
namespace {

using DlgPostProcessorLibraryTest = PostProcessorDialogFixture;

std::string filePathOf(Library_PostProcessor& library, const ToolBase* tool)
{
    const File_ToolBase* file = library.fileOfTool(tool);
    return file ? toUtf8String(file->getPath()) : std::string();
}

TEST_F(DlgPostProcessorLibraryTest, AddCopyRemoveAndFilter)
{
    Library_PostProcessor& library = context->postProcessorLibrary();
    ASSERT_EQ(library.count(), 1);
    PostProcessor* machinePost = machine->getPostProcessor();
    ASSERT_NE(machinePost, nullptr);
    ScriptedMessageRunner messages;
    DlgPostProcessorLibrary dialog(nullptr, &library, project.get(), project.get(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "PostProcessor Library");
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.list()->currentTool(), machinePost) << "the machine's postprocessor is preselected";

    // Add: the new postprocessor's dialog takes a name and a file title, and OK writes the file.
    onNextModal([](QWidget* modal) {
        auto* settings = static_cast<DlgPostProcessor*>(modal);
        typeInto(child<QLineEdit>(settings->generalPage(), "editName"), "Router G-code");
        typeInto(child<QLineEdit>(settings->generalPage(), "editFileTitle"), "router");
        saveDialogScreenshot(*settings, "postprocessor_dialog_new");
        press(*settings, QDialogButtonBox::Ok);
    });
    dialog.addButton()->click();
    ASSERT_EQ(library.count(), 2);
    ToolBase* added = dialog.list()->currentTool();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getName(), "Router G-code");
    EXPECT_EQ(filePathOf(library, added), toUtf8String(folder / "router.ppr"));
    EXPECT_TRUE(std::filesystem::exists(folder / "router.ppr"));

    // Copy: the source counts as number 1, so the copy is number 2.
    onNextModal([](QWidget* modal) { press(*modal, QDialogButtonBox::Ok); });
    dialog.copyButton()->click();
    ASSERT_EQ(library.count(), 3);
    ToolBase* copy = dialog.list()->currentTool();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Router G-code [#2]");
    const std::string copyFile = filePathOf(library, copy);
    EXPECT_TRUE(std::filesystem::exists(toPath(copyFile))) << copyFile;

    // The filter keeps the rows whose text holds "#2".
    typeInto(dialog.filterEdit(), "*#2*");
    dialog.onButtonFilter();
    EXPECT_EQ(dialog.list()->model()->rowCount(), 1);
    dialog.onButtonResetFilter();
    EXPECT_EQ(dialog.list()->model()->rowCount(), 3);

    // The machine's postprocessor is refused with the in-use message.
    ASSERT_TRUE(dialog.list()->selectTool(machinePost));
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    dialog.removeButton()->click();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith("It's not possible to remove this item because it is in use"));
    EXPECT_EQ(library.count(), 3);

    // The copy goes, with its file, after Yes.
    ASSERT_TRUE(dialog.list()->selectTool(copy));
    messages.requests.clear();
    messages.answer(QMessageBox::Yes);
    dialog.removeButton()->click();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "Do you really want to remove this postprocessor?\n'Router G-code [#2]'");
    EXPECT_EQ(library.count(), 2);
    EXPECT_FALSE(std::filesystem::exists(toPath(copyFile)));
    saveDialogScreenshot(dialog, "postprocessor_library");
    press(dialog, QDialogButtonBox::Close);
}

TEST_F(DlgPostProcessorLibraryTest, CancelledOrUnsafeNewPostprocessorLeavesTheLibraryAsItWas)
{
    Library_PostProcessor& library = context->postProcessorLibrary();
    ScriptedMessageRunner messages;
    DlgPostProcessorLibrary dialog(nullptr, &library, project.get(), project.get(), nullptr);
    dialog.show();
    QApplication::processEvents();
    onNextModal([](QWidget* modal) { press(*modal, QDialogButtonBox::Cancel); });
    dialog.addButton()->click();
    EXPECT_EQ(library.count(), 1);

    // A control character passes no file title check: the dialog refuses it itself.
    onNextModal([&messages](QWidget* modal) {
        auto* settings = static_cast<DlgPostProcessor*>(modal);
        typeInto(child<QLineEdit>(settings->generalPage(), "editFileTitle"), QStringLiteral("bad\tname"));
        messages.answer(QMessageBox::Ok);
        press(*settings, QDialogButtonBox::Ok);
        EXPECT_TRUE(settings->isVisible());
        press(*settings, QDialogButtonBox::Cancel);
    });
    dialog.addButton()->click();
    EXPECT_EQ(library.count(), 1);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests.back().text, "Filename is invalid");
    press(dialog, QDialogButtonBox::Close);
}

} // namespace
} // namespace kelvora::test
