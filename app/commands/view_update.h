#pragma once

namespace kelvora {

// How a refresh runs what the views need calculated to show their items.
struct ViewUpdate {
    // After items were calculated, the calculated machining time may be offered.
    bool offerMachiningTime = true;
    // Only the simulation is brought up to date.
    bool simulationOnly = false;
};

} // namespace kelvora
