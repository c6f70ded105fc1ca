#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "InputCoreTypes.h"
#include "DemoAutopilot.generated.h"

class ACharacter;
class APlayerController;
class UButton;

/**
 * Plays the demo as a person would, for the headless run (-autoplay) and the play-through tests. It acts only
 * through the first player controller's per-frame input (move keys, mouse look, fire, jump, the victory card's
 * button) and looks only at what a player sees: the texts on screen, where the spiders, the boss, its rocks and the
 * glowing guides are, and whether a line of sight is clear. What it does follows the objective on screen: shoot the
 * spiders, walk to the golden beacon and up the stairs to the relic, fight the boss while dodging rocks, and on the
 * victory card stop the run or, with -replay, press "Play again" once.
 */
UCLASS()
class ADemoAutopilot : public AActor
{
	GENERATED_BODY()

public:
	ADemoAutopilot();

	/// Degrees per second the autopilot turns its view at most, as a quick hand on a mouse would.
	UPROPERTY(EditAnywhere, Category = "Autopilot")
	float MaxTurnRate = 540.f;

	/// The view must be this close to the target, in degrees, before it pulls the trigger.
	UPROPERTY(EditAnywhere, Category = "Autopilot")
	float FireConeDeg = 2.5f;

	/// Distance band the autopilot keeps from the boss.
	UPROPERTY(EditAnywhere, Category = "Autopilot")
	float BossMinDistance = 800.f;
	UPROPERTY(EditAnywhere, Category = "Autopilot")
	float BossMaxDistance = 1500.f;

	/// Seconds the victory card is looked at before the run stops or "Play again" is pressed.
	UPROPERTY(EditAnywhere, Category = "Autopilot")
	float VictoryLookTime = 2.f;

	virtual void Tick(float DeltaSeconds) override;

	/// Whether the command line asks for a replay after the first victory.
	static bool WantsReplay();

private:
	/// What the screen asks for.
	enum class ETask : uint8
	{
		None,
		Wait,
		Spiders,
		Stairs,
		Relic,
		Boss,
		VictoryCard
	};

	struct FScreen
	{
		TArray<FString> Texts;
		bool Shows(const TCHAR* Text) const;
	};

	FScreen ReadScreen() const;
	ETask ReadTask() const;
	UButton* FindButtonLabelled(const TCHAR* Label) const;

	void FightSpiders(APlayerController& PC, ACharacter& Pawn, float DeltaSeconds);
	void Explore(APlayerController& PC, ACharacter& Pawn, bool bStairsReached, float DeltaSeconds);
	void FightBoss(APlayerController& PC, ACharacter& Pawn, float DeltaSeconds);
	void OnVictoryCard(float DeltaSeconds);

	/// Turns the view toward Point at most MaxTurnRate; returns the remaining angle in degrees.
	float AimAt(APlayerController& PC, const ACharacter& Pawn, const FVector& Point, float DeltaSeconds);
	/// Walks toward Point (horizontal) with the view turned that way; jumps when it stops making progress.
	void WalkTo(APlayerController& PC, ACharacter& Pawn, const FVector& Point, float DeltaSeconds);
	bool CanSee(const ACharacter& Pawn, const AActor& Target, const FVector& Point) const;

	/// Holds Key down for this frame; ReleaseAll lets go of it at the start of the next.
	void Press(APlayerController& PC, const FKey& Key);
	void ReleaseAll(APlayerController& PC);

	/// Seconds between two reads of the screen.
	static constexpr float ScreenReadInterval = 0.1f;
	ETask Task = ETask::None;
	float ScreenAge = 0.f;

	TArray<FName> HeldKeys;
	float StuckTime = 0.f;
	FVector LastProgressLocation = FVector::ZeroVector;
	float StrafeTime = 0.f;
	float StrafeSign = 1.f;
	float VictoryTime = 0.f;
	bool bVictoryHandled = false;
	/// Where the beacon showed the foot of the stairs, once seen.
	FVector StairFoot = FVector::ZeroVector;
	bool bKnowsStairFoot = false;
	bool bAtStairFoot = false;
};
