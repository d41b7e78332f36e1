#pragma once
// The program's HID backend: hidapi over hidraw. Making it starts the library (hid_init) and
// destroying it releases the library (hid_exit), so one instance, made and destroyed on the
// GUI thread, brackets every use of hidapi in the process.

#include "views/space_mouse/hid_backend.h"

#include <memory>

namespace kelvora {

std::unique_ptr<IHidBackend> makeHidApiBackend();

} // namespace kelvora
