#include "Engine/Texture.h"

int32 GetPixelFormatChannelCount(EPixelFormat Format)
{
	switch (Format)
	{
		case PF_R32_FLOAT:
		case PF_R16F:
		case PF_G8:
			return 1;
		case PF_G16R16F:
		case PF_G32R32F:
		case PF_R8G8:
			return 2;
		default:
			return 4;
	}
}
