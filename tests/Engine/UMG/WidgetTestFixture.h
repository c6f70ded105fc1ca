#pragma once

#include "CoreMinimal.h"
#include "Headless/GameViewportWidgets.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "EngineTestFixture.h"
#include "GameFramework/PlayerController.h"
#include "WidgetTestTypes.h"

/// A running engine with an empty game world and an empty widget log (the viewport is empty, of the default size).
class FWidgetTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		GetWidgetTestLog().Empty();
		ASSERT_TRUE(StartEngine());
		ASSERT_NE(PC(), nullptr);
	}

	template <class T = UWidgetTestUserWidget>
	T* MakeWidget(const TCHAR* Name)
	{
		return CreateWidget<T>(PC(), T::StaticClass(), FName(Name));
	}

	static UE::UMG::FViewport& Viewport() { return UE::UMG::FViewport::Get(); }

	/// The entries joined with ", " (readable in failures).
	static std::string Join(const TArray<FString>& Entries)
	{
		std::string Out;
		for (const FString& Entry : Entries)
		{
			Out += (Out.empty() ? "" : ", ") + std::string(*Entry);
		}
		return Out;
	}

	/// The widget log entries that end with Suffix, in order.
	static TArray<FString> WidgetLogWith(const FString& Suffix)
	{
		TArray<FString> Result;
		for (const FString& Entry : GetWidgetTestLog())
		{
			if (Entry.EndsWith(Suffix))
			{
				Result.Add(Entry);
			}
		}
		return Result;
	}
};
