#include "TKVShadowsRuntime.h"

// The module has no start-up or shut-down work: its classes register when the library loads.
IMPLEMENT_MODULE(FDefaultModuleImpl, TKVShadowsRuntime)
