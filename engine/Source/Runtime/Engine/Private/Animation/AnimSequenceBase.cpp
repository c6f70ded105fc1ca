#include "Animation/AnimSequenceBase.h"

float UAnimSequenceBase::GetPlayLength() const
{
	// A content file can hold anything: a negative or non-finite length plays as nothing.
	return FMath::IsFinite(SequenceLength) && SequenceLength > 0.f ? SequenceLength : 0.f;
}
