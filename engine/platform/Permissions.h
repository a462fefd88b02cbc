#pragma once
// Runtime permissions. The desktop answers come from the settings (default granted); a request
// answers on the main thread, as a device's permission dialog would.
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Settings.h"

#include <functional>

namespace engine {

enum class Permission { Camera, Notifications };

class Permissions {
public:
    explicit Permissions(const PermissionSettings& answers, MainThreadQueue& mainThread = MainThreadQueue::Default());

    bool HasPermission(Permission permission) const;  // true once granted
    void Request(Permission permission, std::function<void(PermissionAnswer)> answered);

private:
    PermissionSettings answers;
    MainThreadQueue& mainThread;
    bool camera = false;
    bool notifications = false;
};

}  // namespace engine
