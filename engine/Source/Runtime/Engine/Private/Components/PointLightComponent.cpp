#include "Components/PointLightComponent.h"
