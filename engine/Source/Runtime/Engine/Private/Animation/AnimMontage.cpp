#include "Animation/AnimMontage.h"

float UAnimMontage::GetPlayLength() const
{
	if (SourceAnimation)
	{
		return SourceAnimation->GetPlayLength() * static_cast<float>(LoopCount < 1 ? 1 : LoopCount);
	}
	return Super::GetPlayLength();
}
