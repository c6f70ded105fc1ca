#pragma once

#include "CoreTypes.h"

/**
 * Application-wide frame state. The frame loop sets the delta of each frame before anything ticks; it is the real
 * (undilated, unpaused) step, so code that must not follow time dilation or pause reads it instead of its tick
 * argument.
 */
class CORE_API FApp
{
public:
	/// Seconds of the current frame. Default 1/30 before the first frame.
	static double GetDeltaTime();
	/// Sets the current frame's seconds (the frame loop; non-finite or negative values become 0).
	static void SetDeltaTime(double Seconds);
};
