#include "game/ui/text/TextWithLinks.h"

REFLECT_TYPE(TextWithLinks);
