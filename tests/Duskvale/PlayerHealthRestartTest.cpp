#include "HealthTestFixture.h"

#include "Headless/GameViewportWidgets.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TKVDemoProgressSubsystem.h"
#include "Headless/AssetFiles.h"
#include "Headless/ProcessCaches.h"

#include <filesystem>
#include <string>

/// A project of its own whose content holds one small level, so that reopening "the current level" by name finds it.
class FPlayerHealthRestartTest : public FHealthWorldTest
{
protected:
	void SetUp() override
	{
		FHealthWorldTest::SetUp();
		ProjectDir = FPaths::ProjectSavedDir() + TEXT("HealthRestartProject/");
		const std::filesystem::path Maps = std::filesystem::path(std::string(*ProjectDir)) / "content" / "Maps";
		std::filesystem::create_directories(Maps);
		const FString Level = TEXT(R"({
			"worldSettings": { "gameMode": "HealthTestGameMode" },
			"actors": [ { "class": "PlayerStart", "name": "Start", "location": [0, 0, 300] } ]
		})");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Level, (Maps / "HealthArena.json").string().c_str()));
		// Assets stay cached by path, so the game's content loaded now is still found once the project moves.
		for (const TCHAR* Path :
			 {TEXT("/Game/Characters/PumpkinSpider/FX/M_DamageVignette.M_DamageVignette"),
			  TEXT("/Game/TKVDemo/MPC_TKVDemo.MPC_TKVDemo"), TEXT("/Game/TKVDemo/Audio/SFX_ScanPulse.SFX_ScanPulse")})
		{
			FAssetFiles::LoadAsset(Path);
		}
		for (const TCHAR* Base : {TEXT("SFX_GunShot_0"), TEXT("SFX_HitFlesh_0"), TEXT("SFX_Footstep_0")})
		{
			for (int32 Index = 1; Index <= 4; ++Index)
			{
				const FString Name = FString::Printf(TEXT("%s%d"), Base, Index);
				FAssetFiles::LoadAsset(FString::Printf(TEXT("/Game/TKVDemo/Audio/%s.%s"), *Name, *Name), nullptr,
									   LOAD_Quiet);
			}
		}
		FAssetFiles::SetProjectDir(ProjectDir);
	}

	void TearDown() override
	{
		FHealthWorldTest::TearDown();
		FAssetFiles::SetProjectDir(FString());
		FProcessCaches::ResetAll();
		std::error_code Ignored;
		std::filesystem::remove_all(std::string(*ProjectDir), Ignored);
	}

	UTKVDemoProgressSubsystem* Progress() const
	{
		UGameInstance* GameInstance = Loop.GetGameInstance();
		return GameInstance ? GameInstance->GetSubsystem<UTKVDemoProgressSubsystem>() : nullptr;
	}

	FString ProjectDir;
};

TEST_F(FPlayerHealthRestartTest, DeathReopensTheLevelAndKeepsTheCheckpoint)
{
	ASSERT_TRUE(StartEngine(TEXT("HealthArena")));
	UWorld* FirstWorld = World();
	ASSERT_EQ(FirstWorld->GetMapName(), FString(TEXT("HealthArena")));
	ASSERT_NE(Progress(), nullptr);
	Progress()->Checkpoint = 1;
	UPlayerHealthComponent* FirstHealth = PlayerHealth();
	ASSERT_NE(FirstHealth, nullptr);
	const TWeakObjectPtr<UPlayerHealthComponent> WeakFirst(FirstHealth);
	Frame(0.1f);

	Damage(Player(), 500.f);
	ASSERT_TRUE(FirstHealth->IsDead());

	// The restart waits RestartDelayOnDeath seconds of world time: 29 frames of 0.1 s are not enough.
	Frames(29, 0.1f);
	EXPECT_EQ(World(), FirstWorld);
	int32 FramesToTravel = 0;
	while (World() == FirstWorld && FramesToTravel < 5)
	{
		Frame(0.1f);
		++FramesToTravel;
	}
	ASSERT_NE(World(), FirstWorld);
	EXPECT_LE(FramesToTravel, 2);
	EXPECT_FALSE(WeakFirst.IsValid());

	EXPECT_EQ(World()->GetMapName(), FString(TEXT("HealthArena")));
	ASSERT_NE(Progress(), nullptr);
	EXPECT_EQ(Progress()->Checkpoint, 1);
	UPlayerHealthComponent* NewHealth = PlayerHealth();
	ASSERT_NE(NewHealth, nullptr);
	EXPECT_FALSE(NewHealth->IsDead());
	EXPECT_EQ(NewHealth->GetHealth(), 100.f);
	EXPECT_TRUE(Player()->InputEnabled());

	// The new player's widget is made on its first frame, showing full health.
	Frame(0.1f);
	UPlayerHealthWidget* Widget = NewHealth->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	EXPECT_EQ(FPlayerHealthWidgetTestAccess::DeathText(*Widget)->GetVisibility(), ESlateVisibility::Collapsed);
	// The dead player's widget left with its level: the screen shows only the new one.
	const TArray<UUserWidget*> Shown = UE::UMG::FViewport::Get().GetWidgets();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0], Widget);
}
