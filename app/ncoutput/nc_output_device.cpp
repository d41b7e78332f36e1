/*
 * Turns the user's choice of NC output into a device object that the caller owns. The overload
 * taking Preferences reads the separate values from it and passes them to the other one, which
 * makes the decision. That one tests the fixed printer choice first, then the port names, and
 * returns null for a choice that is neither.
 */
#include "app/ncoutput/nc_output_device.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "nc/devices/parallel_port_device.h"
#include "nc/devices/port_name_map.h"
#include "nc/devices/raw_print_spooler.h"
#include "nc/devices/serial_port_device.h"

namespace kelvora {

std::unique_ptr<IOutputDevice> makeNcOutputDevice(const std::string& deviceChoice, const std::string& printerName,
                                                  const SerialPortSettings& serial, platform::CancelToken* cancel,
                                                  ISettings* portOverrides)
{
    if (deviceChoice == "Printer driver")
        return std::make_unique<RawPrintSpooler>(printerName, cancel);
    const bool serialPort = PortNameMap::isSerialPort(deviceChoice);
    if (!serialPort && !PortNameMap::isParallelPort(deviceChoice))
        return nullptr;
    // Declared outside the block below because portOverrides may point into it until devicePath()
    // has read the port's path.
    std::unique_ptr<Settings> ownOverrides;
    if (!portOverrides) {
        ownOverrides = std::make_unique<Settings>();
        ownOverrides->beginGroup("Settings/Ports");
        portOverrides = ownOverrides.get();
    }
    std::string path = PortNameMap::devicePath(deviceChoice, portOverrides);
    if (serialPort)
        return std::make_unique<SerialPortDevice>(std::move(path), deviceChoice, serial, cancel);
    return std::make_unique<ParallelPortDevice>(std::move(path), deviceChoice, cancel);
}

std::unique_ptr<IOutputDevice> makeNcOutputDevice(const Preferences& preferences, platform::CancelToken* cancel)
{
    // Leaves portOverrides at null, so the port paths come from the user settings.
    return makeNcOutputDevice(preferences.ncOutputDevice(), preferences.ncOutputMachineName(),
                              preferences.comPortSettings(), cancel);
}

} // namespace kelvora
