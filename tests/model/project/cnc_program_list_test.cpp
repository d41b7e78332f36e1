/*
 * Checks how a project's list of NC programs matches paths to entries, turns an entry into text
 * and back, and treats entries whose part or file is gone. The list is reached through a project
 * with two parts, because an entry points at a part and an operation while its text form names
 * them by index. Adding comes first in each test, and the entry is then read or changed by its
 * index.
 */
#include "model/project/cnc_program_list.h"

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/model_fixture.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

class CNCProgramListTest : public ::testing::Test {
protected:
    CNCProgramListTest() : project(false, drivers.machine)
    {
        project.addNewPart(drivers.ball);
        project.addNewPart(drivers.ball);
    }
    test::ModelDrivers drivers;
    KvProject project;
};

TEST_F(CNCProgramListTest, SamePathInOtherCaseUpdatesTheEntry)
{
    CNCProgramList& list = project.ncProgramList();
    std::vector<int> added, updated;
    QObject::connect(&list, &CNCProgramList::itemAdded, [&](int index) { added.push_back(index); });
    QObject::connect(&list, &CNCProgramList::itemUpdated, [&](int index) { updated.push_back(index); });
    EXPECT_EQ(list.add("/nc/job/a.nc", project.part(0), nullptr, 1, 0, false), 0);
    // Apart from case, the path differs only by a detour through "..", so it resolves to entry 0,
    // which takes over part 1 and file number 2.
    EXPECT_EQ(list.add("/NC/job/../job/A.NC", project.part(1), nullptr, 2, 1, false), 0);
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(added, std::vector<int>{0});
    EXPECT_EQ(updated, std::vector<int>{0});
    EXPECT_EQ(list.entry(0)->part, project.part(1));
    EXPECT_EQ(list.entry(0)->fileNumber, 2);
}

TEST_F(CNCProgramListTest, TextFormKeepsTheFull64BitTime)
{
    CNCProgramList& list = project.ncProgramList();
    Part* part = project.part(1);
    list.add("/nc/b.nc", part, part->firstOperation(), 2, 0, false);
    const std::int64_t after2106 = 5000000000LL; // above 2^32 seconds
    list.entry(0)->modificationTime = after2106;
    const std::string text = list.entryText(0);
    EXPECT_EQ(text, "Part1,Operation0,#2,0,5000000000");

    list.add("/nc/c.nc", project.part(0), nullptr, 0, 0, false);
    list.setEntryFromText(1, text);
    EXPECT_EQ(list.entry(1)->part, part);
    EXPECT_EQ(list.entry(1)->operation, part->firstOperation());
    EXPECT_EQ(list.entry(1)->modificationTime, after2106);

    // A text with too few fields is dropped as a whole: the file number stays 2 and does not
    // become 7.
    list.setEntryFromText(1, "Part0,Operation0,#7,1"); // four values only
    EXPECT_EQ(list.entry(1)->fileNumber, 2);
    EXPECT_EQ(list.entryText(5), "");
}

TEST_F(CNCProgramListTest, EntryOfARemovedPartIsInvalid)
{
    project.addNCProgram("/nc/d.nc", project.part(1), nullptr, 1, 0, false);
    project.removePart(1);
    EXPECT_FALSE(project.ncProgramList().isEntryValid(project.ncProgramList().entry(0)));
    // A removed part has no index any more and is written as -1, while the null operation is
    // written as 0.
    EXPECT_EQ(project.ncProgramList().entryText(0), "Part-1,Operation0,#1,0,0");

    // The flag is cleared first, so that a removal at a bad index can be seen to leave it alone.
    project.setUnmodified();
    EXPECT_EQ(project.removeNCProgram(5), "");
    EXPECT_FALSE(project.isModified());
}

TEST_F(CNCProgramListTest, MissingFileKeepsTimeZero)
{
    const std::string path = kelvora::test::makeTempDir("nc_list") + "/missing.nc";
    project.ncProgramList().add(path, nullptr, nullptr, 0, 0, true);
    EXPECT_EQ(project.ncProgramList().entry(0)->modificationTime, 0);
}

} // namespace
} // namespace kelvora
