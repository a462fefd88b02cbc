/*
 * Answers permission requests from preset answers and remembers the result for each permission;
 * nothing counts as granted until it has been requested.
 */
#include "engine/platform/Permissions.h"

namespace engine {

Permissions::Permissions(const PermissionSettings& answers, MainThreadQueue& mainThread) : answers(answers), mainThread(mainThread) {}

bool Permissions::HasPermission(Permission permission) const {
    return permission == Permission::Camera ? camera : notifications;
}

// The result is stored before the callback is posted, so HasPermission already agrees when it
// runs.
void Permissions::Request(Permission permission, std::function<void(PermissionAnswer)> answered) {
    const PermissionAnswer answer = permission == Permission::Camera ? answers.camera : answers.notifications;
    (permission == Permission::Camera ? camera : notifications) = answer == PermissionAnswer::Granted;
    mainThread.Post([answered = std::move(answered), answer] {
        if (answered) answered(answer);
    });
}

}  // namespace engine
