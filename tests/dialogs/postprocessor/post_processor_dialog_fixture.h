#pragma once
// What the postprocessor dialog tests share: the driver folder of the driver dialog tests, a
// project whose first operation uses the flat cutter as tool 5 at 1000 mm/min and 18000 rpm,
// made the current project, and small accessors of the dialog's widgets.

#include "dialogs/drivers/driver_dialog_fixture.h"

#include "dialogs/postprocessor/dlg_post_processor.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/fake_app_shell.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace kelvora::test {

inline constexpr double kExampleFeedMmPerS = 1000.0 / 60.0;

class PostProcessorDialogFixture : public DriverFolderFixture {
protected:
    void SetUp() override
    {
        DriverFolderFixture::SetUp();
        if (HasFatalFailure())
            return;
        flat->setNumberInMachine(5);
        project->addNewPart(flat);
        Part& part = *project->part(0);
        if (part.numberOfOperations() == 0)
            part.addOperation(OperationBase::kGeometry, flat);
        operation = part.operation(0);
        operation->setCutter(flat, false);
        operation->setSpeeds(kExampleFeedMmPerS, 18000);
        ASSERT_EQ(operation->spindlespeed(), 18000);
        projectShell = std::make_unique<test::ProjectShell>(project.get());
    }
    void TearDown() override
    {
        projectShell.reset();
        DriverFolderFixture::TearDown();
    }

    OperationBase* operation = nullptr;
    std::unique_ptr<test::ProjectShell> projectShell;
};

template <class T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void press(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

} // namespace kelvora::test
