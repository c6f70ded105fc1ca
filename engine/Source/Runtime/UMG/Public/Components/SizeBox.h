#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "SizeBox.generated.h"

/// A content widget that fixes or bounds the size of its content. Each size has an override flag: a value counts
/// only while its flag is set (the setters set it, the Clear functions unset it).
UCLASS()
class UMG_API USizeBox : public UContentWidget
{
	GENERATED_BODY()

public:
	/// The fixed width in slate units (counts while bOverride_WidthOverride); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float WidthOverride = 0.f;
	/// The fixed height in slate units (counts while bOverride_HeightOverride); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float HeightOverride = 0.f;
	/// The smallest desired width (counts while bOverride_MinDesiredWidth); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MinDesiredWidth = 0.f;
	/// The smallest desired height (counts while bOverride_MinDesiredHeight); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MinDesiredHeight = 0.f;
	/// The largest desired width (counts while bOverride_MaxDesiredWidth); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MaxDesiredWidth = 0.f;
	/// The largest desired height (counts while bOverride_MaxDesiredHeight); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MaxDesiredHeight = 0.f;
	/// The smallest aspect ratio (counts while bOverride_MinAspectRatio); default 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MinAspectRatio = 1.f;
	/// The largest aspect ratio (counts while bOverride_MaxAspectRatio); default 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout")
	float MaxAspectRatio = 1.f;

	/// Whether WidthOverride counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_WidthOverride : 1;
	/// Whether HeightOverride counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_HeightOverride : 1;
	/// Whether MinDesiredWidth counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MinDesiredWidth : 1;
	/// Whether MinDesiredHeight counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MinDesiredHeight : 1;
	/// Whether MaxDesiredWidth counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MaxDesiredWidth : 1;
	/// Whether MaxDesiredHeight counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MaxDesiredHeight : 1;
	/// Whether MinAspectRatio counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MinAspectRatio : 1;
	/// Whether MaxAspectRatio counts; default false.
	UPROPERTY(EditAnywhere, Category = "Child Layout")
	uint8 bOverride_MaxAspectRatio : 1;

	USizeBox();

	/// Fixes the width.
	void SetWidthOverride(float InWidthOverride);
	/// Stops fixing the width.
	void ClearWidthOverride() { bOverride_WidthOverride = 0; }
	/// Fixes the height.
	void SetHeightOverride(float InHeightOverride);
	/// Stops fixing the height.
	void ClearHeightOverride() { bOverride_HeightOverride = 0; }
	/// Sets the smallest desired width.
	void SetMinDesiredWidth(float InMinDesiredWidth);
	/// Clears the smallest desired width.
	void ClearMinDesiredWidth() { bOverride_MinDesiredWidth = 0; }
	/// Sets the smallest desired height.
	void SetMinDesiredHeight(float InMinDesiredHeight);
	/// Clears the smallest desired height.
	void ClearMinDesiredHeight() { bOverride_MinDesiredHeight = 0; }
	/// Sets the largest desired width.
	void SetMaxDesiredWidth(float InMaxDesiredWidth);
	/// Clears the largest desired width.
	void ClearMaxDesiredWidth() { bOverride_MaxDesiredWidth = 0; }
	/// Sets the largest desired height.
	void SetMaxDesiredHeight(float InMaxDesiredHeight);
	/// Clears the largest desired height.
	void ClearMaxDesiredHeight() { bOverride_MaxDesiredHeight = 0; }
	/// Sets the smallest aspect ratio.
	void SetMinAspectRatio(float InMinAspectRatio);
	/// Clears the smallest aspect ratio.
	void ClearMinAspectRatio() { bOverride_MinAspectRatio = 0; }
	/// Sets the largest aspect ratio.
	void SetMaxAspectRatio(float InMaxAspectRatio);
	/// Clears the largest aspect ratio.
	void ClearMaxAspectRatio() { bOverride_MaxAspectRatio = 0; }
	/// The fixed width (whether or not it counts).
	float GetWidthOverride() const { return WidthOverride; }
	/// The fixed height (whether or not it counts).
	float GetHeightOverride() const { return HeightOverride; }
	/// The smallest desired width.
	float GetMinDesiredWidth() const { return MinDesiredWidth; }
	/// The smallest desired height.
	float GetMinDesiredHeight() const { return MinDesiredHeight; }

protected:
	virtual UClass* GetSlotClass() const override;
};
