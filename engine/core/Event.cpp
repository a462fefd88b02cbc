/*
 * Logs a failed handler for Event::Invoke, which calls this from its catch blocks and then carries
 * on.
 */
#include "engine/core/Event.h"

#include "engine/io/Log.h"

namespace engine::detail {

void ReportFailedHandler(const char* what) {
    if (what)
        LogError("event handler failed: {}; the other handlers still run", what);
    else
        LogError("event handler failed with an unknown exception; the other handlers still run");
}

}  // namespace engine::detail
