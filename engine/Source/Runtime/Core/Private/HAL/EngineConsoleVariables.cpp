#include "HAL/IConsoleManager.h"

// Rendering variables the game reads and sets. There is no renderer here; the values are kept so that code and
// console commands see each other's writes. The Engine module registers the variables it owns itself.

static TAutoConsoleVariable<float>
	CVarScreenPercentage(TEXT("r.ScreenPercentage"), 100.f,
						 TEXT("Resolution of the 3D scene as a percentage of the output resolution (default 100)."),
						 ECVF_Scalability);

static TAutoConsoleVariable<int32> CVarAntiAliasingMethod(
	TEXT("r.AntiAliasingMethod"), 4,
	TEXT("Anti-aliasing method: 0 none, 1 FXAA, 2 temporal AA, 3 MSAA, 4 temporal super resolution (default 4)."),
	ECVF_Scalability);
