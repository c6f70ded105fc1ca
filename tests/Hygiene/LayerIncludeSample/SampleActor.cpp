// A module source that reaches for the layer's own API: the include check must reject it.
#include "GameFramework/Actor.h"
#include "Headless/ProcessCaches.h"
