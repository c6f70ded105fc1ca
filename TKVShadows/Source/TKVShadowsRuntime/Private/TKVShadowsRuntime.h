#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"
