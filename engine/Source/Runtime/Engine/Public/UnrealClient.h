#pragma once

#include "CoreMinimal.h"

/// A surface the engine renders a view into (the game window's client area). Game thread.
class ENGINE_API FViewport
{
public:
	virtual ~FViewport() = default;

	/// The size in pixels.
	virtual FIntPoint GetSizeXY() const { return FIntPoint(SizeX, SizeY); }

protected:
	int32 SizeX = 0;
	int32 SizeY = 0;
};
