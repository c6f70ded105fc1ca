#include "Headless/GameViewportWidgets.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Headless/HeadlessViewport.h"
#include "Headless/ProcessCaches.h"
#include "Headless/ObjectArena.h"
#include "UObject/UObjectHash.h"

#include <algorithm>
#include <cmath>

namespace UE::UMG
{
	namespace
	{
		bool IsDrawn(const UWidget* Widget)
		{
			return IsSlateVisibilityDrawn(Widget->GetVisibility());
		}

		/// Nested user widgets under Widget (not Widget itself) that are built and drawn along the whole path,
		/// depth first in child order; each one's own tree comes right after it.
		void CollectNestedTickables(UWidget* Widget, TArray<TWeakObjectPtr<UUserWidget>>& Out)
		{
			UWidget* Under = Widget;
			if (UUserWidget* User = Cast<UUserWidget>(Widget))
			{
				Under = User->GetRootWidget();
				if (!Under || !IsDrawn(Under))
				{
					return;
				}
				if (UUserWidget* NestedRoot = Cast<UUserWidget>(Under))
				{
					if (NestedRoot->IsConstructed())
					{
						Out.Add(NestedRoot);
						CollectNestedTickables(NestedRoot, Out);
					}
					return;
				}
			}
			UPanelWidget* Panel = Cast<UPanelWidget>(Under);
			if (!Panel)
			{
				return;
			}
			for (UWidget* Child : Panel->GetAllChildren())
			{
				if (!Child || !IsDrawn(Child))
				{
					continue;
				}
				if (UUserWidget* Nested = Cast<UUserWidget>(Child))
				{
					if (Nested->IsConstructed())
					{
						Out.Add(Nested);
						CollectNestedTickables(Nested, Out);
					}
					continue;
				}
				CollectNestedTickables(Child, Out);
			}
		}

		FString FormatFloat(float Value)
		{
			return FString::Printf(TEXT("%.3f"), Value);
		}

		void CollectTextsUnder(const UWidget* Widget, const FString& ParentPath, bool bParentDrawn,
							   TArray<FWidgetTextLine>& Out);

		void CollectTextsOfUserWidget(const UUserWidget* User, const FString& Path, bool bDrawn,
									  TArray<FWidgetTextLine>& Out)
		{
			if (const UWidget* Root = User->GetRootWidget())
			{
				CollectTextsUnder(Root, Path, bDrawn, Out);
			}
		}

		void CollectTextsUnder(const UWidget* Widget, const FString& ParentPath, bool bParentDrawn,
							   TArray<FWidgetTextLine>& Out)
		{
			const FString Path = ParentPath + TEXT("/") + Widget->GetName();
			const bool bDrawn = bParentDrawn && IsDrawn(Widget);
			if (const UTextBlock* Text = Cast<UTextBlock>(Widget))
			{
				FWidgetTextLine& Line = Out.AddDefaulted_GetRef();
				Line.Path = Path;
				Line.Text = Text->GetText().ToString();
				Line.bVisible = bDrawn;
			}
			if (const UUserWidget* User = Cast<UUserWidget>(Widget))
			{
				CollectTextsOfUserWidget(User, Path, bDrawn, Out);
				return;
			}
			if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
			{
				for (const UWidget* Child : Panel->GetAllChildren())
				{
					if (Child)
					{
						CollectTextsUnder(Child, Path, bDrawn, Out);
					}
				}
			}
		}
	} // namespace

	FViewport& FViewport::Get()
	{
		static FViewport Viewport;
		return Viewport;
	}

	FVector2D FViewport::GetViewportSize() const
	{
		const FIntPoint Size = FHeadlessViewport::Get().GetSizeXY();
		return FVector2D(static_cast<double>(Size.X), static_cast<double>(Size.Y));
	}

	void FViewport::SetViewportSize(const FVector2D& InSize)
	{
		const auto ToPixels = [](double V)
		{
			constexpr double MaxPixels = 1 << 30;
			return std::isfinite(V) && V > 0.0 ? static_cast<int32>(std::round(std::min(V, MaxPixels))) : 0;
		};
		FHeadlessViewport::Get().SetSize(ToPixels(InSize.X), ToPixels(InSize.Y));
	}

	bool FViewport::Contains(const UUserWidget* Widget) const
	{
		if (!Widget)
		{
			return false;
		}
		for (const FEntry& Entry : Entries)
		{
			if (Entry.Widget.Get() == Widget)
			{
				return true;
			}
		}
		return false;
	}

	bool FViewport::GetZOrder(const UUserWidget* Widget, int32& OutZOrder) const
	{
		for (const FEntry& Entry : Entries)
		{
			if (Widget && Entry.Widget.Get() == Widget)
			{
				OutZOrder = Entry.ZOrder;
				return true;
			}
		}
		return false;
	}

	TArray<UUserWidget*> FViewport::GetWidgets() const
	{
		TArray<UUserWidget*> Widgets;
		for (const FEntry& Entry : Entries)
		{
			if (UUserWidget* Widget = Entry.Widget.Get())
			{
				Widgets.Add(Widget);
			}
		}
		return Widgets;
	}

	int32 FViewport::Num() const
	{
		return GetWidgets().Num();
	}

	void FViewport::AddWidget(UUserWidget* Widget, int32 ZOrder, bool bPlayerScreen)
	{
		if (!Widget || Contains(Widget))
		{
			return;
		}
		Prune();
		BindEngineHooks();
		int32 InsertAt = Entries.Num();
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			if (Entries[Index].ZOrder > ZOrder)
			{
				InsertAt = Index;
				break;
			}
		}
		FEntry Entry;
		Entry.Widget = Widget;
		Entry.ZOrder = ZOrder;
		Entry.bPlayerScreen = bPlayerScreen;
		Entry.Serial = NextSerial++;
		Entries.Insert(Entry, InsertAt);
	}

	bool FViewport::RemoveWidget(const UUserWidget* Widget)
	{
		if (!Widget)
		{
			return false;
		}
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			if (Entries[Index].Widget.Get() == Widget)
			{
				Entries.RemoveAt(Index);
				return true;
			}
		}
		return false;
	}

	void FViewport::Prune()
	{
		Entries.RemoveAll([](const FEntry& Entry) { return !Entry.Widget.IsValid(); });
	}

	void FViewport::Tick(float DeltaSeconds)
	{
		++TickPassCount;
		Prune();
		// The pass works on the list as it was when the frame's widget tick began: widgets added by a tick wait for
		// the next frame, and an entry removed (or removed and added again) is not ticked through its old place.
		struct FPending
		{
			TWeakObjectPtr<UUserWidget> Widget;
			uint64 Serial = 0;
		};
		TArray<FPending> Pending;
		for (const FEntry& Entry : Entries)
		{
			Pending.Add({Entry.Widget, Entry.Serial});
		}
		const FGeometry Geometry = GetViewportGeometry();
		for (const FPending& Item : Pending)
		{
			const bool bStillThere = Entries.ContainsByPredicate(
				[&Item](const FEntry& Entry) { return Entry.Serial == Item.Serial && Entry.Widget.IsValid(); });
			UUserWidget* Widget = Item.Widget.Get();
			if (!bStillThere || !Widget || !IsDrawn(Widget))
			{
				continue;
			}
			Widget->NativeTick(Geometry, DeltaSeconds);

			// Nested user widgets tick after their parent, as the engine ticks a widget before painting its children.
			TArray<TWeakObjectPtr<UUserWidget>> Nested;
			if (Widget->IsConstructed() && IsDrawn(Widget))
			{
				CollectNestedTickables(Widget, Nested);
			}
			for (const TWeakObjectPtr<UUserWidget>& NestedWeak : Nested)
			{
				if (UUserWidget* NestedWidget = NestedWeak.Get(); NestedWidget && NestedWidget->IsConstructed())
				{
					NestedWidget->NativeTick(Geometry, DeltaSeconds);
				}
			}
		}
	}

	void FViewport::RemoveWidgetsOfWorld(const UWorld* World)
	{
		for (UUserWidget* Widget : GetWidgets())
		{
			if (Widget->GetWorld() == World)
			{
				Widget->RemoveFromParent();
			}
		}
		Prune();
	}

	void FViewport::RemoveAllWidgets()
	{
		for (UUserWidget* Widget : GetWidgets())
		{
			Widget->RemoveFromParent();
		}
		Entries.Empty();
	}

	void FViewport::ResetForTests()
	{
		RemoveAllWidgets();
		FHeadlessViewport::Get().ResetForTests();
		TickPassCount = 0;
	}

	void FViewport::BindEngineHooks()
	{
		// The engine's tests may clear its process-wide hooks between worlds, so the binding is checked, not
		// remembered.
		if (!FHeadlessFrame::OnPostWorldTick.IsBoundToObject(this))
		{
			FHeadlessFrame::OnPostWorldTick.AddRaw(this, &FViewport::OnPostWorldTick);
		}
		if (!FWorldDelegates::OnWorldCleanup.IsBoundToObject(this))
		{
			FWorldDelegates::OnWorldCleanup.AddRaw(this, &FViewport::OnWorldCleanup);
		}
	}

	void FViewport::OnPostWorldTick(UWorld* World, float DeltaSeconds)
	{
		ReclaimEndedWorldWidgets();
		Tick(DeltaSeconds);
	}

	void FViewport::OnWorldCleanup(UWorld* World, bool bSessionEnded, bool bCleanupResources)
	{
		// As in the engine, a world going away takes its widgets out of the viewport: they may hold actors of it.
		RemoveWidgetsOfWorld(World);
		// The engine's collector frees them once unreferenced; here the widgets a controller of this world owned
		// but the game instance holds would outlive every level change (some hundred objects each time).
		TArray<UObject*> UserWidgets;
		GetObjectsOfClass(UUserWidget::StaticClass(), UserWidgets, true, RF_ClassDefaultObject);
		for (UObject* Object : UserWidgets)
		{
			UUserWidget* Widget = static_cast<UUserWidget*>(Object);
			// Only the outermost user widgets: each takes the trees and widgets inside it along.
			if (Widget->GetWorld() == World && !Widget->IsInOuter(World) && !Widget->IsTemplate() &&
				!Widget->GetTypedOuter<UUserWidget>())
			{
				Widget->MarkAsGarbage();
				EndedWorldWidgets.Add(Widget);
			}
		}
	}

	void FViewport::ReclaimEndedWorldWidgets()
	{
		const TArray<TWeakObjectPtr<UUserWidget>> Pending = MoveTemp(EndedWorldWidgets);
		EndedWorldWidgets.Empty();
		for (const TWeakObjectPtr<UUserWidget>& Weak : Pending)
		{
			if (UUserWidget* Widget = Weak.Get(true))
			{
				FObjectArena::ReclaimObjectsWithin(Widget, true);
			}
		}
	}

	void DumpWidget(const UWidget* Widget, int32 Depth, FString& Out)
	{
		if (!Widget)
		{
			return;
		}
		for (int32 Level = 0; Level < Depth; ++Level)
		{
			Out += TEXT("  ");
		}
		Out += FString::Printf(TEXT("%s \"%s\" %s"), *Widget->GetClass()->GetName(), *Widget->GetName(),
							   LexToString(Widget->GetVisibility()));
		if (Widget->GetRenderOpacity() != 1.f)
		{
			Out += TEXT(" opacity=") + FormatFloat(Widget->GetRenderOpacity());
		}
		if (!Widget->GetIsEnabled())
		{
			Out += TEXT(" disabled");
		}
		const FString Details = Widget->GetDumpDetails();
		if (!Details.IsEmpty())
		{
			Out += TEXT(" ") + Details;
		}
		Out += TEXT("\n");

		if (const UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			DumpWidget(User->GetRootWidget(), Depth + 1, Out);
			return;
		}
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (const UWidget* Child : Panel->GetAllChildren())
			{
				DumpWidget(Child, Depth + 1, Out);
			}
		}
	}

	FString FViewport::DumpText() const
	{
		const TArray<UUserWidget*> Widgets = GetWidgets();
		const FVector2D ViewportSize = GetViewportSize();
		FString Out = FString::Printf(TEXT("Viewport %.0fx%.0f, %d widget%s\n"), ViewportSize.X, ViewportSize.Y,
									  Widgets.Num(), Widgets.Num() == 1 ? TEXT("") : TEXT("s"));
		for (const FEntry& Entry : Entries)
		{
			const UUserWidget* Widget = Entry.Widget.Get();
			if (!Widget)
			{
				continue;
			}
			Out += FString::Printf(TEXT("[z=%d] "), Entry.ZOrder);
			DumpWidget(Widget, 0, Out);
		}
		return Out;
	}

	TArray<FWidgetTextLine> FViewport::CollectTexts() const
	{
		TArray<FWidgetTextLine> Lines;
		for (const UUserWidget* Widget : GetWidgets())
		{
			CollectTextsOfUserWidget(Widget, Widget->GetName(), IsDrawn(Widget), Lines);
		}
		return Lines;
	}

	TArray<FWidgetTextLine> FWidgetTextWatcher::Poll()
	{
		// The headless run polls every frame over a few hundred lines, nearly always the same lines in the same
		// order: compare them in place, and look lines up by path only when the viewport's trees changed shape.
		TArray<FWidgetTextLine> Current = FViewport::Get().CollectTexts();
		const auto SamePath = [](const FWidgetTextLine& A, const FWidgetTextLine& B)
		{ return A.Path.Equals(B.Path, ESearchCase::CaseSensitive); };
		const auto Changed = [](const FWidgetTextLine& Old, const FWidgetTextLine& Line)
		{ return !Old.Text.Equals(Line.Text, ESearchCase::CaseSensitive) || Old.bVisible != Line.bVisible; };

		bool bSameShape = Current.Num() == Known.Num();
		for (int32 Index = 0; bSameShape && Index < Current.Num(); ++Index)
		{
			bSameShape = SamePath(Known[Index], Current[Index]);
		}

		TArray<FWidgetTextLine> Changes;
		if (bSameShape)
		{
			for (int32 Index = 0; Index < Current.Num(); ++Index)
			{
				if (Changed(Known[Index], Current[Index]))
				{
					Changes.Add(Current[Index]);
				}
			}
		}
		else
		{
			TMap<FString, int32> KnownByPath;
			for (int32 Index = 0; Index < Known.Num(); ++Index)
			{
				KnownByPath.Add(Known[Index].Path, Index);
			}
			TSet<FString> CurrentPaths;
			for (const FWidgetTextLine& Line : Current)
			{
				CurrentPaths.Add(Line.Path);
				const int32* OldIndex = KnownByPath.Find(Line.Path);
				if (!OldIndex || Changed(Known[*OldIndex], Line))
				{
					Changes.Add(Line);
				}
			}
			for (const FWidgetTextLine& Old : Known)
			{
				if (!CurrentPaths.Contains(Old.Path))
				{
					FWidgetTextLine& Gone = Changes.AddDefaulted_GetRef();
					Gone.Path = Old.Path;
					Gone.bRemoved = true;
				}
			}
		}
		Known = MoveTemp(Current);
		return Changes;
	}
} // namespace UE::UMG

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GViewportReset(TEXT("Viewport"), []() { UE::UMG::FViewport::Get().ResetForTests(); });
} // namespace
