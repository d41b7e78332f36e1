/*
 * Covers the export of one version's settings to an XML document and the import of such a document
 * under another prefix. The fixture's write saves the keys below 8.1, and its read stores what it
 * finds below Target, so source and result sit side by side in one store and can be compared. The
 * rule behind most tests is all or nothing: a document is either imported completely or refused
 * with an error and not a single key written. Driver files travel in the same document but are
 * handed back in memory.
 */
#include "foundation/settings/settings_document.h"

#include "foundation/settings/settings.h"
#include "foundation/hostile_mutations.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

namespace kelvora {
namespace {

class SettingsDocumentTest : public ::testing::Test {
protected:
    // Keys in the backing store outlive the fixture object and no TearDown removes them, so each
    // test has to empty it first. Otherwise leftovers would turn up in exports and in targetKeys.
    void SetUp() override
    {
        store.qsettings().clear();
        store.sync();
    }

    QByteArray write(const QStringList& excluded, const std::vector<DriverFileEntry>& drivers = {})
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A function that returns a value cannot use ASSERT, so a failed export is recorded here
        // and the caller goes on with whatever bytes were written.
        EXPECT_TRUE(writeSettingsDocument(store, &buffer, QStringLiteral("8.1"), excluded, drivers));
        return bytes;
    }

    bool read(const QByteArray& bytes, SettingsDocument& document, SettingsDocumentError& error)
    {
        QBuffer buffer;
        // QBuffer ignores setData once it is open, so the bytes have to be set first. The result
        // is returned unjudged because many callers expect a refusal.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return readSettingsDocument(store, &buffer, QStringLiteral("Target"), document, error);
    }

    QStringList targetKeys()
    {
        // Inside the group, allKeys descends into subgroups and returns names without the Target
        // prefix. The group must be closed again, or later accesses to the store would land below
        // Target.
        store.qsettings().beginGroup(QStringLiteral("Target"));
        QStringList keys = store.qsettings().allKeys();
        store.qsettings().endGroup();
        return keys;
    }

    Settings store;
};

TEST_F(SettingsDocumentTest, ExcludedNamesAreLeftOutAtEveryDepth)
{
    QSettings& s = store.qsettings();
    s.setValue(QStringLiteral("8.1/Preferences/Colors/Background"), 5);
    s.setValue(QStringLiteral("8.1/Preferences/Language"), QStringLiteral("de"));
    s.setValue(QStringLiteral("8.1/Preferences/General/Language"), QStringLiteral("de"));
    s.setValue(QStringLiteral("8.1/Settings/Layout/X"), 1);
    // An excluded name matches a key or a group, wherever it stands. Language is dropped directly
    // under Preferences and under General, and excluding Settings takes the Layout group below it
    // along.
    const QString xml = QString::fromUtf8(write({QStringLiteral("Language"), QStringLiteral("Settings")}));
    EXPECT_TRUE(xml.contains(QStringLiteral("<group name=\"Colors\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<key name=\"Background\" type=\"int\">5</key>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Language")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Layout")));
}

TEST_F(SettingsDocumentTest, ValuesKeepTheirTypesThroughTheDocument)
{
    QSettings& s = store.qsettings();
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end: three bytes plus eight letters make 11.
    const QByteArray binary("\x00\x01\xFFgeometry", 11);
    s.setValue(QStringLiteral("8.1/A/Bytes"), binary);
    s.setValue(QStringLiteral("8.1/A/Off"), false);
    s.setValue(QStringLiteral("8.1/A/Double"), 0.1);
    // The largest unsigned 64-bit value fits neither a signed integer nor a double exactly, so a
    // detour through either would show.
    s.setValue(QStringLiteral("8.1/A/Big"), Q_UINT64_C(18446744073709551615));
    s.setValue(QStringLiteral("8.1/A/List"), QStringList{QStringLiteral("a"), QStringLiteral("<&>")});
    s.setValue(QStringLiteral("8.1/A/Text"), QStringLiteral("M\u00fcller & <Sons> \"q\""));
    const QByteArray bytes = write({});
    EXPECT_TRUE(bytes.contains("type=\"QByteArray\""));
    EXPECT_TRUE(bytes.contains("<key name=\"Off\" type=\"bool\">false</key>"));

    SettingsDocument document;
    SettingsDocumentError error;
    ASSERT_TRUE(read(bytes, document, error)) << error.text();
    EXPECT_EQ(document.version, ProductVersion(8, 1));
    EXPECT_EQ(s.value(QStringLiteral("Target/A/Bytes")).toByteArray(), binary);
    // The type is checked as well as the value, since a string holding false would also convert to
    // false.
    EXPECT_EQ(s.value(QStringLiteral("Target/A/Off")).metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(s.value(QStringLiteral("Target/A/Off")).toBool());
    EXPECT_EQ(s.value(QStringLiteral("Target/A/Double")).toDouble(), 0.1);
    EXPECT_EQ(s.value(QStringLiteral("Target/A/Big")).toULongLong(), Q_UINT64_C(18446744073709551615));
    EXPECT_EQ(s.value(QStringLiteral("Target/A/List")).toStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("<&>")}));
    EXPECT_EQ(s.value(QStringLiteral("Target/A/Text")).toString(), QStringLiteral("M\u00fcller & <Sons> \"q\""));
}

TEST_F(SettingsDocumentTest, SimpleValuesThatDoNotConvertStayText)
{
    // Text that does not fit its declared simple type is kept as a string, not turned into 0 or
    // dropped.
    EXPECT_EQ(variantFromXmlText(QStringLiteral("abc"), QStringLiteral("int")), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(variantFromXmlText(QStringLiteral("12"), QStringLiteral("int")).metaType().id(), QMetaType::Int);
    EXPECT_EQ(variantFromXmlText(QString(), QStringLiteral("QString")), QVariant(QString()));
    // Binary data has no such fallback: text that is not hexadecimal gives an invalid value, and a
    // document holding such a key is refused as a whole.
    EXPECT_FALSE(variantFromXmlText(QStringLiteral("zz"), QStringLiteral("QByteArray")).isValid());
}

TEST_F(SettingsDocumentTest, DriverEntriesAreTrimmedAndEmptyOnesSkipped)
{
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<KelvoraSettings version=\"8.0\"><RegDump/><Drivers>\n"
                             "<File name=\"  a.ctr \">\n  QUJD \n</File>\n"
                             "<File name=\"blank.ctr\">   </File>\n"
                             "<File name=\"\">QUJD</File>\n"
                             "</Drivers></KelvoraSettings>\n";
    SettingsDocument document;
    SettingsDocumentError error;
    ASSERT_TRUE(read(bytes, document, error)) << error.text();
    EXPECT_EQ(document.version, ProductVersion(8, 0));
    // One of three entries remains: white space around name and content is cut, and an entry is
    // skipped when either is empty after that.
    ASSERT_EQ(document.drivers.size(), 1u);
    EXPECT_EQ(document.drivers[0], (DriverFileEntry{"a.ctr", "QUJD"}));
}

// Each of these is refused before any key is written, and the error names a line where it
// can.
TEST_F(SettingsDocumentTest, RefusedDocumentsWriteNothing)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A valid key placed ahead of the damage. It would show up under Target if the reader stored
    // keys while still parsing.
    const QByteArray keys = "<RegDump><group name=\"Preferences\"><key name=\"K\" type=\"int\">1</key></group>"
                            "</RegDump>";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool hasLine;
    };
    // Some cases are well formed and fail on a limit alone. The entities grow from 16 characters
    // to 8 times 16 = 128 and then to 1024. The filler of the huge file is as long as the limit by
    // itself, so the tags push it over, and it is the one case refused without a line. The nested
    // groups are all closed properly, so only their depth of 100 can be the reason.
    const Case cases[] = {
        {"wrong root", head + "<OtherSettings version=\"8.1\">" + keys + "<Drivers/></OtherSettings>", true},
        {"unknown version", head + "<KelvoraSettings version=\"9.9\">" + keys + "<Drivers/></KelvoraSettings>", true},
        {"two-digit version", head + "<KelvoraSettings version=\"10.0\">" + keys + "<Drivers/></KelvoraSettings>",
         true},
        {"no version", head + "<KelvoraSettings>" + keys + "<Drivers/></KelvoraSettings>", true},
        {"no drivers", head + "<KelvoraSettings version=\"8.1\">" + keys + "</KelvoraSettings>", true},
        {"truncated", head + "<KelvoraSettings version=\"8.1\">" + keys + "<Drivers><File name=\"a", true},
        {"damaged after the keys", head + "<KelvoraSettings version=\"8.1\">" + keys + "<Drivers></Dri>", true},
        {"undecodable binary",
         head
             + "<KelvoraSettings version=\"8.1\"><RegDump>\n<key name=\"B\" type=\"QByteArray\">0g</key>"
               "</RegDump><Drivers/></KelvoraSettings>",
         true},
        {"name with a separator",
         head
             + "<KelvoraSettings version=\"8.1\"><RegDump><key name=\"../K\" type=\"int\">1</key>"
               "</RegDump><Drivers/></KelvoraSettings>",
         true},
        {"entity expansion",
         head
             + "<!DOCTYPE KelvoraSettings [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<KelvoraSettings version=\"8.1\"><RegDump>"
               "<key name=\"K\" type=\"QString\">&c;</key></RegDump><Drivers/></KelvoraSettings>",
         true},
        {"huge file",
         head + "<KelvoraSettings version=\"8.1\"><RegDump><key name=\"K\" type=\"QString\">"
             + QByteArray(kMaxSettingsDocumentBytes, 'x') + "</key></RegDump><Drivers/></KelvoraSettings>",
         false},
        {"deep nesting",
         head + "<KelvoraSettings version=\"8.1\"><RegDump>" + QByteArray("<group name=\"g\">").repeated(100)
             + QByteArray("</group>").repeated(100) + "</RegDump><Drivers/></KelvoraSettings>",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDocument document;
        SettingsDocumentError error;
        EXPECT_FALSE(read(c.bytes, document, error));
        EXPECT_FALSE(error.message.isEmpty());
        EXPECT_EQ(error.line > 0, c.hasLine) << error.text();
        // Nothing is cleaned up between cases, so a key that slips through once also fails the
        // cases after it.
        EXPECT_TRUE(targetKeys().isEmpty());
    }
}

TEST_F(SettingsDocumentTest, DamagedExportsWriteNothingOrEverything)
{
    QSettings& s = store.qsettings();
    for (int i = 0; i < 20; ++i)
        s.setValue(QStringLiteral("8.1/Preferences/G%1/Key%1").arg(i), i * 7);
    const QByteArray bytes = write({}, {{"a.ctr", "QUJD"}});
    s.remove(QStringLiteral("8.1"));
    for (const test::Mutation& mutation : test::hostileMutations(bytes.toStdString(), 108, 40, 120)) {
        SCOPED_TRACE(mutation.name);
        SettingsDocument document;
        SettingsDocumentError error;
        const bool accepted = read(QByteArray::fromStdString(mutation.bytes), document, error);
        // Damage may hit only a value and leave a readable document, so either outcome is allowed.
        // What is ruled out is a part: accepted means as many keys as were parsed, refused means
        // none.
        if (accepted)
            EXPECT_EQ(targetKeys().size(), qsizetype(document.values.size()));
        else
            EXPECT_TRUE(targetKeys().isEmpty()) << error.text();
        // Without this, the keys of an accepted mutation would still be there when the next one is
        // refused, and fail its check.
        s.remove(QStringLiteral("Target"));
    }
}

TEST_F(SettingsDocumentTest, ImportedNamesTakeTheSpellingTheStoreKnows)
{
    // Gives the store a known spelling under a different prefix than the one imported into. Each
    // part of an imported path takes it over, so defaults/PART0 becomes Defaults/Part0, while
    // NewKey is unknown and keeps its own.
    store.qsettings().setValue(QStringLiteral("8.1/Defaults/Part0/AmbientlevelMethod"), 0);
    const QByteArray bytes = "<?xml version=\"1.0\"?><KelvoraSettings version=\"8.1\"><RegDump>"
                             "<group name=\"defaults\"><group name=\"PART0\">"
                             "<key name=\"ambientlevelmethod\" type=\"int\">2</key>"
                             "<key name=\"NewKey\" type=\"int\">3</key></group></group>"
                             "</RegDump><Drivers/></KelvoraSettings>";
    SettingsDocument document;
    SettingsDocumentError error;
    ASSERT_TRUE(read(bytes, document, error)) << error.text();
    EXPECT_EQ(targetKeys(), (QStringList{QStringLiteral("Defaults/Part0/AmbientlevelMethod"),
                                         QStringLiteral("Defaults/Part0/NewKey")}));
}

} // namespace
} // namespace kelvora
