#include "Materials/MaterialInstanceConstant.h"
