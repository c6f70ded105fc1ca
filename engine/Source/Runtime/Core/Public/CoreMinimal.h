#pragma once

// The header every gameplay file includes first: core types, containers, strings, names, text, templates, asserts,
// logging, math and delegates. It does not include the object model (CoreUObject).

#include "CoreTypes.h"

#include "Misc/AssertionMacros.h"
#include "Misc/Char.h"
#include "Misc/CoreMiscDefines.h"
#include "Misc/CString.h"
#include "Misc/EnumClassFlags.h"
#include "Misc/Optional.h"

#include "Templates/Function.h"
#include "Templates/Less.h"
#include "Templates/Greater.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/UnrealTypeTraits.h"

#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include "UObject/NameTypes.h"
#include "Internationalization/Text.h"

#include "Logging/LogCategory.h"
#include "Logging/LogMacros.h"
#include "Logging/LogVerbosity.h"

#include "Math/UnrealMath.h"
#include "Delegates/Delegate.h"
