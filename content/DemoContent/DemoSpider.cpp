#include "DemoSpider.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "UObject/ConstructorHelpers.h"

ADemoSpider::ADemoSpider()
{
	static ConstructorHelpers::FObjectFinder<USkeletalMesh> SpiderMesh(
		TEXT("/Game/Characters/PumpkinSpider/Meshes/SK_PumpkinSpider.SK_PumpkinSpider"));
	static ConstructorHelpers::FClassFinder<UAnimInstance> SpiderAnimBlueprint(
		TEXT("/Game/Characters/PumpkinSpider/ABP_PumpkinSpider"));
	if (Mesh)
	{
		if (SpiderMesh.Succeeded())
		{
			Mesh->SetSkeletalMesh(SpiderMesh.Object, true);
		}
		if (SpiderAnimBlueprint.Succeeded())
		{
			Mesh->SetAnimInstanceClass(SpiderAnimBlueprint.Class);
		}
	}

#define SPIDER_ANIM(Name) TEXT("/Game/Characters/PumpkinSpider/Animations/" Name "." Name)
	static ConstructorHelpers::FObjectFinder<UAnimSequence> JumpStart(SPIDER_ANIM("A_Spider_JumpStart"));
	static ConstructorHelpers::FObjectFinder<UAnimSequence> JumpAir(SPIDER_ANIM("A_Spider_JumpAir"));
	static ConstructorHelpers::FObjectFinder<UAnimSequence> Death(SPIDER_ANIM("A_Spider_Death"));
#undef SPIDER_ANIM
	JumpStartAnim = JumpStart.Succeeded() ? JumpStart.Object : nullptr;
	JumpAirAnim = JumpAir.Succeeded() ? JumpAir.Object : nullptr;
	DeathAnim = Death.Succeeded() ? Death.Object : nullptr;
}
