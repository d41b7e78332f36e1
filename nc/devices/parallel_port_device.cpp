#include "nc/devices/parallel_port_device.h"

#include <fcntl.h>

namespace kelvora {

int ParallelPortDevice::open()
{
    return openFile(O_WRONLY) ? 0 : 138;
}

} // namespace kelvora
