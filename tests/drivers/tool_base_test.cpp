// The driver base: comment header, name and comment changes, and the shared file frame.

#include "drivers/cutter.h"
#include "drivers/tool_base.h"
#include "foundation/core/date_time_text.h"
#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace kelvora {
namespace {

using Lines = std::vector<std::string>;

// Built here independently of ToolBase, so that a change to the separator's length is noticed.
const std::string kSeparator = " " + std::string(67, '-');

// A driver of another kind, writing only the frame.
class OtherDriver : public ToolBase {
public:
    // Takes any driver because it needs nothing but the name from the base class, unlike the
    // cutter, which insists on its own kind.
    void copyFrom(const ToolBase& other) override { m_name = other.getName(); }
    void write(ISettings& settings) override
    {
        // Opens the group and writes the lines that all drivers share, so it has to come before
        // the driver's own values. The matching endGroup closes that group.
        writeFrameStart(settings, "Kelvora Machine");
        settings.setString("Name", m_name);
        settings.endGroup();
    }
};

// The date may roll over between the call and the check.
void expectDatedLine(const std::string& line, const std::string& before, const std::string& suffix,
                     const std::string& after, const std::string& prefix)
{
    EXPECT_TRUE(line == prefix + before + suffix || line == prefix + after + suffix) << line;
}

TEST(ToolBase, SeparatorIsASpaceAndSixtySevenDashes)
{
    EXPECT_EQ(ToolBase::commentSeparator(), kSeparator);
    EXPECT_EQ(ToolBase::commentSeparator().size(), 68u);
}

TEST(ToolBase, CreationCommentAppendsTheHeaderWithTheKindWord)
{
    Cutter cutter;
    cutter.setCommentLines({" older"});
    cutter.clearModified();
    // The date is read on both sides of the call, so a run across midnight still finds a matching
    // text.
    const std::string before = currentDateText();
    cutter.addCreationComment("");
    const std::string after = currentDateText();
    const Lines& lines = cutter.getCommentLines();
    // One older line plus the four header lines. The assertion guards the indexed reads below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " older");
    EXPECT_EQ(lines[1], kSeparator);
    EXPECT_EQ(lines[2], " Cutter definition file for the Kelvora software.");
    expectDatedLine(lines[3], before, "", after, " Created: ");
    EXPECT_EQ(lines[4], kSeparator);
    // Adding the header is not counted as a change, unlike setCommentLines, which is why the flag
    // was cleared after that call.
    EXPECT_FALSE(cutter.isModified());
}

TEST(ToolBase, CopyCommentGoesInsideTheHeaderBlock)
{
    struct Case {
        const char* name;
        Lines start;
        std::size_t copyLineAt; // index of the copy line
        bool separatorAfter;
    };
    // The copy line goes at the end unless the last line is a separator, in which case it goes
    // just before it. In the closed header it takes index 2 and the separator moves to index 3.
    const Case cases[] = {
        {"no comments", {}, 0, false},
        {"last line is not a separator", {kSeparator, " text"}, 2, false},
        {"closed header", {kSeparator, " Cutter definition", kSeparator}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter cutter;
        cutter.setCommentLines(c.start);
        cutter.clearModified();
        const std::string before = currentDateText();
        // The second argument must not show up in the result while the first one supplies the
        // name.
        cutter.addCopyComment("Ball 6mm", "ignored");
        const std::string after = currentDateText();
        const Lines& lines = cutter.getCommentLines();
        ASSERT_EQ(lines.size(), c.start.size() + 1);
        expectDatedLine(lines[c.copyLineAt], before, " from Ball 6mm", after, " Copied: ");
        if (c.separatorAfter) {
            EXPECT_EQ(lines.back(), kSeparator);
        }
        EXPECT_FALSE(cutter.isModified());
    }

    // Two copies keep their order before the closing separator.
    Cutter twice;
    // The header has four lines with its closing separator at index 3. Each copy pushes that
    // separator down by one, so the copies end up at 3 and 4 and the separator at 5.
    twice.addCreationComment("");
    twice.addCopyComment("first", "");
    twice.addCopyComment("second", "");
    const Lines& lines = twice.getCommentLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[3].find(" from first"), std::string::npos);
    EXPECT_NE(lines[4].find(" from second"), std::string::npos);
    EXPECT_EQ(lines[5], kSeparator);
}

TEST(ToolBase, NameAndCommentChangesMarkModifiedOnlyWhenTheyDiffer)
{
    Cutter cutter;
    cutter.setCommentLines({"a", "b"});
    cutter.clearModified();

    cutter.setName(cutter.getName());
    EXPECT_FALSE(cutter.isModified());
    cutter.setCommentLines({"a", "b"});
    EXPECT_FALSE(cutter.isModified());

    cutter.setCommentLines({"a", "c"});
    EXPECT_TRUE(cutter.isModified());
    cutter.clearModified();
    // An added blank line counts as a difference, so the number of lines matters as well as their
    // text.
    cutter.setCommentLines({"a", "c", ""});
    EXPECT_TRUE(cutter.isModified());
    cutter.clearModified();
    cutter.setName("Ball");
    EXPECT_TRUE(cutter.isModified());
    EXPECT_EQ(cutter.getName(), "Ball");
}

TEST(ToolBase, CopyFromAnotherKindThrows)
{
    Cutter cutter;
    OtherDriver other;
    EXPECT_THROW(cutter.copyFrom(other), std::bad_cast);
}

std::unique_ptr<IniSettings> storeFromText(const std::string& text)
{
    // Uses a default File, as the content comes only from the parsed text.
    auto store = std::make_unique<IniSettings>(File());
    store->parseText(text);
    return store;
}

TEST(ToolBase, FileFrameIsWrittenAsTheCurrentVersion)
{
    // The group name is in lower case and must still be found. One comment stands before the group
    // and one inside it; both are collected in order, without their semicolons.
    auto store = storeFromText("; head\r\n\r\n[kelvora cutter]\r\nVersion = 7.2\r\n; inside\r\nName = V\r\n");
    Cutter cutter;
    cutter.read(*store);
    EXPECT_EQ(cutter.getVersion(), ProductVersion(7, 2));
    EXPECT_EQ(cutter.getName(), "V");
    EXPECT_EQ(cutter.getCommentLines(), (Lines{" head", " inside"}));

    IniSettings out{File()};
    cutter.write(out);
    const std::string text = out.toText();
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text and leaves the rest open. Both comments now stand ahead of the group, whose name
    // has its standard spelling.
    EXPECT_EQ(text.rfind("; head\r\n; inside\r\n\r\n[Kelvora Cutter]\r\nVersion = 8.1\r\nName = V\r\n", 0), 0u) << text;
    // Writing puts the current version into the file but leaves the version that was read in the
    // object.
    EXPECT_EQ(cutter.getVersion(), ProductVersion(7, 2));
}

TEST(ToolBase, FileFrameFailures)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // A file of another kind fails just like an empty one: the cutter's group is not there, so its
    // version cannot be found.
    const Case cases[] = {
        {"machine file", "[Kelvora Machine]\r\nVersion = 8.1\r\nName = M\r\n"},
        {"no Version", "[Kelvora Cutter]\r\nName = C\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = storeFromText(c.text);
        Cutter cutter;
        // Written out by hand because the message is checked too. ADD_FAILURE records the failure
        // without throwing, so the handler does not catch it.
        try {
            cutter.read(*store);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Value 'Version' not found");
        }
    }

    // A version that does not parse keeps the current one; reading goes on.
    auto store = storeFromText("[Kelvora Cutter]\r\nVersion = 10.1\r\nName = C\r\n");
    // A new cutter starts with the current version, which is the value that has to survive the
    // read.
    Cutter cutter;
    cutter.read(*store);
    EXPECT_EQ(cutter.getVersion(), ProductVersion::current());
    EXPECT_EQ(cutter.getName(), "C");
}

} // namespace
} // namespace kelvora
