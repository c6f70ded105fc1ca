#include "NavMesh/RecastNavMesh.h"

#include "Math/UnrealMathUtility.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

// Recast and Detour work in a Y-up frame. The engine's (X, Y, Z) maps to (X, Z, -Y): a rotation, so triangle
// winding and normals carry over unchanged (the engine's up becomes Recast's up).
namespace
{
	constexpr int32 MaxPathPolys = 512;
	constexpr int32 MaxStraightPoints = 256;
	constexpr int32 MaxSearchNodes = 4096;
	constexpr uint16 WalkableFlag = 1;

	void ToRecast(const FVector& V, float* Out)
	{
		Out[0] = float(V.X);
		Out[1] = float(V.Z);
		Out[2] = float(-V.Y);
	}

	FVector FromRecast(const float* V)
	{
		return FVector(double(V[0]), double(-V[2]), double(V[1]));
	}

	/// An engine extent (half sizes) as a Recast extent.
	void ExtentToRecast(const FVector& E, float* Out)
	{
		Out[0] = float(FMath::Abs(E.X));
		Out[1] = float(FMath::Abs(E.Z));
		Out[2] = float(FMath::Abs(E.Y));
	}

	/// Detour's random source: the engine's, so that scripted and seeded draws hold. [0, 1).
	float NavRandom()
	{
		return float(FMath::Rand() & 0x7FFF) / 32768.f;
	}

	struct FRecastDeleter
	{
		void operator()(rcHeightfield* P) const { rcFreeHeightField(P); }
		void operator()(rcCompactHeightfield* P) const { rcFreeCompactHeightfield(P); }
		void operator()(rcContourSet* P) const { rcFreeContourSet(P); }
		void operator()(rcPolyMesh* P) const { rcFreePolyMesh(P); }
		void operator()(rcPolyMeshDetail* P) const { rcFreePolyMeshDetail(P); }
	};
	template <typename T>
	using TRecastPtr = std::unique_ptr<T, FRecastDeleter>;
} // namespace

/// The built mesh and its query object.
struct FRecastNavMeshData
{
	dtNavMesh* NavMesh = nullptr;
	dtNavMeshQuery* Query = nullptr;
	dtQueryFilter Filter;
	int32 NumPolys = 0;

	FRecastNavMeshData()
	{
		Filter.setIncludeFlags(WalkableFlag);
		Filter.setExcludeFlags(0);
	}
	~FRecastNavMeshData()
	{
		dtFreeNavMeshQuery(Query);
		dtFreeNavMesh(NavMesh);
	}
	FRecastNavMeshData(const FRecastNavMeshData&) = delete;
	FRecastNavMeshData& operator=(const FRecastNavMeshData&) = delete;
};

void FNavMeshInputGeometry::AddBox(const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation)
{
	const int32 Base = Vertices.Num();
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		const FVector Local((Corner & 1) ? HalfExtent.X : -HalfExtent.X, (Corner & 2) ? HalfExtent.Y : -HalfExtent.Y,
							(Corner & 4) ? HalfExtent.Z : -HalfExtent.Z);
		Vertices.Add(Center + Rotation.RotateVector(Local));
	}
	// Each face as two triangles, wound so that the cross product of the edges points out of the box.
	static const int32 Faces[6][4] = {
		{0, 2, 6, 4}, // -X
		{1, 5, 7, 3}, // +X
		{0, 4, 5, 1}, // -Y
		{2, 3, 7, 6}, // +Y
		{0, 1, 3, 2}, // -Z
		{4, 6, 7, 5}, // +Z
	};
	for (const auto& Face : Faces)
	{
		const FVector A = Vertices[Base + Face[0]];
		const FVector B = Vertices[Base + Face[1]];
		const FVector C = Vertices[Base + Face[2]];
		const FVector FaceCenter = (A + C) * 0.5;
		const FVector Outward = FaceCenter - Center;
		// Right-handed cross product, as Recast computes triangle normals.
		const FVector E0 = B - A;
		const FVector E1 = C - A;
		const FVector Normal(E0.Y * E1.Z - E0.Z * E1.Y, E0.Z * E1.X - E0.X * E1.Z, E0.X * E1.Y - E0.Y * E1.X);
		const bool bFlip = (Normal | Outward) < 0.0;
		const int32 I0 = Base + Face[0];
		const int32 I1 = Base + Face[1];
		const int32 I2 = Base + Face[2];
		const int32 I3 = Base + Face[3];
		const int32 Tri[6] = {I0, bFlip ? I2 : I1, bFlip ? I1 : I2, I0, bFlip ? I3 : I2, bFlip ? I2 : I3};
		for (const int32 Corner : Tri)
		{
			Indices.Add(Corner);
		}
	}
}

ARecastNavMesh::ARecastNavMesh() = default;

ARecastNavMesh::~ARecastNavMesh()
{
	FreeData();
}

void ARecastNavMesh::FreeData()
{
	delete Data;
	Data = nullptr;
}

bool ARecastNavMesh::HasNavMesh() const
{
	return Data != nullptr && Data->NumPolys > 0;
}

int32 ARecastNavMesh::GetNumPolys() const
{
	return Data != nullptr ? Data->NumPolys : 0;
}

bool ARecastNavMesh::BuildFromGeometry(const FNavMeshInputGeometry& Geometry, const FBox& Bounds)
{
	FreeData();
	BuildBounds = Bounds;
	if (!Bounds.IsValid || Geometry.NumTriangles() == 0 || !(CellSize > 0.f) || !(CellHeight > 0.f))
	{
		return false;
	}

	std::vector<float> Verts(size_t(Geometry.Vertices.Num()) * 3);
	for (int32 Index = 0; Index < Geometry.Vertices.Num(); ++Index)
	{
		ToRecast(Geometry.Vertices[Index], &Verts[size_t(Index) * 3]);
	}
	const int32 NumVerts = Geometry.Vertices.Num();
	const int32 NumTris = Geometry.NumTriangles();
	const int* Tris = Geometry.Indices.GetData();

	rcConfig Config{};
	Config.cs = CellSize;
	Config.ch = CellHeight;
	Config.walkableSlopeAngle = AgentMaxSlope;
	Config.walkableHeight = FMath::Max(3, int(std::ceil(AgentHeight / CellHeight)));
	Config.walkableClimb = FMath::Max(0, int(std::floor(AgentMaxStepHeight / CellHeight)));
	Config.walkableRadius = FMath::Max(0, int(std::ceil(AgentRadius / CellSize)));
	Config.maxEdgeLen = int(1200.f / CellSize);
	Config.maxSimplificationError = 1.3f;
	Config.minRegionArea = 0;
	Config.mergeRegionArea = 400;
	Config.maxVertsPerPoly = 6;
	Config.detailSampleDist = CellSize * 6.f;
	Config.detailSampleMaxError = CellHeight;
	// Recast's box from the engine's: Y flips into -Z, so the engine's max Y gives Recast's min Z.
	float Min[3];
	float Max[3];
	ToRecast(FVector(Bounds.Min.X, Bounds.Max.Y, Bounds.Min.Z), Min);
	ToRecast(FVector(Bounds.Max.X, Bounds.Min.Y, Bounds.Max.Z), Max);
	rcVcopy(Config.bmin, Min);
	rcVcopy(Config.bmax, Max);
	rcCalcGridSize(Config.bmin, Config.bmax, Config.cs, &Config.width, &Config.height);
	if (Config.width <= 0 || Config.height <= 0)
	{
		return false;
	}

	rcContext Context(false);
	TRecastPtr<rcHeightfield> Solid(rcAllocHeightfield());
	if (!Solid || !rcCreateHeightfield(&Context, *Solid, Config.width, Config.height, Config.bmin, Config.bmax,
									   Config.cs, Config.ch))
	{
		return false;
	}
	std::vector<unsigned char> Areas(size_t(NumTris), 0);
	rcMarkWalkableTriangles(&Context, Config.walkableSlopeAngle, Verts.data(), NumVerts, Tris, NumTris, Areas.data());
	if (!rcRasterizeTriangles(&Context, Verts.data(), NumVerts, Tris, Areas.data(), NumTris, *Solid,
							  Config.walkableClimb))
	{
		return false;
	}
	rcFilterLowHangingWalkableObstacles(&Context, Config.walkableClimb, *Solid);
	rcFilterLedgeSpans(&Context, Config.walkableHeight, Config.walkableClimb, *Solid);
	rcFilterWalkableLowHeightSpans(&Context, Config.walkableHeight, *Solid);

	TRecastPtr<rcCompactHeightfield> Compact(rcAllocCompactHeightfield());
	if (!Compact || !rcBuildCompactHeightfield(&Context, Config.walkableHeight, Config.walkableClimb, *Solid, *Compact))
	{
		return false;
	}
	Solid.reset();
	if (!rcErodeWalkableArea(&Context, Config.walkableRadius, *Compact) || !rcBuildDistanceField(&Context, *Compact) ||
		!rcBuildRegions(&Context, *Compact, 0, Config.minRegionArea, Config.mergeRegionArea))
	{
		return false;
	}
	TRecastPtr<rcContourSet> Contours(rcAllocContourSet());
	if (!Contours ||
		!rcBuildContours(&Context, *Compact, Config.maxSimplificationError, Config.maxEdgeLen, *Contours))
	{
		return false;
	}
	TRecastPtr<rcPolyMesh> PolyMesh(rcAllocPolyMesh());
	if (!PolyMesh || !rcBuildPolyMesh(&Context, *Contours, Config.maxVertsPerPoly, *PolyMesh))
	{
		return false;
	}
	TRecastPtr<rcPolyMeshDetail> Detail(rcAllocPolyMeshDetail());
	if (!Detail ||
		!rcBuildPolyMeshDetail(&Context, *PolyMesh, *Compact, Config.detailSampleDist, Config.detailSampleMaxError,
							   *Detail))
	{
		return false;
	}
	if (PolyMesh->npolys == 0)
	{
		return false;
	}
	for (int Poly = 0; Poly < PolyMesh->npolys; ++Poly)
	{
		PolyMesh->flags[Poly] = PolyMesh->areas[Poly] == RC_WALKABLE_AREA ? WalkableFlag : 0;
	}

	dtNavMeshCreateParams Params{};
	Params.verts = PolyMesh->verts;
	Params.vertCount = PolyMesh->nverts;
	Params.polys = PolyMesh->polys;
	Params.polyAreas = PolyMesh->areas;
	Params.polyFlags = PolyMesh->flags;
	Params.polyCount = PolyMesh->npolys;
	Params.nvp = PolyMesh->nvp;
	Params.detailMeshes = Detail->meshes;
	Params.detailVerts = Detail->verts;
	Params.detailVertsCount = Detail->nverts;
	Params.detailTris = Detail->tris;
	Params.detailTriCount = Detail->ntris;
	Params.walkableHeight = AgentHeight;
	Params.walkableRadius = AgentRadius;
	Params.walkableClimb = AgentMaxStepHeight;
	rcVcopy(Params.bmin, PolyMesh->bmin);
	rcVcopy(Params.bmax, PolyMesh->bmax);
	Params.cs = Config.cs;
	Params.ch = Config.ch;
	Params.buildBvTree = true;

	unsigned char* NavBytes = nullptr;
	int NavByteCount = 0;
	if (!dtCreateNavMeshData(&Params, &NavBytes, &NavByteCount))
	{
		return false;
	}
	auto Built = std::make_unique<FRecastNavMeshData>();
	Built->NavMesh = dtAllocNavMesh();
	if (Built->NavMesh == nullptr)
	{
		dtFree(NavBytes);
		return false;
	}
	if (dtStatusFailed(Built->NavMesh->init(NavBytes, NavByteCount, DT_TILE_FREE_DATA)))
	{
		dtFree(NavBytes);
		return false;
	}
	Built->Query = dtAllocNavMeshQuery();
	if (Built->Query == nullptr || dtStatusFailed(Built->Query->init(Built->NavMesh, MaxSearchNodes)))
	{
		return false;
	}
	Built->NumPolys = PolyMesh->npolys;
	Data = Built.release();
	return true;
}

bool ARecastNavMesh::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
								  FSharedConstNavQueryFilter Filter, const UObject* Querier) const
{
	if (!HasNavMesh())
	{
		return false;
	}
	const FVector UsedExtent = Extent == INVALID_NAVEXTENT ? DefaultQueryExtent : Extent;
	float Center[3];
	float HalfExtent[3];
	ToRecast(Point, Center);
	ExtentToRecast(UsedExtent, HalfExtent);
	dtPolyRef Ref = 0;
	float Nearest[3];
	if (dtStatusFailed(Data->Query->findNearestPoly(Center, HalfExtent, &Data->Filter, &Ref, Nearest)) || Ref == 0)
	{
		return false;
	}
	OutLocation = FNavLocation(FromRecast(Nearest), NavNodeRef(Ref));
	return true;
}

FPathFindingResult ARecastNavMesh::FindPath(const FPathFindingQuery& Query) const
{
	if (!HasNavMesh())
	{
		return FPathFindingResult(ENavigationQueryResult::Error);
	}
	FNavLocation Start;
	FNavLocation End;
	if (!ProjectPoint(Query.StartLocation, Start, DefaultQueryExtent) ||
		!ProjectPoint(Query.EndLocation, End, DefaultQueryExtent))
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	float StartPos[3];
	float EndPos[3];
	ToRecast(Start.Location, StartPos);
	ToRecast(End.Location, EndPos);
	dtPolyRef Polys[MaxPathPolys];
	int NumPolys = 0;
	const dtStatus Status = Data->Query->findPath(dtPolyRef(Start.NodeRef), dtPolyRef(End.NodeRef), StartPos, EndPos,
												  &Data->Filter, Polys, &NumPolys, MaxPathPolys);
	if (dtStatusFailed(Status) || NumPolys == 0)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	const bool bPartial = Polys[NumPolys - 1] != dtPolyRef(End.NodeRef);
	if (bPartial)
	{
		if (!Query.bAllowPartialPaths)
		{
			return FPathFindingResult(ENavigationQueryResult::Fail);
		}
		// The path ends on the reachable polygon nearest to the goal, at its point nearest to the goal.
		float Closest[3];
		if (dtStatusSucceed(Data->Query->closestPointOnPoly(Polys[NumPolys - 1], EndPos, Closest, nullptr)))
		{
			rcVcopy(EndPos, Closest);
		}
	}
	float Straight[MaxStraightPoints * 3];
	unsigned char Flags[MaxStraightPoints];
	dtPolyRef Refs[MaxStraightPoints];
	int NumStraight = 0;
	if (dtStatusFailed(Data->Query->findStraightPath(StartPos, EndPos, Polys, NumPolys, Straight, Flags, Refs,
													  &NumStraight, MaxStraightPoints)) ||
		NumStraight == 0)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	FNavPathSharedPtr Path = MakeShared<FNavigationPath, ESPMode::ThreadSafe>();
	for (int Index = 0; Index < NumStraight; ++Index)
	{
		Path->GetPathPoints().Add(FNavPathPoint(FromRecast(&Straight[Index * 3]), NavNodeRef(Refs[Index]), Flags[Index]));
	}
	// A start on the goal's polygon right at the goal gives a single corner: the path is start and end at once.
	if (Path->GetPathPoints().Num() == 1)
	{
		Path->GetPathPoints().Add(Path->GetPathPoints()[0]);
	}
	Path->SetIsPartial(bPartial);
	Path->MarkReady();
	FPathFindingResult Result(ENavigationQueryResult::Success);
	Result.Path = Path;
	return Result;
}

bool ARecastNavMesh::GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
													 FSharedConstNavQueryFilter Filter, const UObject* Querier) const
{
	FNavLocation Start;
	if (!(Radius >= 0.f) || !ProjectPoint(Origin, Start, DefaultQueryExtent))
	{
		return false;
	}
	float Center[3];
	ToRecast(Start.Location, Center);
	// Detour picks a polygon the circle touches and then a point anywhere in it, which may lie outside the circle:
	// draw again a few times, then walk from the centre toward the last draw, stopping at the radius.
	constexpr int32 MaxDraws = 8;
	dtPolyRef Ref = 0;
	float Point[3];
	for (int32 Draw = 0; Draw < MaxDraws; ++Draw)
	{
		if (dtStatusFailed(Data->Query->findRandomPointAroundCircle(dtPolyRef(Start.NodeRef), Center, Radius,
																	 &Data->Filter, &NavRandom, &Ref, Point)) ||
			Ref == 0)
		{
			return false;
		}
		if (FVector::Dist2D(FromRecast(Point), Start.Location) <= Radius)
		{
			OutResult = FNavLocation(FromRecast(Point), NavNodeRef(Ref));
			return true;
		}
	}
	const FVector Toward = FromRecast(Point) - Start.Location;
	const FVector Target = Start.Location + Toward.GetSafeNormal2D() * double(Radius);
	float TargetPos[3];
	ToRecast(FVector(Target.X, Target.Y, FromRecast(Point).Z), TargetPos);
	float Reached[3];
	dtPolyRef Visited[64];
	int NumVisited = 0;
	if (dtStatusFailed(Data->Query->moveAlongSurface(dtPolyRef(Start.NodeRef), Center, TargetPos, &Data->Filter,
													  Reached, Visited, &NumVisited, 64)) ||
		NumVisited == 0)
	{
		return false;
	}
	float Height = Reached[1];
	Data->Query->getPolyHeight(Visited[NumVisited - 1], Reached, &Height);
	Reached[1] = Height;
	OutResult = FNavLocation(FromRecast(Reached), NavNodeRef(Visited[NumVisited - 1]));
	return true;
}

bool ARecastNavMesh::GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
													 FSharedConstNavQueryFilter Filter, const UObject* Querier) const
{
	if (!HasNavMesh() || !(Radius >= 0.f))
	{
		return false;
	}
	// A uniform point of the disc, then the nearest polygon within one cell horizontally: a few tries, since the
	// disc may reach over holes.
	constexpr int32 MaxTries = 10;
	const FVector Extent(CellSize * 2.0, CellSize * 2.0, FMath::Max(double(DefaultQueryExtent.Z), double(Radius)));
	for (int32 Try = 0; Try < MaxTries; ++Try)
	{
		const float Angle = NavRandom() * 2.f * PI;
		const float Distance = Radius * std::sqrt(NavRandom());
		const FVector Candidate = Origin + FVector(std::cos(Angle) * Distance, std::sin(Angle) * Distance, 0.0);
		if (ProjectPoint(Candidate, OutResult, Extent))
		{
			return true;
		}
	}
	return false;
}
