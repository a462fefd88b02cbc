#pragma once
// Whether the network can be reached: some interface other than loopback is up and running with
// an address, and the settings do not say offline.
namespace engine {

bool IsNetworkReachable(bool offlineInSettings);

}  // namespace engine
