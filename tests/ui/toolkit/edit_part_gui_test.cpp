// The name checks shared by part and operation editors: a name another item already has is
// refused with a warning, the item's own name passes.

#include "ui/toolkit/edit_part_gui.h"

#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/txt.h"

#include <climits>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Two parts, "Lid" and "Base", the second with operations "Rough" and "Finish". The drivers are
// declared before the project because members are built in that order and the project takes the
// machine from them.
class PartNameCheck : public ::testing::Test {
protected:
    PartNameCheck() : project(false, drivers.machine)
    {
        project.addNewPart(drivers.ball);
        project.addNewPart(drivers.ball);
        lid = project.part(0);
        base = project.part(1);
        lid->setName("Lid");
        base->setName("Base");
        base->addOperation(OperationBase::kGeometry, nullptr);
        // Both indexes must exist after the single addOperation call above, so the setup relies on
        // the part holding at least two operations by now.
        base->allOperations()[0]->setName("Rough");
        base->allOperations()[1]->setName("Finish");
    }
    test::ModelDrivers drivers;
    KvProject project;
    Part* lid = nullptr;
    Part* base = nullptr;
};

TEST_F(PartNameCheck, PartNames)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    // Checked for the part "Lid": its own name passes and "Base" is taken. "base" passes because
    // the comparison respects case, and an empty name is not refused here either.
    const Case cases[] = {{"Lid", true}, {"Base", false}, {"base", true}, {"Lid 2", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner for each case keeps the request count at 0 or 1. An answer is queued only
        // where a warning is expected.
        test::ScriptedMessageRunner runner;
        if (!c.accepted)
            runner.answer(QMessageBox::Ok);
        EXPECT_EQ(EditPartGui::checkPartNameUnique(lid, c.name, nullptr, true), c.accepted);
        ASSERT_EQ(runner.requests.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(runner.requests[0].text, ::Txt::getPartNameNotUniqueError());
            EXPECT_TRUE(runner.requests[0].caption.contains(::Txt::getPartErrorCaption(true, *lid, INT_MAX)))
                << runner.requests[0].caption.toStdString();
        }
    }
    test::ScriptedMessageRunner runner;
    // Without a part the check fails, but no warning is raised.
    EXPECT_FALSE(EditPartGui::checkPartNameUnique(nullptr, "Other", nullptr, false));
    EXPECT_TRUE(runner.requests.empty());
}

TEST_F(PartNameCheck, ItemNamesOfPartsAndOperations)
{
    test::ScriptedMessageRunner runner;
    runner.answer(QMessageBox::Ok); // the operation name in use
    runner.answer(QMessageBox::Ok); // the part name in use
    OperationBase* finish = base->allOperations()[1];
    EXPECT_TRUE(EditPartGui::checkItemNameUnique(finish, "Finish", nullptr));
    EXPECT_TRUE(EditPartGui::checkItemNameUnique(finish, "Lid", nullptr)); // parts are another list
    EXPECT_FALSE(EditPartGui::checkItemNameUnique(finish, "Rough", nullptr));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, ::Txt::getOperationNameNotUniqueError());
    EXPECT_TRUE(runner.requests[0].caption.contains(::Txt::getOperationErrorCaption(true, *finish)))
        << runner.requests[0].caption.toStdString();

    // The same runner is still in use, so this warning is the second request, at index 1. The null
    // item after it is refused silently and the count stays at 2.
    EXPECT_FALSE(EditPartGui::checkItemNameUnique(base, "Lid", nullptr));
    ASSERT_EQ(runner.requests.size(), 2u);
    EXPECT_EQ(runner.requests[1].text, ::Txt::getPartNameNotUniqueError());
    EXPECT_FALSE(EditPartGui::checkItemNameUnique(nullptr, "Lid", nullptr));
    EXPECT_EQ(runner.requests.size(), 2u);
}

TEST(EditPartGuiTest, NearlyZero)
{
    struct Case {
        double value;
        bool zero;
    };
    // The limit belongs to zero and the sign doesn't matter: 1e-6 and -1e-6 pass, while 1.1e-6 and
    // -2e-6 are already too large.
    const Case cases[] = {{0.0, true},     {-0.0, true},   {1e-6, true}, {-1e-6, true},
                          {1.1e-6, false}, {-2e-6, false}, {1.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(EditPartGui::isNearlyZero(c.value), c.zero) << c.value;
}

} // namespace
} // namespace kelvora
