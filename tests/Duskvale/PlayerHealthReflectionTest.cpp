/*
 * These tests compare the reflection data of the health component and its widget with tables
 * written out by hand. Property tables are turned into rows of required and forbidden flags plus a
 * default text, then checked against the class in order. Function tables are looked up by name and
 * checked for flags and parameter names. Only class data and default objects are read, so no world
 * or engine start is needed, and a deliberate change to a reflected member has to be made in the
 * matching table too.
 */
#include "PlayerHealthComponent.h"
#include "PlayerHealthWidget.h"

#include "ReflectedPropertyChecks.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

// Content sets the tunables by name on the pawn and on widget subclasses, and scripts bind the events and call the
// commands: names, order, defaults and exposure are the contract.
namespace
{
	// Each value stands for a set of property flags that must be present and a set that must be
	// absent; ExpectExposure holds the mapping.
	enum class EExposure
	{
		/// Editable on defaults and instances, readable and writable from scripts.
		Tunable,
		/// A delegate scripts may bind.
		Event,
		/// A private transient reference, hidden from editors and scripts.
		RunTime,
	};

	struct FPropertyCase
	{
		const TCHAR* Name;
		// The default as exported text, so numbers must match digit for digit. A float is written
		// as its widened double: 0.7f appears as 0.699999988079071, while 0.5 is exact and stays
		// short.
		const TCHAR* Default;
		EExposure Exposure;
	};

	/// The class's own properties are exactly Expected, in order, with their defaults and exposure.
	void ExpectExposure(const UClass* Class, const TArray<FPropertyCase>& Expected)
	{
		TArray<FPropertyRow> Rows;
		for (const FPropertyCase& Case : Expected)
		{
			FPropertyRow Row{Case.Name};
			Row.Default = FString(Case.Default);
			switch (Case.Exposure)
			{
				case EExposure::Tunable:
					Row.Required = CPF_Edit | CPF_BlueprintVisible;
					// Visible to scripts is not enough: the read-only flag would block writes, and
					// a transient property would not be saved with the content that sets it.
					Row.Absent = CPF_BlueprintReadOnly | CPF_Transient | CPF_NativeAccessSpecifierPrivate;
					break;
				case EExposure::Event:
					// Assignable is what lets a script bind to the delegate. Edit flags are left
					// unchecked for events.
					Row.Required = CPF_BlueprintAssignable;
					Row.Absent = CPF_NativeAccessSpecifierPrivate;
					break;
				case EExposure::RunTime:
					// Transient keeps a reference made while running out of saved data. The
					// forbidden flags below make sure it has not also been exposed.
					Row.Required = CPF_Transient | CPF_NativeAccessSpecifierPrivate;
					Row.Absent = CPF_Edit | CPF_BlueprintVisible;
					break;
			}
			Rows.Add(Row);
		}
		// The rows go over in one call because order and completeness concern the whole list, not
		// a single property.
		ExpectOwnProperties(Class, Rows);
	}

	struct FFunctionCase
	{
		const TCHAR* Name;
		/// Parameter names in order, the return value last.
		TArray<FString> Params;
		// Stands for two flags at once: a pure function here must also be const, and one that is
		// not pure must not be const.
		bool bPure;
		// A private function is also expected not to be callable from scripts.
		bool bPrivate;
	};

	// Checks the listed functions only. Unlike the property check, a function added to the class
	// without a row here goes unnoticed.
	void ExpectFunctions(const UClass* Class, const TArray<FFunctionCase>& Expected)
	{
		for (const FFunctionCase& Case : Expected)
		{
			// Adds the function's name to failure messages, since the checks below are the same
			// for each row.
			SCOPED_TRACE(Case.Name);
			const UFunction* Function = Class->FindFunctionByName(FName(Case.Name));
			// A missing function ends this helper, so later rows are not checked, but the calling
			// test carries on after the call.
			ASSERT_NE(Function, nullptr);
			EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Final));
			// Comparing with the expected value works both ways: a missing flag fails, and so does
			// one that should not be there.
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable), !Case.bPrivate);
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure);
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_Const), Case.bPure);
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_Private), Case.bPrivate);
			TArray<FString> Params;
			// The return value is listed among the parameters, so GetHealth yields just
			// "ReturnValue" and ShowDeath, which has neither, yields an empty list.
			for (const FFunctionParam& Param : Function->GetParams())
			{
				Params.Add(Param.Name.ToString());
			}
			EXPECT_EQ(Params, Case.Params);
		}
	}
} // namespace

TEST(PlayerHealthReflection, ComponentPropertiesInOrderWithTheirDefaults)
{
	using enum EExposure;
	// The order is part of the check: the two events sit between ShakeFrequency and
	// FireKickDegrees, so moving a declaration fails even when nothing else changes. Asset
	// references appear as quoted object paths, and unset references as null.
	ExpectExposure(
		UPlayerHealthComponent::StaticClass(),
		{
			{TEXT("MaxHealth"), TEXT("100.0"), Tunable},
			{TEXT("RestartDelayOnDeath"), TEXT("3.0"), Tunable},
			{TEXT("FireSounds"),
			 TEXT(
				 R"(["/Game/TKVDemo/Audio/SFX_GunShot_01.SFX_GunShot_01","/Game/TKVDemo/Audio/SFX_GunShot_02.SFX_GunShot_02","/Game/TKVDemo/Audio/SFX_GunShot_03.SFX_GunShot_03"])"),
			 Tunable},
			{TEXT("FireVolume"), TEXT("0.699999988079071"), Tunable},
			{TEXT("HurtSounds"),
			 TEXT(
				 R"(["/Game/TKVDemo/Audio/SFX_HitFlesh_01.SFX_HitFlesh_01","/Game/TKVDemo/Audio/SFX_HitFlesh_02.SFX_HitFlesh_02","/Game/TKVDemo/Audio/SFX_HitFlesh_03.SFX_HitFlesh_03"])"),
			 Tunable},
			{TEXT("FootstepSounds"),
			 TEXT(
				 R"(["/Game/TKVDemo/Audio/SFX_Footstep_01.SFX_Footstep_01","/Game/TKVDemo/Audio/SFX_Footstep_02.SFX_Footstep_02","/Game/TKVDemo/Audio/SFX_Footstep_03.SFX_Footstep_03","/Game/TKVDemo/Audio/SFX_Footstep_04.SFX_Footstep_04"])"),
			 Tunable},
			{TEXT("FootstepVolume"), TEXT("0.44999998807907104"), Tunable},
			{TEXT("HealthWidgetClass"), TEXT(R"("/Script/Duskvale.PlayerHealthWidget")"), Tunable},
			{TEXT("DamageScreenMaterial"),
			 TEXT(R"("/Game/Characters/PumpkinSpider/FX/M_DamageVignette.M_DamageVignette")"), Tunable},
			{TEXT("FlashPerDamage"), TEXT("0.03500000014901161"), Tunable},
			{TEXT("MinFlash"), TEXT("0.44999998807907104"), Tunable},
			{TEXT("FlashFadeSpeed"), TEXT("1.600000023841858"), Tunable},
			{TEXT("LowHealthFraction"), TEXT("0.3499999940395355"), Tunable},
			{TEXT("LowHealthVignette"), TEXT("0.30000001192092896"), Tunable},
			{TEXT("TraumaPerDamage"), TEXT("0.029999999329447746"), Tunable},
			{TEXT("MinTrauma"), TEXT("0.5"), Tunable},
			{TEXT("TraumaDecay"), TEXT("1.5"), Tunable},
			{TEXT("MaxShakeDegrees"), TEXT(R"({"X":4.0,"Y":4.0,"Z":6.0})"), Tunable},
			{TEXT("ShakeFrequency"), TEXT("18.0"), Tunable},
			{TEXT("OnHealthChanged"), TEXT("null"), Event},
			{TEXT("OnDied"), TEXT("null"), Event},
			// Yaw and roll are the single-precision 0.12 and 0.3 widened, pitch the exact 0.25.
			{TEXT("FireKickDegrees"), TEXT(R"({"X":0.25,"Y":0.11999999731779099,"Z":0.30000001192092896})"), Tunable},
			{TEXT("FireKickRecovery"), TEXT("14.0"), Tunable},
			{TEXT("FireKickMax"), TEXT("1.0"), Tunable},
			{TEXT("HealthWidget"), TEXT("null"), RunTime},
			{TEXT("Camera"), TEXT("null"), RunTime},
			{TEXT("ScreenMID"), TEXT("null"), RunTime},
		});
}

TEST(PlayerHealthReflection, ComponentCommandsAndTickGroup)
{
	// The two flags closing each row are pure, then private. HandleAnyDamage is the one private
	// entry; it has to stay a reflected function because dynamic delegates bind to a function by
	// its name.
	ExpectFunctions(
		UPlayerHealthComponent::StaticClass(),
		{
			{TEXT("GetHealth"), {TEXT("ReturnValue")}, true, false},
			{TEXT("GetHealthPercent"), {TEXT("ReturnValue")}, true, false},
			{TEXT("IsDead"), {TEXT("ReturnValue")}, true, false},
			{TEXT("Heal"), {TEXT("Amount")}, false, false},
			{TEXT("PlayHitFeedback"), {TEXT("Strength")}, false, false},
			{TEXT("AddFireShake"), {TEXT("Strength")}, false, false},
			{TEXT("HandleAnyDamage"),
			 {TEXT("DamagedActor"), TEXT("Damage"), TEXT("DamageType"), TEXT("InstigatedBy"), TEXT("DamageCauser")},
			 false,
			 true},
		});
	// After the director and the pawn's movement in the same frame.
	const UPlayerHealthComponent* Defaults = GetDefault<UPlayerHealthComponent>();
	// The tick settings are read from the class default object, which new components take their
	// initial values from.
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Defaults->PrimaryComponentTick.TickGroup, TG_PostUpdateWork);
}

TEST(PlayerHealthReflection, WidgetPropertiesInOrderWithTheirDefaults)
{
	using enum EExposure;
	// Struct defaults list their fields alphabetically, so colours read A, B, G, R. The last two
	// run-time entries are arrays, whose empty default is [] and not null.
	ExpectExposure(UPlayerHealthWidget::StaticClass(),
				   {
					   {TEXT("BarSize"), TEXT(R"({"X":380.0,"Y":22.0})"), Tunable},
					   {TEXT("BarOffset"), TEXT(R"({"X":40.0,"Y":-40.0})"), Tunable},
					   {TEXT("GhostSpeed"), TEXT("0.6000000238418579"), Tunable},
					   {TEXT("GhostDelay"), TEXT("0.4000000059604645"), Tunable},
					   {TEXT("bShowCrosshair"), TEXT("true"), Tunable},
					   {TEXT("CrosshairColor"),
						TEXT(R"({"A":1.0,"B":0.3499999940395355,"G":1.0,"R":0.20000000298023224})"), Tunable},
					   {TEXT("CrosshairArmLength"), TEXT("12.0"), Tunable},
					   {TEXT("CrosshairThickness"), TEXT("3.0"), Tunable},
					   {TEXT("CrosshairGap"), TEXT("7.0"), Tunable},
					   {TEXT("CrosshairOutline"), TEXT("1.5"), Tunable},
					   {TEXT("bShowHelp"), TEXT("true"), Tunable},
					   {TEXT("HelpAutoHideTime"), TEXT("10.0"), Tunable},
					   {TEXT("HelpKeyColor"), TEXT(R"({"A":1.0,"B":0.25,"G":0.800000011920929,"R":1.0})"), Tunable},
					   {TEXT("HelpAccentColor"),
						TEXT(R"({"A":1.0,"B":1.0,"G":0.8500000238418579,"R":0.30000001192092896})"), Tunable},
					   {TEXT("Bar"), TEXT("null"), RunTime},
					   {TEXT("GhostBar"), TEXT("null"), RunTime},
					   {TEXT("HealthText"), TEXT("null"), RunTime},
					   {TEXT("DeathText"), TEXT("null"), RunTime},
					   {TEXT("HelpPanel"), TEXT("null"), RunTime},
					   {TEXT("HelpKeyboard"), TEXT("null"), RunTime},
					   {TEXT("HelpGamepad"), TEXT("null"), RunTime},
					   {TEXT("HelpFooter"), TEXT("null"), RunTime},
					   {TEXT("MoveRows"), TEXT("[]"), RunTime},
					   {TEXT("MoveTexts"), TEXT("[]"), RunTime},
				   });
}

TEST(PlayerHealthReflection, WidgetCommands)
{
	// Parameter names are compared as text, so renaming one fails here even if its type stays the
	// same.
	ExpectFunctions(UPlayerHealthWidget::StaticClass(),
					{
						{TEXT("SetHealth"), {TEXT("Current"), TEXT("Max")}, false, false},
						{TEXT("ShowDeath"), {}, false, false},
						{TEXT("SetHelpVisible"), {TEXT("bVisible")}, false, false},
						{TEXT("SetMoveHintVisible"), {TEXT("bVisible"), TEXT("bAccent")}, false, false},
						{TEXT("IsUsingGamepad"), {TEXT("ReturnValue")}, true, false},
					});
}
