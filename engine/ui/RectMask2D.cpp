#include "engine/ui/RectMask2D.h"

namespace engine {

REFLECT_TYPE(RectMask2D);

}  // namespace engine
