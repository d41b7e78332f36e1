// The question before an operation is removed leads with the bitmap dimensions it sets: they
// fall back to the file's DPI in the default project's part and to custom sizes in a project's.

#include "dialogs/data/operation_removal_question.h"

#include "model/model_fixture.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Runs one scenario in a project's part and in the default project's part: the part gets two
// bitmap operations, and the question is built for removing the first. The third argument names
// the operation that sets the bitmap dimensions, and it is in turn null, the second operation and
// the first itself. Only in the last case may a note precede the bare question.
TEST(OperationRemovalQuestion, NamesTheBitmapDimensionsTheOperationSets)
{
    test::ModelDrivers drivers;
    const struct {
        const char* name;
        bool defaultProject;
        const char* fallback;
    } cases[] = {
        {"a project's part", false, "these settings will be set to custom dimensions instead."},
        {"the default project's part", true, "these settings will be set to bitmap file DPI instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvProject project(c.defaultProject, drivers.machine);
        project.addNewPart(drivers.ball);
        Part* part = project.part(0);
        ASSERT_NE(part, nullptr);
        BitmapOperation* first = part->addBitmapOperation(drivers.ball);
        BitmapOperation* second = part->addBitmapOperation(drivers.ball);
        ASSERT_TRUE(first && second);
        first->setName("B1");
        // The part's name is read back rather than spelled out, because the test never sets it.
        const QString question = QStringLiteral("Do you really want to remove this operation \n'B1' of part '%1' ?")
                                     .arg(QString::fromStdString(part->name()));
        EXPECT_EQ(operationRemovalQuestion(*first, nullptr, nullptr), question);
        EXPECT_EQ(operationRemovalQuestion(*first, nullptr, second), question) << "another sets the dimensions";
        // The note is checked in pieces: its opening, the fallback sentence closed by a blank
        // line, and the bare question unchanged at the end.
        const QString noted = operationRemovalQuestion(*first, nullptr, first);
        EXPECT_TRUE(
            noted.startsWith("The bitmap operation to be removed is referenced by the bitmap dimensions settings"));
        EXPECT_TRUE(noted.contains(QStringLiteral("%1\n\n").arg(c.fallback))) << noted.toStdString();
        EXPECT_TRUE(noted.endsWith(question));
    }
}

} // namespace
} // namespace kelvora
