#include "Engine/TextureRenderTarget.h"
