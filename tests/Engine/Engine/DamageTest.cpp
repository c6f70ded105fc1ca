/*
 * Applies generic, point and radial damage through UGameplayStatics and compares what the victims'
 * delegates report with worked-out amounts. FDamageWorld gives a test its own game world with a
 * player, and its SpawnTarget places a box actor with a recorder already bound to it. Damage then
 * travels from the static call to the actor, from there to its delegates, and ends up in the
 * recorder's arrays. Two tests need no world: they check the event type identifiers and the
 * falloff formula directly.
 */
#include "DamageTestTypes.h"

#include "Engine/DamageEvents.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Radial damage looks for victims by collision, so the box needs query collision and a dynamic
// object type. A static one is passed over, as the skipping test shows.
UDamageTestBoxComponent::UDamageTestBoxComponent()
{
	SetCollisionObjectType(ECC_WorldDynamic);
	SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
}

// Only the location of the transform is used, so rotating or scaling the component leaves its
// bounds alone. The sphere reaches the box corners: for half extents of 10 its radius is
// sqrt(300), about 17.32.
FBoxSphereBounds UDamageTestBoxComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FVector Center = LocalToWorld.GetLocation();
	return FBoxSphereBounds(Center, BoxExtent, BoxExtent.Size());
}

ADamageTestTarget::ADamageTestTarget()
{
	Box = CreateDefaultSubobject<UDamageTestBoxComponent>(TEXT("Box"));
	RootComponent = Box;
}

// AddDynamic binds by function name through reflection, so the handlers must stay marked UFUNCTION
// and keep the exact signatures of the delegates.
void UDamageTestRecorder::BindTo(AActor* Actor)
{
	Actor->OnTakeAnyDamage.AddDynamic(this, &UDamageTestRecorder::HandleAnyDamage);
	Actor->OnTakePointDamage.AddDynamic(this, &UDamageTestRecorder::HandlePointDamage);
	Actor->OnTakeRadialDamage.AddDynamic(this, &UDamageTestRecorder::HandleRadialDamage);
}

void UDamageTestRecorder::HandleAnyDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType,
										  AController* InstigatedBy, AActor* DamageCauser)
{
	// The braces fill FAnyDamage in member order. The record keeps plain pointers and owns none of
	// the objects.
	AnyDamage.Add({DamagedActor, Damage, DamageType, InstigatedBy, DamageCauser});
}

void UDamageTestRecorder::HandlePointDamage(AActor* DamagedActor, float Damage, AController* InstigatedBy,
											FVector HitLocation, UPrimitiveComponent* FHitComponent, FName BoneName,
											FVector ShotFromDirection, const UDamageType* DamageType,
											AActor* DamageCauser)
{
	// Values go in by member order, and the last two are both vectors: swapping those members in
	// FPointDamage would mix them up without a compile error.
	PointDamage.Add({Damage, HitLocation, ShotFromDirection});
}

void UDamageTestRecorder::HandleRadialDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType,
											 FVector Origin, const FHitResult& HitInfo, AController* InstigatedBy,
											 AActor* DamageCauser)
{
	RadialDamage.Add({Damage, Origin});
}

namespace
{
	constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
	constexpr float Inf = std::numeric_limits<float>::infinity();

	// Holds a running game world for one scope and ends play in it on destruction. Declare it
	// before anything that spawns into it.
	class FDamageWorld
	{
	public:
		FDamageWorld()
		{
			// The engine object is made once and then shared by the later worlds of the process;
			// the destructor leaves it in place.
			if (GEngine == nullptr)
			{
				GEngine = NewObject<UEngine>(GetTransientPackage());
			}
			World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("DamageTestWorld"));
			World->InitWorld();
			FString Error;
			// The game mode comes first because the player logs in through it, and play begins
			// only once both exist.
			World->SpawnGameMode(AGameModeBase::StaticClass(), FString(), Error);
			PC = World->SpawnPlayActor(FString(), Error);
			World->BeginPlay();
			// The player's pawn would take radial damage too; keep it out of the way.
			if (APawn* Pawn = PC->GetPawn())
			{
				// That is 1 km below the origin, far outside the largest radius used in these
				// tests, 500 cm.
				Pawn->SetActorLocation(FVector(0.0, 0.0, -100000.0));
			}
		}
		~FDamageWorld() { World->EndWorld(EEndPlayReason::Quit); }

		// A recorder is made and bound even when the caller does not ask for it, so a target
		// spawned without one behaves the same.
		ADamageTestTarget* SpawnTarget(const FVector& Location, UDamageTestRecorder** OutRecorder = nullptr)
		{
			ADamageTestTarget* Target = World->SpawnActor<ADamageTestTarget>(Location, FRotator::ZeroRotator);
			UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>(GetTransientPackage());
			Recorder->BindTo(Target);
			if (OutRecorder != nullptr)
			{
				*OutRecorder = Recorder;
			}
			return Target;
		}

		UWorld* World = nullptr;
		APlayerController* PC = nullptr;
	};

	// NaN never equals itself, so a plain comparison would fail for the row that passes NaN
	// through.
	bool SameFloat(float A, float B)
	{
		return (std::isnan(A) && std::isnan(B)) || A == B;
	}
} // namespace

TEST(Damage, ApplyDamagePassesEveryNonZeroAmountToTakeDamage)
{
	// The engine tests BaseDamage != 0: negative amounts heal through the same path and NaN passes (NaN != 0).
	struct FRow
	{
		float Amount;
		bool bReachesActor;
	};
	// Negative zero compares equal to zero and is therefore dropped, while 1e-30 gets through,
	// which shows that no tolerance is applied around zero.
	const FRow Rows[] = {{10.f, true}, {-5.f, true}, {0.f, false},	{-0.f, false},
						 {NaN, true},  {Inf, true},	 {1e-30f, true}};
	for (const FRow& Row : Rows)
	{
		// A new world and recorder for each row keep the expected count at 0 or 1, whatever the
		// earlier rows did.
		FDamageWorld W;
		UDamageTestRecorder* Recorder = nullptr;
		ADamageTestTarget* Target = W.SpawnTarget(FVector::ZeroVector, &Recorder);
		AActor* Causer = W.World->SpawnActor<ADamageTestTarget>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);

		const float Returned = UGameplayStatics::ApplyDamage(Target, Row.Amount, W.PC, Causer, nullptr);
		EXPECT_TRUE(SameFloat(Returned, Row.bReachesActor ? Row.Amount : 0.f))
			<< Row.Amount << " returned " << Returned;
		ASSERT_EQ(Recorder->AnyDamage.Num(), Row.bReachesActor ? 1 : 0) << Row.Amount;
		if (Row.bReachesActor)
		{
			const UDamageTestRecorder::FAnyDamage& Record = Recorder->AnyDamage[0];
			EXPECT_EQ(Record.DamagedActor, Target);
			EXPECT_TRUE(SameFloat(Record.Damage, Row.Amount));
			EXPECT_EQ(Record.DamageType, GetDefault<UDamageType>()) << "no class means the plain damage type";
			EXPECT_EQ(Record.InstigatedBy, W.PC);
			EXPECT_EQ(Record.DamageCauser, Causer);
		}
	}
}

TEST(Damage, DamageTypeClassReachesTheReceiverAsItsDefaultObject)
{
	FDamageWorld W;
	UDamageTestRecorder* Recorder = nullptr;
	ADamageTestTarget* Target = W.SpawnTarget(FVector::ZeroVector, &Recorder);
	UGameplayStatics::ApplyDamage(Target, 3.f, nullptr, nullptr, UDamageTestFireDamageType::StaticClass());
	ASSERT_EQ(Recorder->AnyDamage.Num(), 1);
	// The receiver is handed the class default object and no new instance, so comparing pointers
	// is enough.
	EXPECT_EQ(Recorder->AnyDamage[0].DamageType, GetDefault<UDamageTestFireDamageType>());
	EXPECT_EQ(Recorder->AnyDamage[0].InstigatedBy, nullptr);
	EXPECT_EQ(Recorder->AnyDamage[0].DamageCauser, nullptr);
}

TEST(Damage, NoActorNoDamage)
{
	FDamageWorld W;
	EXPECT_EQ(UGameplayStatics::ApplyDamage(nullptr, 10.f, nullptr, nullptr, nullptr), 0.f);
	EXPECT_EQ(UGameplayStatics::ApplyPointDamage(nullptr, 10.f, FVector(1.0, 0.0, 0.0), FHitResult(), nullptr, nullptr,
												 nullptr),
			  0.f);
	UDamageTestRecorder* Recorder = nullptr;
	ADamageTestTarget* Target = W.SpawnTarget(FVector::ZeroVector, &Recorder);
	// The pointer still goes into the next call after this. The recorder is a separate object, so
	// its count can be read although the actor is destroyed.
	Target->Destroy();
	EXPECT_EQ(UGameplayStatics::ApplyDamage(Target, 10.f, nullptr, nullptr, nullptr), 0.f);
	EXPECT_EQ(Recorder->AnyDamage.Num(), 0);
}

TEST(Damage, PawnsTakeDamageOnlyWhileDamageable)
{
	FDamageWorld W;
	APawn* Pawn = W.World->SpawnActor<ADefaultPawn>(FVector::ZeroVector, FRotator::ZeroRotator);
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>(GetTransientPackage());
	Recorder->BindTo(Pawn);
	// A second controller, different from the world's player, makes sure that LastHitBy comes from
	// the instigator argument.
	APlayerController* Other = W.World->SpawnActor<APlayerController>();

	EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Pawn, 7.f, Other, nullptr, nullptr), 7.f);
	EXPECT_EQ(Pawn->LastHitBy, Other);
	EXPECT_TRUE(std::isnan(UGameplayStatics::ApplyDamage(Pawn, NaN, nullptr, nullptr, nullptr)));

	Pawn->SetCanBeDamaged(false);
	EXPECT_EQ(UGameplayStatics::ApplyDamage(Pawn, 7.f, nullptr, nullptr, nullptr), 0.f);
	// The two records are the 7 and the NaN; the refused call adds none.
	EXPECT_EQ(Recorder->AnyDamage.Num(), 2);
}

TEST(Damage, PointDamageCarriesTheHitAndDirection)
{
	FDamageWorld W;
	UDamageTestRecorder* Recorder = nullptr;
	ADamageTestTarget* Target = W.SpawnTarget(FVector::ZeroVector, &Recorder);
	FHitResult Hit;
	Hit.ImpactPoint = FVector(5.0, 6.0, 7.0);
	// Both points are set alike, so the check below holds whichever of them is reported as
	// HitLocation.
	Hit.Location = Hit.ImpactPoint;
	Hit.HitActor = Target;
	EXPECT_FLOAT_EQ(
		UGameplayStatics::ApplyPointDamage(Target, 30.f, FVector(0.0, 1.0, 0.0), Hit, W.PC, nullptr, nullptr), 30.f);
	ASSERT_EQ(Recorder->PointDamage.Num(), 1);
	EXPECT_FLOAT_EQ(Recorder->PointDamage[0].Damage, 30.f);
	EXPECT_EQ(Recorder->PointDamage[0].HitLocation, FVector(5.0, 6.0, 7.0));
	EXPECT_EQ(Recorder->PointDamage[0].ShotFromDirection, FVector(0.0, 1.0, 0.0));
	ASSERT_EQ(Recorder->AnyDamage.Num(), 1) << "point damage is also any damage";
	EXPECT_EQ(Recorder->RadialDamage.Num(), 0);
}

TEST(Damage, EventTypesIdentifyThemselves)
{
	const FDamageEvent Generic;
	const FPointDamageEvent Point;
	const FRadialDamageEvent Radial;
	// An event answers to its own identifier and to that of its base, but not to that of a sibling
	// type.
	EXPECT_TRUE(Generic.IsOfType(FDamageEvent::ClassID));
	EXPECT_FALSE(Generic.IsOfType(FPointDamageEvent::ClassID));
	EXPECT_TRUE(Point.IsOfType(FPointDamageEvent::ClassID));
	EXPECT_TRUE(Point.IsOfType(FDamageEvent::ClassID));
	EXPECT_FALSE(Point.IsOfType(FRadialDamageEvent::ClassID));
	EXPECT_TRUE(Radial.IsOfType(FRadialDamageEvent::ClassID));
	// Through a base reference the identifier is still the radial one, which is what lets a
	// receiver find out the real type before casting down.
	const FDamageEvent& AsBase = Radial;
	EXPECT_EQ(AsBase.GetTypeID(), FRadialDamageEvent::ClassID);
}

TEST(Damage, RadialFalloffScaleTable)
{
	struct FRow
	{
		float Inner;
		float Outer;
		float Falloff;
		float Distance;
		float ExpectedScale;
	};
	// Between the radii the scale is (1 - (distance - inner) / (outer - inner)) raised to the
	// falloff. For 100, 300 and distance 200 that is 0.5, or 0.25 with exponent 2. An exponent of
	// 0 gives 1 for each distance short of the outer radius, yet at the outer radius itself the
	// scale is 0.
	const FRow Rows[] = {
		{0.f, 250.f, 1.f, 0.f, 1.f},	  {0.f, 250.f, 1.f, 100.f, 0.6f},	 {0.f, 250.f, 1.f, 249.f, 0.004f},
		{0.f, 250.f, 1.f, 250.f, 0.f},	  {0.f, 250.f, 1.f, 400.f, 0.f},	 {0.f, 250.f, 1.f, -10.f, 1.f},
		{0.f, 250.f, 0.f, 200.f, 1.f}, // no falloff: full damage up to the outer radius
		{0.f, 250.f, 0.f, 250.f, 0.f},	  {100.f, 300.f, 1.f, 50.f, 1.f},	 // inside the inner radius
		{100.f, 300.f, 1.f, 200.f, 0.5f}, {100.f, 300.f, 2.f, 200.f, 0.25f}, // the exponent shapes the curve
		{-50.f, 100.f, 1.f, 50.f, 0.5f},									 // a negative inner radius reads as 0
		{200.f, 100.f, 1.f, 150.f, 1.f}, // an outer radius inside the inner one reads as the inner one
		{200.f, 100.f, 1.f, 200.f, 0.f},
	};
	for (const FRow& Row : Rows)
	{
		// The base of 10 and minimum of 0 play no part in the result, since GetDamageScale returns
		// only the fraction.
		const FRadialDamageParams Params(10.f, 0.f, Row.Inner, Row.Outer, Row.Falloff);
		EXPECT_NEAR(Params.GetDamageScale(Row.Distance), Row.ExpectedScale, 1e-5)
			<< Row.Inner << " " << Row.Outer << " " << Row.Falloff << " at " << Row.Distance;
	}
	// The four-value form takes no minimum: base, inner, outer, falloff. An inner radius of 200
	// lifts an outer one of 100 to 200, and negative radii end at 0.
	EXPECT_FLOAT_EQ(FRadialDamageParams(1.f, 200.f, 100.f, 1.f).GetMaxRadius(), 200.f);
	EXPECT_FLOAT_EQ(FRadialDamageParams(1.f, -5.f, -1.f, 1.f).GetMaxRadius(), 0.f);
}

TEST(Damage, RadialDamageFallsOffByDistanceToEachVictim)
{
	// Base 15, radius 250, linear falloff; victims are boxes of half size 10 whose centres sit at these distances.
	// The box at 250 is in range (its near face is at 240) but its falloff is 0, so it receives no notification;
	// the box at 300 is out of range.
	struct FRow
	{
		double Distance;
		bool bNotified;
		float ExpectedDamage;
	};
	// The amounts are 15 * (1 - distance / 250), so 50 gives 15 * 0.8 = 12. The boxes stand in one
	// line, and the expected amounts mean that nearer boxes do not shield those behind them.
	const FRow Rows[] = {{0.0, true, 15.f},	 {50.0, true, 12.f},  {100.0, true, 9.f},
						 {200.0, true, 3.f}, {250.0, false, 0.f}, {300.0, false, 0.f}};
	FDamageWorld W;
	TArray<UDamageTestRecorder*> Recorders;
	for (const FRow& Row : Rows)
	{
		UDamageTestRecorder* Recorder = nullptr;
		W.SpawnTarget(FVector(Row.Distance, 0.0, 0.0), &Recorder);
		// Recorders are added in row order, so the same index finds a victim's row after the
		// single damage call.
		Recorders.Add(Recorder);
	}
	const TArray<AActor*> NoIgnore;
	EXPECT_TRUE(UGameplayStatics::ApplyRadialDamage(W.World, 15.f, FVector::ZeroVector, 250.f, nullptr, NoIgnore,
													nullptr, W.PC));
	for (int32 Index = 0; Index < Recorders.Num(); ++Index)
	{
		const FRow& Row = Rows[Index];
		ASSERT_EQ(Recorders[Index]->AnyDamage.Num(), Row.bNotified ? 1 : 0) << "at " << Row.Distance;
		if (Row.bNotified)
		{
			EXPECT_NEAR(Recorders[Index]->AnyDamage[0].Damage, Row.ExpectedDamage, 1e-4) << "at " << Row.Distance;
			EXPECT_EQ(Recorders[Index]->AnyDamage[0].InstigatedBy, W.PC);
			ASSERT_EQ(Recorders[Index]->RadialDamage.Num(), 1);
			EXPECT_EQ(Recorders[Index]->RadialDamage[0].Origin, FVector::ZeroVector);
		}
	}
}

// All five targets lie within the radius and each of the first four is left out by a different
// rule. Only the last one, which none of the rules covers, may be hit.
TEST(Damage, RadialDamageSkipsIgnoredCauserUndamageableAndStaticActors)
{
	FDamageWorld W;
	UDamageTestRecorder* IgnoredRec = nullptr;
	UDamageTestRecorder* CauserRec = nullptr;
	UDamageTestRecorder* ShieldedRec = nullptr;
	UDamageTestRecorder* StaticRec = nullptr;
	UDamageTestRecorder* HitRec = nullptr;
	ADamageTestTarget* Ignored = W.SpawnTarget(FVector(10.0, 0.0, 0.0), &IgnoredRec);
	ADamageTestTarget* Causer = W.SpawnTarget(FVector(20.0, 0.0, 0.0), &CauserRec);
	ADamageTestTarget* Shielded = W.SpawnTarget(FVector(30.0, 0.0, 0.0), &ShieldedRec);
	ADamageTestTarget* Static = W.SpawnTarget(FVector(40.0, 0.0, 0.0), &StaticRec);
	W.SpawnTarget(FVector(50.0, 0.0, 0.0), &HitRec);
	Shielded->SetCanBeDamaged(false);
	Static->Box->SetCollisionObjectType(ECC_WorldStatic);

	TArray<AActor*> IgnoreActors;
	IgnoreActors.Add(Ignored);
	// The final argument asks for full damage. With linear falloff the box at 50 would get 10 * (1
	// - 50 / 500) = 9, so the 10 expected below proves that the flag works.
	EXPECT_TRUE(UGameplayStatics::ApplyRadialDamage(W.World, 10.f, FVector::ZeroVector, 500.f, nullptr, IgnoreActors,
													Causer, nullptr, true));
	EXPECT_EQ(IgnoredRec->AnyDamage.Num(), 0);
	EXPECT_EQ(CauserRec->AnyDamage.Num(), 0);
	EXPECT_EQ(ShieldedRec->AnyDamage.Num(), 0);
	EXPECT_EQ(StaticRec->AnyDamage.Num(), 0);
	ASSERT_EQ(HitRec->AnyDamage.Num(), 1);
	EXPECT_FLOAT_EQ(HitRec->AnyDamage[0].Damage, 10.f) << "full damage everywhere in range";

	// The origin is 5000 cm away and the radius only 100, so nobody is reached and the call
	// returns false.
	EXPECT_FALSE(
		UGameplayStatics::ApplyRadialDamage(W.World, 10.f, FVector(0.0, 5000.0, 0.0), 100.f, nullptr, IgnoreActors));
}

TEST(Damage, RadialDamageCallsEachActorOnceWithItsClosestComponent)
{
	FDamageWorld W;
	UDamageTestRecorder* Recorder = nullptr;
	ADamageTestTarget* Target = W.SpawnTarget(FVector(200.0, 0.0, 0.0), &Recorder);
	UDamageTestBoxComponent* Near = NewObject<UDamageTestBoxComponent>(Target, TEXT("NearBox"));
	Near->SetupAttachment(Target->GetRootComponent());
	// The root is at 200 and this offset puts the second box at world 100. The attachment is set
	// before registering, so the box enters the world at its final parent.
	Near->SetRelativeLocation(FVector(-100.0, 0.0, 0.0));
	Near->RegisterComponent();
	Target->AddInstanceComponent(Near);

	const TArray<AActor*> NoIgnore;
	UGameplayStatics::ApplyRadialDamage(W.World, 20.f, FVector::ZeroVector, 400.f, nullptr, NoIgnore);
	// Both boxes are in range but belong to one actor, hence one notification. The nearer gives 20
	// * 0.75 = 15, where the root box would give 10.
	ASSERT_EQ(Recorder->AnyDamage.Num(), 1);
	EXPECT_NEAR(Recorder->AnyDamage[0].Damage, 20.f * (1.f - 100.f / 400.f), 1e-4) << "the nearer box decides";
}

TEST(Damage, RadialDamageWithFalloffKeepsTheMinimum)
{
	FDamageWorld W;
	UDamageTestRecorder* Inside = nullptr;
	UDamageTestRecorder* Between = nullptr;
	// At 50 this target is inside the inner radius of 100, so the scale is 1 and the damage is 4 +
	// (20 - 4) * 1 = 20.
	W.SpawnTarget(FVector(50.0, 0.0, 0.0), &Inside);
	W.SpawnTarget(FVector(0.0, 250.0, 0.0), &Between);
	const TArray<AActor*> NoIgnore;
	// Inner 100, outer 300, linear, minimum 4: at 250 the scale is 0.25, so 4 + (20 - 4) * 0.25 = 8.
	UGameplayStatics::ApplyRadialDamageWithFalloff(W.World, 20.f, 4.f, FVector::ZeroVector, 100.f, 300.f, 1.f, nullptr,
												   NoIgnore);
	ASSERT_EQ(Inside->AnyDamage.Num(), 1);
	EXPECT_FLOAT_EQ(Inside->AnyDamage[0].Damage, 20.f);
	ASSERT_EQ(Between->AnyDamage.Num(), 1);
	EXPECT_NEAR(Between->AnyDamage[0].Damage, 8.f, 1e-4);
}
