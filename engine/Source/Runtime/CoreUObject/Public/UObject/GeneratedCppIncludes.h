#pragma once

// Everything a module's generated registration source needs.
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Headless/ReflectionRegistration.h"
#include "UObject/UnrealType.h"
