#pragma once

#include "CoreMinimal.h"

/// The widget layer's log lines (misuse warnings: adding a shown widget again, a non-local owner...).
DECLARE_LOG_CATEGORY_EXTERN(LogUMG, Log, All)
