#include "Headless/HeadlessViewport.h"

#include "Headless/ProcessCaches.h"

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

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GHeadlessViewportReset(TEXT("HeadlessViewport"),
											  []() { FHeadlessViewport::Get().ResetForTests(); });
} // namespace
