#pragma once
// The output device of the NC output preferences: the printer queue for "Printer driver", the
// serial or parallel port for a port name; none for "None", "External program" or a name the
// preferences do not offer.

#include <memory>
#include <string>

namespace kelvora {

class IOutputDevice;
class ISettings;
class Preferences;
struct SerialPortSettings;

namespace platform {
class CancelToken;
} // namespace platform

// portOverrides is read in its current group ("Settings/Ports" of the user settings when
// null). cancel (may be null) breaks off a blocked write; not owned.
std::unique_ptr<IOutputDevice> makeNcOutputDevice(const std::string& deviceChoice, const std::string& printerName,
                                                  const SerialPortSettings& serial, platform::CancelToken* cancel,
                                                  ISettings* portOverrides = nullptr);
std::unique_ptr<IOutputDevice> makeNcOutputDevice(const Preferences& preferences, platform::CancelToken* cancel);

} // namespace kelvora
