#include "engine/io/Storage.h"

namespace engine {

void PersistStorage() {}

}  // namespace engine
