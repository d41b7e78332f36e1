// The application shell's help viewer for the layers below: a message box's help link, like every
// help request of the toolkit, reaches the program's help with its topic and anchor.

#include "app/app_shell.h"
#include "ui/toolkit/ext_message_dialog.h"
#include "ui/toolkit/help_viewer.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

QStringList& logged()
{
    static QStringList lines;
    return lines;
}

TEST(AppShellHelp, MessageBoxHelpLinkReachesTheProgramsHelp)
{
    AppShell shell;
    IAppShell* previous = setAppShell(&shell);
    logged().clear();
    const QtMessageHandler previousHandler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged() << text; });

    ExtMessageDialog box(nullptr, QMessageBox::Warning, "");
    box.setText("Vector File Error");
    box.setHelpTopic("kv_vector_data.htm#svg");
    box.prepareToShow();
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text().contains("Click here for help"))
            emit label->linkActivated("kv_vector_data.htm#svg");
    showHelp(nullptr, "hidd_preferences.htm");

    qInstallMessageHandler(previousHandler);
    setAppShell(previous);
    ASSERT_EQ(logged().size(), 2);
    EXPECT_TRUE(logged()[0].startsWith("Help topic requested: kv_vector_data.htm#svg")) << logged()[0].toStdString();
    EXPECT_TRUE(logged()[1].startsWith("Help topic requested: hidd_preferences.htm")) << logged()[1].toStdString();
}

} // namespace
} // namespace kelvora
