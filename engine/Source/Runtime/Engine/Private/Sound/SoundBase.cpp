#include "Sound/SoundBase.h"

float USoundBase::GetDuration() const
{
	// The engine's "indefinite" length for looping sounds.
	return IsLooping() ? 10000.f : FMath::Max(0.f, Duration);
}
