#pragma once

#include "CoreMinimal.h"
#include "WidgetTransform.generated.h"

/// A widget's render transform: applied after layout, changes only how the widget is drawn (translation in slate
/// units, scale, shear, angle in degrees about the widget's render pivot).
USTRUCT(BlueprintType)
struct UMG_API FWidgetTransform
{
	GENERATED_BODY()

	/// Offset in slate units; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Translation = FVector2D(0.0, 0.0);
	/// Scale factors; default (1,1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Scale = FVector2D(1.0, 1.0);
	/// Shear in degrees along X and Y; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Shear = FVector2D(0.0, 0.0);
	/// Rotation in degrees, clockwise; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	float Angle = 0.f;

	/// The identity transform.
	FWidgetTransform() = default;
	/// Each part given.
	FWidgetTransform(const FVector2D& InTranslation, const FVector2D& InScale, const FVector2D& InShear, float InAngle)
		: Translation(InTranslation), Scale(InScale), Shear(InShear), Angle(InAngle)
	{
	}

	/// Whether this is exactly the identity transform.
	bool IsIdentity() const
	{
		return Translation == FVector2D(0.0, 0.0) && Scale == FVector2D(1.0, 1.0) && Shear == FVector2D(0.0, 0.0) &&
			   Angle == 0.f;
	}
	/// Exact equality of every part.
	bool operator==(const FWidgetTransform& Other) const
	{
		return Translation == Other.Translation && Scale == Other.Scale && Shear == Other.Shear && Angle == Other.Angle;
	}
	/// Exact inequality.
	bool operator!=(const FWidgetTransform& Other) const { return !(*this == Other); }
};
