#include "TKVEffects.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Particles/ParticleSystem.h"

void SpawnEffectAt(AActor* Owner, UFXSystemAsset* Effect, const FVector& Location, const FRotator& Rotation)
{
	if (Effect == nullptr || Owner == nullptr)
	{
		return;
	}
	if (UParticleSystem* Particles = Cast<UParticleSystem>(Effect))
	{
		UGameplayStatics::SpawnEmitterAtLocation(Owner->GetWorld(), Particles, Location, Rotation, FVector(1.0), true,
												 EPSCPoolMethod::None, true);
		return;
	}
	if (UNiagaraSystem* Niagara = Cast<UNiagaraSystem>(Effect))
	{
		UNiagaraFunctionLibrary::SpawnSystemAtLocation(Owner, Niagara, Location, Rotation, FVector(1.0), true, true,
													   ENCPoolMethod::None, true);
	}
}
