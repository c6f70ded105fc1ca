#include "Animation/AnimBlueprint.h"

#include "Animation/AnimInstance.h"

UClass* UAnimBlueprint::GetGeneratedClassBase() const
{
	return UAnimInstance::StaticClass();
}
