#include "DemoSpiderAnimBlueprint.h"

#include "Animation/AnimSequence.h"
#include "UObject/ConstructorHelpers.h"

UDemoSpiderAnimBlueprint::UDemoSpiderAnimBlueprint()
{
	GraphSlots = {FName(TEXT("DefaultSlot"))};

	static ConstructorHelpers::FObjectFinder<UAnimSequence> Idle(
		TEXT("/Game/Characters/PumpkinSpider/Animations/A_Spider_Idle.A_Spider_Idle"));
	static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(
		TEXT("/Game/Characters/PumpkinSpider/Animations/A_Spider_Walk.A_Spider_Walk"));
	IdleAnim = Idle.Succeeded() ? Idle.Object : nullptr;
	WalkAnim = Walk.Succeeded() ? Walk.Object : nullptr;
}
