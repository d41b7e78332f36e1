#pragma once
// The keys every operation section holds besides those of its kind: the operation type, the
// speeds, the roughing layers, stay-low and the collision checks. The project writer and reader
// use them within a section; the scripts read and set an operation's settings through them.

namespace kelvora {

class ISettings;
class OperationBase;

void writeOperationCommonKeys(ISettings& settings, const OperationBase& operation);
// The keys the settings hold over the operation's own values (a missing key keeps its value; the
// type is read but never changed).
void readOperationCommonKeys(ISettings& settings, OperationBase& operation);

} // namespace kelvora
