#pragma once

// FRotationMatrix lives with FMatrix; this is its engine include path.
#include "Math/Matrix.h"
