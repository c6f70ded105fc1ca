#include "Components/SceneCaptureComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

USceneCaptureComponent::USceneCaptureComponent() {}

void USceneCaptureComponent::HideComponent(UPrimitiveComponent* InComponent)
{
	if (!InComponent)
	{
		return;
	}
	const TWeakObjectPtr<UPrimitiveComponent> Entry(InComponent);
	if (!HiddenComponents.Contains(Entry))
	{
		HiddenComponents.Add(Entry);
	}
}

void USceneCaptureComponent::ShowOnlyComponent(UPrimitiveComponent* InComponent)
{
	if (!InComponent)
	{
		return;
	}
	const TWeakObjectPtr<UPrimitiveComponent> Entry(InComponent);
	if (!ShowOnlyComponents.Contains(Entry))
	{
		ShowOnlyComponents.Add(Entry);
	}
}

void USceneCaptureComponent::ClearShowOnlyComponents()
{
	ShowOnlyComponents.Empty();
	ShowOnlyActors.Empty();
}

void USceneCaptureComponent::ClearHiddenComponents()
{
	HiddenComponents.Empty();
	HiddenActors.Empty();
}

void USceneCaptureComponent::ResetCaptureRecords()
{
	DeferredCaptureCount = 0;
	ImmediateCaptureCount = 0;
	CaptureRequests.Reset();
}

void USceneCaptureComponent::FillCommonRequest(FSceneCaptureRequest& Request, bool bImmediate) const
{
	Request.Location = GetComponentLocation();
	Request.Quat = GetComponentQuat();
	Request.Rotation = GetComponentRotation();
	Request.CaptureSource = CaptureSource;
	Request.PrimitiveRenderMode = PrimitiveRenderMode;
	Request.ShowOnlyComponents = ShowOnlyComponents;
	Request.HiddenComponents = HiddenComponents;
	Request.bImmediate = bImmediate;
	const UWorld* World = GetWorld();
	// The engine drops requests of components that are not in a world or not visible.
	Request.bWouldRender = World != nullptr && IsVisible();
	Request.WorldTimeSeconds = World ? World->GetTimeSeconds() : 0.0;
	Request.World = const_cast<UWorld*>(World);
	Request.ShowFlags = ShowFlags;
}

void USceneCaptureComponent::RecordRequest(const FSceneCaptureRequest& Request)
{
	if (Request.bImmediate)
	{
		++ImmediateCaptureCount;
	}
	else
	{
		++DeferredCaptureCount;
	}
	CaptureRequests.Add(Request);
}
