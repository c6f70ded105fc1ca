#pragma once

#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "Layout/Geometry.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UUserWidget;
class UWidget;
class UWorld;

namespace UE::UMG
{
	/// One text block of the viewport, for the executable's "print texts as they change".
	struct UMG_API FWidgetTextLine
	{
		/// "<user widget name>/<widget names from the tree's root down>", e.g. "HUD_0/Root/TextBlock_2".
		FString Path;
		/// The text shown.
		FString Text;
		/// Whether it is drawn: the text block and every parent, up to the widget in the viewport, are neither
		/// Collapsed nor Hidden (opacity not considered).
		bool bVisible = false;
		/// Set by FWidgetTextWatcher::Poll for a text block that left the viewport (Text empty, bVisible false).
		bool bRemoved = false;
	};

	/**
	 * The game viewport's widget list (the engine keeps it in the game viewport client): the user widgets shown, in
	 * draw order: ascending z-order, and for equal z-orders the order of adding (later on top).
	 *
	 * Frame: after every world tick the engine's post-world hook calls Tick with the undilated frame step: every
	 * widget in the list that is drawn (not Collapsed or Hidden) gets NativeTick(viewport geometry, step) in draw
	 * order, then each user widget nested in its tree that is built and drawn (depth first). A widget removed during
	 * the pass is skipped; a widget added during the pass ticks from the next frame. When a world is cleaned up
	 * (travel, shut-down), every widget of that world leaves the viewport (RemoveFromParent).
	 *
	 * The hooks are bound when the first widget is added (and again after a test reset of the engine's hooks).
	 */
	class UMG_API FViewport
	{
	public:
		/// The process-wide game viewport.
		static FViewport& Get();

		/// The viewport size in slate units (the game window's pixels at scale 1); default 1920x1080.
		FVector2D GetViewportSize() const;
		/// Resizes the game window to InSize, rounded to whole pixels (non-finite or negative parts become 0).
		void SetViewportSize(const FVector2D& InSize);
		/// The geometry widgets tick with: local size the viewport size, scale 1.
		FGeometry GetViewportGeometry() const { return FGeometry::MakeRoot(GetViewportSize()); }

		/// Whether Widget is in the viewport. O(n).
		bool Contains(const UUserWidget* Widget) const;
		/// Widget's z-order, or OutZOrder untouched and false when it is not in the viewport.
		bool GetZOrder(const UUserWidget* Widget, int32& OutZOrder) const;
		/// The live widgets in draw order (bottom first).
		TArray<UUserWidget*> GetWidgets() const;
		/// The number of live widgets.
		int32 Num() const;

		/// Ticks the widgets (see the class comment). DeltaSeconds is the undilated frame step.
		void Tick(float DeltaSeconds);
		/// The number of Tick passes run since the last reset.
		uint64 GetTickPassCount() const { return TickPassCount; }
		/// Every widget of World leaves the viewport (RemoveFromParent); null removes the widgets without a world.
		void RemoveWidgetsOfWorld(const UWorld* World);
		/// Every widget leaves the viewport (RemoveFromParent).
		void RemoveAllWidgets();
		/// Tests: every widget leaves, the window goes back to 1920x1080, the pass count to 0.
		void ResetForTests();

		/// A text dump of the viewport: a header line, then each widget in draw order with its tree, one widget
		/// per line indented by depth: type, "name", visibility, then "opacity=x" when not 1, "disabled", and the
		/// widget's own details (text="..." for text blocks, percent=x for progress bars...). Numbers use %.3f.
		FString DumpText() const;
		/// Every text block in the viewport, in dump order.
		TArray<FWidgetTextLine> CollectTexts() const;

		/// Binds Tick to the engine's post-world hook and the world clean-up to RemoveWidgetsOfWorld, unless bound.
		void BindEngineHooks();

		/// Called by UUserWidget: inserts a built widget at ZOrder (after the widgets of equal z-order).
		void AddWidget(UUserWidget* Widget, int32 ZOrder, bool bPlayerScreen);
		/// Called by UUserWidget: takes Widget out of the list; false when it was not in it.
		bool RemoveWidget(const UUserWidget* Widget);

	private:
		FViewport() = default;

		struct FEntry
		{
			TWeakObjectPtr<UUserWidget> Widget;
			int32 ZOrder = 0;
			bool bPlayerScreen = false;
			uint64 Serial = 0;
		};

		void Prune();
		void OnPostWorldTick(UWorld* World, float DeltaSeconds);
		void OnWorldCleanup(UWorld* World, bool bSessionEnded, bool bCleanupResources);

		TArray<FEntry> Entries;
		/// User widgets of ended worlds that live outside them (in the game instance): freed at the next frame of
		/// another world, once nothing of their world can still read them.
		TArray<TWeakObjectPtr<UUserWidget>> EndedWorldWidgets;
		/// Frees EndedWorldWidgets.
		void ReclaimEndedWorldWidgets();
		uint64 NextSerial = 1;
		uint64 TickPassCount = 0;
	};

	/// Appends the dump of one widget (and everything under it) at Depth to Out, as FViewport::DumpText does.
	UMG_API void DumpWidget(const UWidget* Widget, int32 Depth, FString& Out);

	/// Tells which viewport texts changed since the last look: the executable prints them.
	class UMG_API FWidgetTextWatcher
	{
	public:
		/// The text lines that are new, or whose text or drawn state changed, since the previous Poll, in dump order;
		/// then the lines that left (bRemoved). The first Poll reports every line.
		TArray<FWidgetTextLine> Poll();
		/// Forgets every line seen.
		void Reset() { Known.Empty(); }

	private:
		TArray<FWidgetTextLine> Known;
	};
} // namespace UE::UMG
