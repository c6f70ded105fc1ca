#include "SceneCaptureDepthFill.h"

#include "Headless/Collision/CollisionGeometry.h"
#include "Headless/Collision/CollisionQueries.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneCaptureComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SkinnedMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"

#include <limits>

namespace SceneCaptureDepthFill
{
	namespace
	{
		struct FDrawnShape
		{
			FCollisionGeometry Geometry;
			FCollisionPose Pose;
		};

		bool ContainsComponent(const TArray<TWeakObjectPtr<UPrimitiveComponent>>& List,
							   const UPrimitiveComponent* Component)
		{
			for (const TWeakObjectPtr<UPrimitiveComponent>& Entry : List)
			{
				if (Entry.Get() == Component)
				{
					return true;
				}
			}
			return false;
		}

		FDrawnShape BoxShape(const FTransform& ToWorld, const FVector& LocalCenter, const FVector& LocalExtent)
		{
			return FDrawnShape{FCollisionGeometry::MakeScaledBox(LocalExtent, ToWorld.GetScale3D()),
							   FCollisionPose(ToWorld.GetRotation(), ToWorld.TransformPosition(LocalCenter))};
		}

		/// The shape a primitive is drawn with, or false when it draws nothing this layer can depth-test.
		bool GetDrawnShape(const UPrimitiveComponent& Component, const FEngineShowFlags& ShowFlags, FDrawnShape& Out)
		{
			const FTransform& ToWorld = Component.GetComponentTransform();
			if (const UStaticMeshComponent* StaticMesh = Cast<UStaticMeshComponent>(&Component))
			{
				const UStaticMesh* Mesh = StaticMesh->GetStaticMesh();
				if (!ShowFlags.StaticMeshes || !Mesh)
				{
					return false;
				}
				const FStaticMeshSimpleCollision& Simple = Mesh->GetSimpleCollision();
				const FVector Scale = ToWorld.GetScale3D();
				const FCollisionPose Pose(ToWorld.GetRotation(), ToWorld.TransformPosition(Simple.Center));
				switch (Simple.Shape)
				{
					case EStaticMeshCollisionShape::Box:
						Out = FDrawnShape{FCollisionGeometry::MakeScaledBox(Simple.BoxExtent, Scale), Pose};
						return true;
					case EStaticMeshCollisionShape::Sphere:
						Out = FDrawnShape{FCollisionGeometry::MakeScaledSphere(Simple.Radius, Scale), Pose};
						return true;
					case EStaticMeshCollisionShape::Capsule:
						Out = FDrawnShape{
							FCollisionGeometry::MakeScaledCapsule(Simple.Radius, Simple.HalfHeight, Scale), Pose};
						return true;
					case EStaticMeshCollisionShape::None:
						break;
				}
				const FBox Box = Mesh->GetBoundingBox();
				Out = BoxShape(ToWorld, Box.GetCenter(), Box.GetExtent());
				return true;
			}
			if (const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(&Component))
			{
				const USkeletalMesh* Mesh = Skeletal->GetSkeletalMeshAsset();
				if (!ShowFlags.SkeletalMeshes || !Mesh)
				{
					return false;
				}
				const FBox Box = Mesh->BoundingBox;
				Out = BoxShape(ToWorld, Box.GetCenter(), Box.GetExtent());
				return true;
			}
			return false;
		}

		bool IsDrawn(const FSceneCaptureRequest& Request, const UPrimitiveComponent& Component)
		{
			if (!IsValid(&Component) || !Component.IsRegistered() || !Component.IsVisible() ||
				Component.bHiddenInGame || Component.bHiddenInSceneCapture)
			{
				return false;
			}
			if (Request.PrimitiveRenderMode == PRM_UseShowOnlyList)
			{
				return ContainsComponent(Request.ShowOnlyComponents, &Component);
			}
			return !ContainsComponent(Request.HiddenComponents, &Component);
		}
	} // namespace

	bool AppliesTo(const FSceneCaptureRequest& Request)
	{
		return Request.bOrthographic && Request.CaptureSource == SCS_SceneDepth;
	}

	void Fill(const FSceneCaptureRequest& Request, UTextureRenderTarget2D& Target)
	{
		const int32 SizeX = Target.GetClampedSizeX();
		const int32 SizeY = Target.GetClampedSizeY();
		// A capture renders the whole target: what it does not see is cleared.
		Target.FillPixels(Target.ClearColor);
		UWorld* World = Request.World.Get();
		if (!World || SizeX <= 0 || SizeY <= 0 || !(Request.OrthoWidth > 0.f))
		{
			return;
		}
		const FVector Forward = Request.Quat.RotateVector(FVector(1.0, 0.0, 0.0));
		const FVector Right = Request.Quat.RotateVector(FVector(0.0, 1.0, 0.0));
		const FVector Up = Request.Quat.RotateVector(FVector(0.0, 0.0, 1.0));
		const double Width = Request.OrthoWidth;
		const double Height = Width * double(SizeY) / double(SizeX);
		const double TexelX = Width / SizeX;
		const double TexelY = Height / SizeY;

		TArray<float> Depth;
		Depth.Init(std::numeric_limits<float>::infinity(), SizeX * SizeY);
		TArray<UPrimitiveComponent*> Primitives;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			It->GetComponents(Primitives);
			for (const UPrimitiveComponent* Primitive : Primitives)
			{
				FDrawnShape Shape;
				if (!Primitive || !IsDrawn(Request, *Primitive) || !GetDrawnShape(*Primitive, Request.ShowFlags, Shape))
				{
					continue;
				}
				// Only the texels the shape's bounds project onto are traced.
				FVector Min, Max;
				CollisionComputeBounds(Shape.Geometry, Shape.Pose, Min, Max);
				double MinU = std::numeric_limits<double>::max(), MaxU = -std::numeric_limits<double>::max();
				double MinV = MinU, MaxV = MaxU, MaxF = MaxU;
				for (int32 Corner = 0; Corner < 8; ++Corner)
				{
					const FVector Point((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y,
										(Corner & 4) ? Max.Z : Min.Z);
					const FVector Offset = Point - Request.Location;
					const double U = FVector::DotProduct(Offset, Right);
					const double V = FVector::DotProduct(Offset, Up);
					MinU = FMath::Min(MinU, U);
					MaxU = FMath::Max(MaxU, U);
					MinV = FMath::Min(MinV, V);
					MaxV = FMath::Max(MaxV, V);
					MaxF = FMath::Max(MaxF, FVector::DotProduct(Offset, Forward));
				}
				if (MaxF < 0.0)
				{
					continue;
				}
				const int32 FirstX = FMath::Max(0, int32(FMath::FloorToDouble((MinU + Width * 0.5) / TexelX)));
				const int32 LastX = FMath::Min(SizeX - 1, int32(FMath::FloorToDouble((MaxU + Width * 0.5) / TexelX)));
				const int32 FirstY = FMath::Max(0, int32(FMath::FloorToDouble((Height * 0.5 - MaxV) / TexelY)));
				const int32 LastY = FMath::Min(SizeY - 1, int32(FMath::FloorToDouble((Height * 0.5 - MinV) / TexelY)));
				for (int32 Y = FirstY; Y <= LastY; ++Y)
				{
					const double V = Height * 0.5 - (Y + 0.5) * TexelY;
					for (int32 X = FirstX; X <= LastX; ++X)
					{
						const double U = (X + 0.5) * TexelX - Width * 0.5;
						FCollisionRayInput Ray;
						Ray.Start = Request.Location + Right * U + Up * V;
						Ray.End = Ray.Start + Forward * MaxDepth;
						Ray.bIgnoreStartInside = true;
						const FCollisionQueryHit Hit = CollisionRaycast(Ray, Shape.Geometry, Shape.Pose);
						float& Texel = Depth[Y * SizeX + X];
						if (Hit.bHit && !Hit.bStartPenetrating && float(Hit.Distance) < Texel)
						{
							Texel = float(Hit.Distance);
						}
					}
				}
			}
		}
		for (int32 Y = 0; Y < SizeY; ++Y)
		{
			for (int32 X = 0; X < SizeX; ++X)
			{
				const float Texel = Depth[Y * SizeX + X];
				if (Texel < std::numeric_limits<float>::infinity())
				{
					Target.WritePixel(X, Y, FLinearColor(Texel, 0.f, 0.f, 1.f));
				}
			}
		}
	}
} // namespace SceneCaptureDepthFill
