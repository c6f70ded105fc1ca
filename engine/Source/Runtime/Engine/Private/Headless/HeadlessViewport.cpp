#include "Headless/HeadlessViewport.h"

FHeadlessViewport& FHeadlessViewport::Get()
{
	static FHeadlessViewport Viewport;
	return Viewport;
}

void FHeadlessViewport::SetSize(int32 InSizeX, int32 InSizeY)
{
	SizeX = InSizeX > 0 ? InSizeX : 0;
	SizeY = InSizeY > 0 ? InSizeY : 0;
}
