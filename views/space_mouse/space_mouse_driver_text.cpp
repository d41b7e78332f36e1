// The texts of the 3D mouse driver: device descriptions, the device listing of the problem
// report and the override file's report and message.

#include "views/space_mouse/hid_backend.h"
#include "views/space_mouse/space_mouse_driver.h"
#include "views/space_mouse/space_mouse_override.h"

#include "foundation/core/constants.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct SpaceMouseDriverText {
    // Supplies the static tr used for the message below, with SpaceMouseDriver as its translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(SpaceMouseDriver)
};

QString wideText(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

bool isKnownVendor(std::uint16_t vendorId)
{
    return std::find(spaceMouseVendorIds.begin(), spaceMouseVendorIds.end(), vendorId) != spaceMouseVendorIds.end();
}

} // namespace

// The closing blank line separates entries when several descriptions are joined. listDevices also
// compares these texts to find duplicates, so a field added here changes what counts as one.
QString SpaceMouseDriver::describeDevice(const SpaceMouseDeviceInfo& device)
{
    QString text = QStringLiteral("\tVendor  :\t%1 (%2)\n").arg(wideText(device.manufacturer)).arg(device.vendorId)
                   + QStringLiteral("\tProduct :\t%1 (%2)\n").arg(wideText(device.product)).arg(device.productId)
                   + QStringLiteral("\tUsage   :\t%1\n").arg(device.usage);
    // Other collections of a device get the short form, which keeps the listing readable and makes
    // those with equal vendor, product and usage look alike.
    if (device.usage == spaceMouseUsage) {
        text +=
            QStringLiteral("\tUsgPage :\t%1\n").arg(device.usagePage)
            + QStringLiteral("\tIntFacNr:\t%1\n").arg(device.interfaceNumber)
            + QStringLiteral("\tPath    :\t%1\n").arg(QString::fromStdString(device.path))
            + QStringLiteral("\tRelease :\t%1\n").arg(device.releaseNumber)
            + QStringLiteral("\tSerialNr:\t%1\n").arg(wideText(device.serialNumber))
            + QStringLiteral("\tBusType :\t%1\n").arg(device.busType)
            + QStringLiteral("\tWireless:\t%1\n").arg(device.wireless ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    return text + u'\n';
}

// Lists by vendor alone, so devices the driver would not open appear as well. Entries with the
// same description are replaced by a reference to the first of them.
QString SpaceMouseDriver::listDevices() const
{
    std::vector<HidDeviceEntry> entries;
    {
        // Held only for the backend calls; the text is built from the local copy, so the reader is
        // not kept waiting.
        std::lock_guard lock(m_mutex);
        // After a failed initialisation the list stays empty and the text below reports that no
        // devices were found.
        if (m_backend->initError().empty())
            entries = m_backend->enumerate();
    }
    std::vector<QString> listed; // every description, duplicates included
    QString text;
    for (const HidDeviceEntry& entry : entries) {
        if (!isKnownVendor(entry.vendorId))
            continue;
        SpaceMouseDeviceInfo device;
        device.assign(entry);
        const QString description = describeDevice(device);
        const auto first = std::find(listed.begin(), listed.end(), description);
        // Numbers count from 1 and include duplicates. For descriptions A, A, B, B the second
        // entry refers to item 1 and the fourth to item 3.
        if (first != listed.end())
            text += QStringLiteral("\t(Duplicate found of item %1)\n\n").arg(std::distance(listed.begin(), first) + 1);
        else
            text += description;
        // Duplicates are stored too, otherwise the numbers would no longer match the positions in
        // the listing.
        listed.push_back(description);
    }
    if (text.isEmpty())
        text = QStringLiteral("No HID Devices by known Spacemouse vendors found\n");
    else
        text.prepend(QStringLiteral("HID Devices by known Spacemouse vendors:\n\n"));
    // Added whether or not devices were found, since the override files exist independently of a
    // connected device.
    if (const QString info = driverOverrideInfo(); !info.isEmpty())
        text += QStringLiteral("3DXWare Driver Config: %1\n").arg(info);
    return text;
}

QString SpaceMouseDriver::driverOverrideInfo()
{
    // The empty result makes listDevices leave out its configuration line.
    if (!SpaceMouseOverride::isApplicable())
        return {};
    return SpaceMouseOverride::info(SpaceMouseOverride::overrideFilePath(), SpaceMouseOverride::templateFilePath());
}

bool SpaceMouseDriver::writeDriverOverride(bool showMessage, QWidget* parent)
{
    // Checked before any path is built, so no folder is created on a platform without the vendor
    // driver.
    if (!SpaceMouseOverride::isApplicable())
        return false;
    const bool written = SpaceMouseOverride::write(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                                   SpaceMouseOverride::templateFilePath());
    // The message depends on success, but the return value does not depend on showMessage: a
    // silent caller learns of a failure only from the result.
    if (written && showMessage) {
        Messenger::information(
            parent,
            SpaceMouseDriverText::tr("A 3DxWare configuration file has been generated, overriding the 3DxWare "
                                     "driver.\nThis file is located here: "
                                     "%appdata%\\3Dconnexion\\3DxWare\\Cfg\\Kelvora.xml"),
            SpaceMouseDriverText::tr("3DxWare driver override"));
    }
    return written;
}

} // namespace kelvora
