#pragma once
// On a pop-up's root: while it is shown, a press that lands on it or on anything inside it belongs
// to the pop-up alone. UI behind it is already covered by its raycast targets; this also keeps the
// press from world colliders behind it (a nail under a question), which hear the pointer apart from
// the UI.
#include "engine/core/Component.h"

namespace engine {

class Transform;

class ModalPanel : public Behaviour {
public:
    ENGINE_CLONEABLE(ModalPanel)

    // Whether `t` or an object above it carries an enabled, shown ModalPanel.
    static bool Holds(const Transform* t);
};

}  // namespace engine
