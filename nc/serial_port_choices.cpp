/*
 * Builds the one-line summary of a port's settings by looking up its coded values in the header's
 * choice tables; a code that its table lacks leaves an empty name.
 */
#include "nc/serial_port_choices.h"

#include "foundation/text/numtext.h"

namespace kelvora {

std::string serialSettingsSummary(const SerialPortSettings& s)
{
    return numtext::toText(s.baudRate) + " baud; " + numtext::toText(static_cast<unsigned>(s.byteSize))
           + " data bits; parity bits: " + serialChoiceName(serialParityChoices, s.parity)
           + "; stop bits: " + serialChoiceName(serialStopBitChoices, s.stopBits)
           + "; flow control: " + serialChoiceName(serialFlowControlChoices, s.flowControl);
}

} // namespace kelvora
