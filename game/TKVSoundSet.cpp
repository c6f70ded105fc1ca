#include "TKVSoundSet.h"

#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// Raw draws are reduced to 15 bits whatever the C library's RAND_MAX is.
	float DrawRaw15()
	{
		return float(FMath::Rand() & 0x7FFF);
	}
} // namespace

void LoadSoundSet(TArray<TObjectPtr<USoundBase>>& Set, const FString& BaseName, int32 Count)
{
	const int32 Last = (Count < 1) ? 1 : Count;
	for (int32 Index = 1; Index <= Last; ++Index)
	{
		const FString Name = (Count < 1) ? BaseName : FString::Printf(TEXT("%s_%02d"), *BaseName, Index);
		const FString Path = FString::Printf(TEXT("/Game/TKVDemo/Audio/%s.%s"), *Name, *Name);
		ConstructorHelpers::FObjectFinder<USoundBase> Finder(*Path);
		if (Finder.Succeeded())
		{
			Set.Add(Finder.Object);
		}
	}
}

void PlayRandomSound(const UObject* WorldContext, const TArray<TObjectPtr<USoundBase>>& Set, const FVector& Location,
					 float Volume, float PitchMin, float PitchMax)
{
	const int32 Num = Set.Num();
	if (Num <= 0)
	{
		return;
	}

	// r * n first, then the reciprocal, all in single precision; r = 32767 would give n, hence the limit.
	const float Scaled = DrawRaw15() * float(Num) * (1.f / 32767.f);
	const int32 Index = FMath::Min(int32(Scaled), Num - 1);
	USoundBase* Sound = Set[Index];
	if (!Sound || !WorldContext || !(Volume > 0.f))
	{
		return;
	}

	const float Pitch = DrawRaw15() * (PitchMax - PitchMin) * (1.f / 32767.f) + PitchMin;
	UGameplayStatics::PlaySoundAtLocation(WorldContext, Sound, Location, FRotator::ZeroRotator, Volume, Pitch, 0.f,
										  nullptr, nullptr, nullptr, nullptr);
}
