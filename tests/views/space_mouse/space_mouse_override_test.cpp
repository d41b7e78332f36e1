// The vendor driver's override file: its place below a fake home, the report of the files,
// a write whose every step is checked, and that Linux never writes or reports it.

#include "views/space_mouse/space_mouse_driver.h"
#include "views/space_mouse/space_mouse_override.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kelvora {
namespace {

// Creates the parent folders as well, so writing an old override would also create the vendor
// folder. A failed ASSERT leaves only this helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable file and an empty one both give an empty array, so compare only against content
// that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SpaceMouseOverride, LinuxHasNoVendorDriverToOverride)
{
    EXPECT_FALSE(SpaceMouseOverride::isApplicable());
    EXPECT_TRUE(SpaceMouseDriver::driverOverrideInfo().isEmpty());
    // The refusal must also leave no file behind, which the next check looks for at the real
    // target path.
    EXPECT_FALSE(SpaceMouseDriver::writeDriverOverride(true, nullptr));
    EXPECT_FALSE(QFileInfo::exists(SpaceMouseOverride::overrideFilePath()));
}

TEST(SpaceMouseOverride, FileLiesTwoLevelsAboveTheProgramsDataFolder)
{
    // The program's data folder is <XDG_DATA_HOME>/<organisation>/<application>, in the test
    // main's fake home.
    const QString organisation = QCoreApplication::organizationName();
    // Both names are global to the process. They are put back before the checks, so a failure
    // cannot leave them changed for other tests.
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Quillon Works");
    QCoreApplication::setApplicationName("Kelvora");
    // Going up from <XDG_DATA_HOME>/Quillon Works/Kelvora by two levels gives <XDG_DATA_HOME>, and
    // the vendor's path is appended there.
    const QString expected =
        QString::fromLocal8Bit(std::getenv("XDG_DATA_HOME")) + "/3Dconnexion/3DxWare/Cfg/Kelvora.xml";
    const QString actual = SpaceMouseOverride::overrideFilePath();
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(SpaceMouseOverride::templateFilePath("/opt/kelvora/bin"), "/opt/kelvora/bin/SpaceMouse/Win.xml");
}

TEST(SpaceMouseOverride, ReportsTheFilesThatExist)
{
    QTemporaryDir dir;
    // Each existing file is given as its quoted name and its size in bytes, the target before the
    // template, joined by a bar. A missing file is left out together with its bar.
    const QString target = dir.filePath("Kelvora.xml");
    const QString source = dir.filePath("Win.xml");
    EXPECT_EQ(SpaceMouseOverride::info(target, source), "");
    writeFile(source, "12345");
    EXPECT_EQ(SpaceMouseOverride::info(target, source), "'Win.xml' (5)");
    writeFile(target, "123");
    EXPECT_EQ(SpaceMouseOverride::info(target, source), "'Kelvora.xml' (3) | 'Win.xml' (5)");
}

TEST(SpaceMouseOverride, WriteReportsEveryFailedStep)
{
    // oldOverride is set only where vendorFolder is too, because writeFile would otherwise create
    // the folder that the case needs to be absent.
    const struct {
        const char* name;
        bool vendorFolder;
        bool templateFile;
        bool oldOverride;
        bool written;
    } cases[] = {
        {"Replaces", true, true, true, true},
        {"Creates", true, true, false, true},
        {"NoVendorDriver", false, true, false, false},
        {"NoTemplate", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // Two levels below Roaming, as the real data folder is below its root, so that write()
        // finds the vendor folder beside it by going up.
        const QString appData = home.filePath("Roaming/Quillon Works/Kelvora");
        const QString vendor = home.filePath("Roaming/3Dconnexion/3DxWare/Cfg");
        const QString source = home.filePath("bin/SpaceMouse/Win.xml");
        if (c.vendorFolder) {
            ASSERT_TRUE(QDir().mkpath(vendor));
        }
        if (c.templateFile)
            writeFile(source, "<template/>");
        if (c.oldOverride)
            writeFile(vendor + "/Kelvora.xml", "<old/>");

        EXPECT_EQ(SpaceMouseOverride::write(appData, source), c.written);
        // The test never makes this folder, so write() must create it, even in the cases where it
        // then reports failure.
        EXPECT_TRUE(QFileInfo(appData).isDir());
        EXPECT_EQ(QFileInfo::exists(vendor), c.vendorFolder) << "the vendor's folder is never made";
        if (c.written) {
            EXPECT_EQ(readFile(vendor + "/Kelvora.xml"), "<template/>");
        }
    }
}

} // namespace
} // namespace kelvora
