/*
 * Checks which items each edit dialog shows by default and how those choices are stored in and
 * read from QSettings. The defaults are looked up by the dialog's group name and passed to the
 * reader, which replaces them with the stored keys it finds. A flag given to both reader and
 * writer decides whether the toolpath keys take part. The storage tests use INI files in a
 * temporary directory, so the user's own settings stay out of play.
 */
#include "views/edit/edit_visible_items.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// The defaults of each dialog's view, column by column as the user meets them: geometry
// rendered, bitmap (and translucent), vectors, part zero point, part segment, support tabs,
// toolpath arrows and rapid moves; every other item is off.
TEST(EditVisibleItems, DefaultsOfEachDialog)
{
    struct Case {
        const char* group;
        bool rendered, bitmap, vectors, zeroPoint, segment, tabs, toolpath;
    };
    // A group name that is not known gets every item off, not some general default.
    const Case cases[] = {
        {"PartSegment", true, true, true, true, false, true, false},
        {"OperationSegment", true, true, true, true, true, true, false},
        {"OperationSetCentre", true, true, true, true, true, true, false},
        {"VectorCurveSelection", true, true, false, true, true, true, true},
        {"VectorCurveTabs", true, true, false, true, true, true, true},
        {"VectorDogBones", true, true, false, true, true, true, true},
        {"FreeformOperationSegment", true, true, true, true, true, true, false},
        {"PartGeoSupportTab", true, true, true, true, true, false, false},
        {"Unknown", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Starts with all items off, so an item missing from the table that a dialog switches on
        // by default makes the comparison fail.
        EditVisibleItems expected;
        expected.geoRendered = c.rendered;
        expected.bitmap = expected.bitmapTranslucent = c.bitmap;
        expected.vectors = c.vectors;
        expected.partZeroPoint = c.zeroPoint;
        expected.partSegment = c.segment;
        expected.partSupportTabs = c.tabs;
        expected.toolpathArrows = expected.toolpathRapid = c.toolpath;
        EXPECT_TRUE(expected == editVisibleItemDefaults(QString::fromLatin1(c.group)));
        EXPECT_EQ(c.toolpath, editGroupHasToolpathItems(QString::fromLatin1(c.group)));
    }
}

TEST(EditVisibleItems, StoredKeysOverrideTheDefaultsAndMissingOnesKeepThem)
{
    // Declared before the settings, so it is destroyed after them: they can still write their file
    // before the directory is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath("items.ini"), QSettings::IniFormat);
    const EditVisibleItems defaults = editVisibleItemDefaults("VectorCurveTabs");

    // With no key stored yet, the reader must hand back exactly the defaults.
    EXPECT_TRUE(defaults == readEditVisibleItems(settings, defaults, true));

    // Each value is the opposite of this dialog's default, so a key that was ignored would show
    // up.
    settings.setValue("ShowGeoRendered", false);
    settings.setValue("ShowGeoPoints", true);
    settings.setValue("ShowOperToolpathRapid", false);
    EditVisibleItems expected = defaults;
    expected.geoRendered = false;
    expected.geoPoints = true;
    expected.toolpathRapid = false;
    EXPECT_TRUE(expected == readEditVisibleItems(settings, defaults, true));
    // A dialog without toolpaths never reads their keys.
    expected.toolpathRapid = defaults.toolpathRapid;
    // ShowOperToolpathRapid is still stored as false, yet the default true comes back because the
    // flag is off.
    EXPECT_TRUE(expected == readEditVisibleItems(settings, defaults, false));
}

TEST(EditVisibleItems, WrittenItemsReadBackWithOtherDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EditVisibleItems items;
    items.cadZeroPoint = true;
    items.geoWireframe = true;
    items.partSegmentTranslucent = true;
    items.partSupportTabsAsWireframe = true;
    items.toolpathPoints = true;
    {
        // Leaving the scope destroys this object, which writes its pending changes to the file
        // before it is opened again.
        QSettings settings(dir.filePath("items.ini"), QSettings::IniFormat);
        writeEditVisibleItems(settings, items, true);
    }
    QSettings settings(dir.filePath("items.ini"), QSettings::IniFormat);
    EditVisibleItems allOn;
    // These three are off in the written items. They read back as off only if the writer stores
    // false values too; a skipped key would let the true given here through.
    allOn.geoRendered = allOn.bitmap = allOn.vectors = true;
    EXPECT_TRUE(items == readEditVisibleItems(settings, allOn, true));

    QSettings withoutToolpath(dir.filePath("plain.ini"), QSettings::IniFormat);
    writeEditVisibleItems(withoutToolpath, items, false);
    // toolpathPoints is on in the items, so the key is absent because of the flag and not because
    // of its value.
    EXPECT_FALSE(withoutToolpath.contains("ShowOperToolpathPoints"));
    EXPECT_TRUE(withoutToolpath.contains("ShowPartSupportTabsAsWireframe"));
}

} // namespace
} // namespace kelvora
