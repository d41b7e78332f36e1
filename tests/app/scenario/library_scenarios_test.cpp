// The driver libraries from the Library menu: each says first, in its optional warning, what it
// is for and where the driver of the toolpaths is chosen instead.

#include "program_scenario.h"

#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace kelvora::test {
namespace {

class LibraryScenarios : public ProgramScenario {
protected:
    template <class Library>
    void open(const QString& action)
    {
        modals.then<Library>([](Library& d) {
            d.template findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
        });
        trigger(action);
    }
};

TEST_F(LibraryScenarios, EachLibraryOpensWithItsOptionalWarning)
{
    open<DlgCutterLibrary>(QStringLiteral("actionLibrary_Cutters"));
    open<DlgMillingMachineLibrary>(QStringLiteral("actionLibrary_Machines"));
    open<DlgPostProcessorLibrary>(QStringLiteral("actionLibrary_Postprocessors"));
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("You are about to enter the Cutter Library")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("You are about to enter the Machine Library")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("You are about to enter the Postprocessor Library")));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("as the Postprocessor is one of the settings in the Machine definition.")));
}

} // namespace
} // namespace kelvora::test
