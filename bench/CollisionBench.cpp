// Line traces and sphere sweeps against a level of static boxes (500, 2,000, 8,000 and 32,000: the argument), for the
// collision kernel and for Bullet's rayTest and convexSweepTest on the same boxes, in one run. The level grows with
// the count at the same density, so the growth shows the tree's cost. After the timings it prints each time per
// query (the median of the repetitions when there are several) beside its goal, the ratio (kernel / Bullet) and how
// well the two agree on the answers. Every query's result is consumed, so nothing is optimised away.

#include "Headless/Collision/CollisionScene.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if DUSKVALE_HAS_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace
{
	constexpr int32 BoxCounts[] = {500, 2000, 8000, 32000};
	// The goals are set for the 2,000-box level.
	constexpr int32 GoalBoxes = 2000;
	constexpr double GoalLineTraceNs = 300.0;
	constexpr double GoalSphereSweepNs = 600.0;
	constexpr int32 NumQueries = 1024;
	constexpr double SweepRadius = 30.0;

	struct FBenchBox
	{
		FVector Half;
		FQuat Rotation;
		FVector Centre;
	};

	struct FBenchQuery
	{
		FVector Start;
		FVector End;
	};

	struct FLevel
	{
		std::vector<FBenchBox> Boxes;
		std::vector<FBenchQuery> Queries;
	};

	ECollisionFilterResult BlockAll(FCollisionShapeHandle, int64, const FCollisionFilterData&)
	{
		return ECollisionFilterResult::Block;
	}

	struct FBenchScene
	{
		FLevel Level;
		std::unique_ptr<FCollisionScene> Scene;
	};

	// A level a few storeys high, 100 m square for 2,000 boxes and wider at the same density for more: half the
	// boxes axis-aligned (floors, walls), half turned at random.
	FLevel BuildLevel(int32 NumBoxes, std::unique_ptr<FCollisionScene>& OutScene)
	{
		{
			FLevel Built;
			const double HalfSide = 5000.0 * std::sqrt(double(NumBoxes) / double(GoalBoxes));
			std::mt19937 Rng(2026u);
			std::uniform_real_distribution<double> Plan(-HalfSide, HalfSide);
			std::uniform_real_distribution<double> Height(0.0, 1000.0);
			std::uniform_real_distribution<double> Size(20.0, 200.0);
			std::normal_distribution<double> Normal(0.0, 1.0);
			for (int32 I = 0; I < NumBoxes; ++I)
			{
				FBenchBox Box;
				Box.Half = FVector(Size(Rng), Size(Rng), Size(Rng));
				Box.Centre = FVector(Plan(Rng), Plan(Rng), Height(Rng));
				Box.Rotation = FQuat(0.0, 0.0, 0.0, 1.0);
				if (I % 2 == 1)
				{
					const double X = Normal(Rng), Y = Normal(Rng), Z = Normal(Rng), W = Normal(Rng);
					const double S = std::sqrt(X * X + Y * Y + Z * Z + W * W);
					Box.Rotation = FQuat(X / S, Y / S, Z / S, W / S);
				}
				Built.Boxes.push_back(Box);
			}
			auto Scene = std::make_unique<FCollisionScene>();
			int64 Owner = 0;
			for (const FBenchBox& Box : Built.Boxes)
			{
				FCollisionSceneShapeDef Def;
				Def.Geometry = FCollisionGeometry::MakeBox(Box.Half);
				Def.Pose = FCollisionPose(Box.Rotation, Box.Centre);
				Def.OwnerId = Owner++;
				Def.bStatic = true;
				Scene->AddShape(Def);
			}
			// As the world does once a level is loaded.
			Scene->Rebuild();
			// Traces 30 m long in random directions, as a character's sight and surface probes, from points in the
			// open (a probe never starts inside the level's geometry).
			const FCollisionGeometry Probe = FCollisionGeometry::MakeSphere(SweepRadius);
			while (int32(Built.Queries.size()) < NumQueries)
			{
				const FVector Start(Plan(Rng), Plan(Rng), Height(Rng));
				if (Scene->OverlapAny(Probe, FCollisionPose(FQuat(0.0, 0.0, 0.0, 1.0), Start), BlockAll))
				{
					continue;
				}
				FVector Dir(Normal(Rng), Normal(Rng), 0.3 * Normal(Rng));
				Dir = Dir * (3000.0 / Dir.Size());
				Built.Queries.push_back(FBenchQuery{Start, Start + Dir});
			}
			OutScene = std::move(Scene);
			return Built;
		}
	}

	const FBenchScene& GetBenchScene(int32 NumBoxes)
	{
		static std::map<int32, FBenchScene> Scenes;
		FBenchScene& Bench = Scenes[NumBoxes];
		if (!Bench.Scene)
		{
			Bench.Level = BuildLevel(NumBoxes, Bench.Scene);
		}
		return Bench;
	}

	const FLevel& GetLevel(int32 NumBoxes)
	{
		return GetBenchScene(NumBoxes).Level;
	}

	const FCollisionScene& GetKernelScene(int32 NumBoxes)
	{
		return *GetBenchScene(NumBoxes).Scene;
	}

	// Folds a hit into a checksum the benchmark keeps, so every query's answer is used.
	double Consume(const FCollisionSceneHit& Hit)
	{
		return Hit.Hit.bHit ? Hit.Hit.Time + Hit.Hit.ImpactPoint.X + Hit.Hit.ImpactNormal.Z : 2.0;
	}

	FCollisionSweepInput SphereSweep(const FBenchQuery& Query)
	{
		FCollisionSweepInput Input;
		Input.Geometry = FCollisionGeometry::MakeSphere(SweepRadius);
		Input.Start = Query.Start;
		Input.End = Query.End;
		return Input;
	}

	// Times Query over the level's queries in turn (the benchmark's argument is the box count), summing every answer
	// so that none is optimised away.
	template <class FQuery>
	void TimeQueries(benchmark::State& State, const FQuery& Query)
	{
		const int32 NumBoxes = int32(State.range(0));
		const std::vector<FBenchQuery>& Queries = GetLevel(NumBoxes).Queries;
		size_t Next = 0;
		double Sum = 0.0;
		for (auto _ : State)
		{
			Sum += Query(Queries[Next++ % Queries.size()]);
		}
		benchmark::DoNotOptimize(Sum);
		State.counters["boxes"] = NumBoxes;
	}

	void BM_KernelLineTrace(benchmark::State& State)
	{
		const FCollisionScene& Scene = GetKernelScene(int32(State.range(0)));
		TimeQueries(State,
					[&Scene](const FBenchQuery& Query) {
						return Consume(Scene.RaycastSingle(FCollisionRayInput{Query.Start, Query.End}, BlockAll));
					});
	}

	void BM_KernelSphereSweep(benchmark::State& State)
	{
		const FCollisionScene& Scene = GetKernelScene(int32(State.range(0)));
		TimeQueries(State, [&Scene](const FBenchQuery& Query)
					{ return Consume(Scene.SweepSingle(SphereSweep(Query), BlockAll)); });
	}

#if DUSKVALE_HAS_BULLET
	struct FBulletWorld
	{
		btDefaultCollisionConfiguration Configuration;
		btCollisionDispatcher Dispatcher{&Configuration};
		btDbvtBroadphase Broadphase;
		btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
		std::vector<std::unique_ptr<btBoxShape>> Shapes;
		std::vector<std::unique_ptr<btCollisionObject>> Objects;
		btSphereShape Sphere{btScalar(SweepRadius)};

		explicit FBulletWorld(int32 NumBoxes)
		{
			for (const FBenchBox& Box : GetLevel(NumBoxes).Boxes)
			{
				auto Shape = std::make_unique<btBoxShape>(
					btVector3(btScalar(Box.Half.X), btScalar(Box.Half.Y), btScalar(Box.Half.Z)));
				auto Object = std::make_unique<btCollisionObject>();
				btTransform Transform;
				Transform.setOrigin(btVector3(btScalar(Box.Centre.X), btScalar(Box.Centre.Y), btScalar(Box.Centre.Z)));
				Transform.setRotation(btQuaternion(btScalar(Box.Rotation.X), btScalar(Box.Rotation.Y),
												   btScalar(Box.Rotation.Z), btScalar(Box.Rotation.W)));
				Object->setWorldTransform(Transform);
				Object->setCollisionShape(Shape.get());
				Object->setCollisionFlags(Object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
				World.addCollisionObject(Object.get(), btBroadphaseProxy::StaticFilter,
										 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
				Shapes.push_back(std::move(Shape));
				Objects.push_back(std::move(Object));
			}
			World.updateAabbs();
		}
		~FBulletWorld()
		{
			for (auto& Object : Objects)
			{
				World.removeCollisionObject(Object.get());
			}
		}
	};

	FBulletWorld& GetBulletWorld(int32 NumBoxes)
	{
		static std::map<int32, std::unique_ptr<FBulletWorld>> Worlds;
		std::unique_ptr<FBulletWorld>& World = Worlds[NumBoxes];
		if (!World)
		{
			World = std::make_unique<FBulletWorld>(NumBoxes);
		}
		return *World;
	}

	btVector3 ToBullet(const FVector& V)
	{
		return btVector3(btScalar(V.X), btScalar(V.Y), btScalar(V.Z));
	}

	// Closest hit fraction of a Bullet ray test (2 for none).
	double BulletRay(FBulletWorld& World, const FBenchQuery& Query)
	{
		const btVector3 From = ToBullet(Query.Start);
		const btVector3 To = ToBullet(Query.End);
		btCollisionWorld::ClosestRayResultCallback Callback(From, To);
		World.World.rayTest(From, To, Callback);
		return Callback.hasHit() ? double(Callback.m_closestHitFraction) : 2.0;
	}

	double BulletSweep(FBulletWorld& World, const FBenchQuery& Query)
	{
		btTransform From, To;
		From.setIdentity();
		To.setIdentity();
		From.setOrigin(ToBullet(Query.Start));
		To.setOrigin(ToBullet(Query.End));
		btCollisionWorld::ClosestConvexResultCallback Callback(From.getOrigin(), To.getOrigin());
		World.World.convexSweepTest(&World.Sphere, From, To, Callback);
		return Callback.hasHit() ? double(Callback.m_closestHitFraction) : 2.0;
	}

	void BM_BulletRayTest(benchmark::State& State)
	{
		FBulletWorld& World = GetBulletWorld(int32(State.range(0)));
		TimeQueries(State, [&World](const FBenchQuery& Query) { return BulletRay(World, Query); });
	}

	void BM_BulletConvexSweep(benchmark::State& State)
	{
		FBulletWorld& World = GetBulletWorld(int32(State.range(0)));
		TimeQueries(State, [&World](const FBenchQuery& Query) { return BulletSweep(World, Query); });
	}
#endif

	void PrintAgreement(int32 NumBoxes)
	{
#if DUSKVALE_HAS_BULLET
		const FCollisionScene& Scene = GetKernelScene(NumBoxes);
		FBulletWorld& World = GetBulletWorld(NumBoxes);
		for (int32 Kind = 0; Kind < 2; ++Kind)
		{
			int32 KernelHits = 0;
			int32 BulletHits = 0;
			int32 Disagree = 0;
			int32 StartInside = 0;
			int32 FarApart = 0;
			double MaxDifference = 0.0;
			for (const FBenchQuery& Query : GetLevel(NumBoxes).Queries)
			{
				const FCollisionSceneHit Hit =
					Kind == 0 ? Scene.RaycastSingle(FCollisionRayInput{Query.Start, Query.End}, BlockAll)
							  : Scene.SweepSingle(SphereSweep(Query), BlockAll);
				// Bullet reports nothing for a probe that starts inside a box; the engine (and the kernel) block it
				// at once, so those queries are counted apart.
				if (Hit.Hit.bStartPenetrating)
				{
					++StartInside;
					continue;
				}
				const double Bullet = Kind == 0 ? BulletRay(World, Query) : BulletSweep(World, Query);
				KernelHits += Hit.Hit.bHit ? 1 : 0;
				BulletHits += Bullet <= 1.0 ? 1 : 0;
				if (Hit.Hit.bHit != (Bullet <= 1.0))
				{
					++Disagree;
					continue;
				}
				if (Hit.Hit.bHit)
				{
					const double Difference = std::fabs(Hit.Hit.Time - Bullet) * (Query.End - Query.Start).Size();
					if (Difference > 1.0)
					{
						++FarApart;
					}
					else if (Difference > MaxDifference)
					{
						MaxDifference = Difference;
					}
				}
			}
			// Bullet works in float with a 0.04 cm margin on boxes, so small differences are expected; its
			// subsimplex ray cast also reports the odd hit far short of any box.
			std::printf("%-13s %d boxes, %d queries (%d starting inside, left out): kernel hits %d, Bullet hits %d, "
						"hit/miss disagreements %d, hit distances within %.3f cm except %d more than 1 cm apart\n",
						Kind == 0 ? "line traces:" : "sphere sweeps:", NumBoxes, NumQueries, StartInside, KernelHits,
						BulletHits, Disagree, MaxDifference, FarApart);
		}
#endif
	}
} // namespace

void ApplyBoxCounts(benchmark::internal::Benchmark* Bench)
{
	for (const int32 Count : BoxCounts)
	{
		Bench->Arg(Count);
	}
}

BENCHMARK(BM_KernelLineTrace)->Apply(ApplyBoxCounts);
BENCHMARK(BM_KernelSphereSweep)->Apply(ApplyBoxCounts);
#if DUSKVALE_HAS_BULLET
BENCHMARK(BM_BulletRayTest)->Apply(ApplyBoxCounts);
BENCHMARK(BM_BulletConvexSweep)->Apply(ApplyBoxCounts);
#endif

int main(int argc, char** argv)
{
	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}

	std::printf("\n%d queries of 30 m, sphere radius %.0f cm; goals at %d boxes: line trace %.0f ns, sphere sweep "
				"%.0f ns\n",
				NumQueries, SweepRadius, GoalBoxes, GoalLineTraceNs, GoalSphereSweepNs);
	auto Print =
		[&Reporter](const char* Label, const std::string& Kernel, const std::string& Bullet, int32 Count, double Goal)
	{
		const std::string Suffix = "/" + std::to_string(Count);
		const std::optional<double> K = Reporter.Find(Kernel + Suffix, benchmark::kNanosecond);
		if (!K)
		{
			return;
		}
		const std::string GoalText = Count == GoalBoxes ? DuskvaleBench::AgainstGoal(*K, Goal) : "";
		const std::optional<double> B = Reporter.Find(Bullet + Suffix, benchmark::kNanosecond);
		if (!B)
		{
			std::printf("%-13s %6d boxes: kernel %7.0f ns/query%s; Bullet not built (install libbullet-dev)\n", Label,
						Count, *K, GoalText.c_str());
			return;
		}
		std::printf("%-13s %6d boxes: kernel %7.0f ns/query%s, Bullet %7.0f ns/query, kernel/Bullet %.2f\n", Label,
					Count, *K, GoalText.c_str(), *B, *K / *B);
	};
	for (const int32 Count : BoxCounts)
	{
		Print("line trace:", "BM_KernelLineTrace", "BM_BulletRayTest", Count, GoalLineTraceNs);
	}
	for (const int32 Count : BoxCounts)
	{
		Print("sphere sweep:", "BM_KernelSphereSweep", "BM_BulletConvexSweep", Count, GoalSphereSweepNs);
	}
	for (const int32 Count : BoxCounts)
	{
		if (Reporter.Find("BM_KernelLineTrace/" + std::to_string(Count), benchmark::kNanosecond))
		{
			PrintAgreement(Count);
		}
	}
	return 0;
}
