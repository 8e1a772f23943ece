/*
 * Registers the label with reflection; its behaviour sits inline in the class.
 */
#include "game/ui/binding/ObservableText.h"

REFLECT_TYPE(ObservableText);
