#include "Animation/AnimationAsset.h"
