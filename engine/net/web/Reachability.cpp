/*
 * Answers from the browser's online flag, which is not asked at all when settings say offline.
 */
#include "engine/net/Reachability.h"

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(int, nivetta_browser_online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

bool IsNetworkReachable(bool offlineInSettings) { return !offlineInSettings && nivetta_browser_online() != 0; }

}  // namespace engine
