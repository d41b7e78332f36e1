#pragma once
// What the driver dialog tests share: an application context whose libraries are loaded from a
// temporary drivers folder seeded with one flat cutter, one machine and one postprocessor, a
// project on that machine, the modal-dialog driver and the screenshot of a dialog.

#include "support/dialog_screenshot.h"
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelvora::test {

// Runs act on the next modal window that opens (after the caller's exec starts); a window still
// open a few seconds later is rejected so that a failing test cannot hang.
inline void onNextModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*attempts < 200)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal)
            act(modal);
    });
    timer->start(10);
}

// Types text into an edit as a person does: the edit and the dialog see it as edited.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}
inline void typeInto(QLineEdit* edit, double value)
{
    typeInto(edit, QString::number(value));
}

class DriverFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = toPath(
            makeTempDir("drivers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        const std::filesystem::path source = toPath(dataPath("model/data/drivers"));
        const auto replace = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(source / "scenario.ppr", folder / "scenario.ppr", replace);
        std::filesystem::copy_file(source / "scenario.mch", folder / "scenario.mch", replace);
        std::filesystem::copy_file(source / "flat3.ctr", folder / "flat3.ctr", replace);
        context = std::make_unique<ApplicationContext>();
        context->postProcessorLibrary().loadFiles(folder, {});
        context->machineLibrary().loadFiles(folder, {});
        context->cutterLibrary().loadFiles(folder, {});
        ASSERT_EQ(context->cutterLibrary().count(), 1);
        ASSERT_EQ(context->machineLibrary().count(), 1);
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().entryAt(0)->getTool());
        flat = context->cutterLibrary().cutterAt(0);
        ASSERT_TRUE(machine && flat);
        project = std::make_unique<KvProject>(false, machine);
    }
    void TearDown() override
    {
        project.reset();
        context.reset();
    }

    std::filesystem::path folder;
    std::unique_ptr<ApplicationContext> context;
    MillingMachine* machine = nullptr;
    Cutter* flat = nullptr;
    std::unique_ptr<KvProject> project;
};

} // namespace kelvora::test
