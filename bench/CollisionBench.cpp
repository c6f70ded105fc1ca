// Line traces and sphere sweeps against a level of 2,000 static boxes, for the collision kernel and for Bullet's
// rayTest and convexSweepTest on the same boxes, in one run. After the timings it prints each time per query, the
// ratio (kernel / Bullet) and how well the two agree on the answers.

#include "Collision/CollisionScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if DUSKVALE_HAS_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace
{
	constexpr int32 NumBoxes = 2000;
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

	// A 100 m square level a few storeys high: half the boxes axis-aligned (floors, walls), half turned at random.
	const FLevel& GetLevel()
	{
		static const FLevel Level = []
		{
			FLevel Built;
			std::mt19937 Rng(2026u);
			std::uniform_real_distribution<double> Plan(-5000.0, 5000.0);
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
			// Traces 30 m long in random directions, as a character's sight and surface probes, from points in the
			// open (a probe never starts inside the level's geometry).
			const FCollisionGeometry Probe = FCollisionGeometry::MakeSphere(SweepRadius);
			while (int32(Built.Queries.size()) < NumQueries)
			{
				const FVector Start(Plan(Rng), Plan(Rng), Height(Rng));
				bool bInside = false;
				for (const FBenchBox& Box : Built.Boxes)
				{
					bInside = bInside || CollisionOverlap(Probe, FCollisionPose(FQuat(0.0, 0.0, 0.0, 1.0), Start),
														  FCollisionGeometry::MakeBox(Box.Half),
														  FCollisionPose(Box.Rotation, Box.Centre));
				}
				if (bInside)
				{
					continue;
				}
				FVector Dir(Normal(Rng), Normal(Rng), 0.3 * Normal(Rng));
				Dir = Dir * (3000.0 / Dir.Size());
				Built.Queries.push_back(FBenchQuery{Start, Start + Dir});
			}
			return Built;
		}();
		return Level;
	}

	const FCollisionScene& GetKernelScene()
	{
		static const std::unique_ptr<FCollisionScene> Scene = []
		{
			auto Built = std::make_unique<FCollisionScene>();
			int64 Owner = 0;
			for (const FBenchBox& Box : GetLevel().Boxes)
			{
				FCollisionSceneShapeDef Def;
				Def.Geometry = FCollisionGeometry::MakeBox(Box.Half);
				Def.Pose = FCollisionPose(Box.Rotation, Box.Centre);
				Def.OwnerId = Owner++;
				Def.bStatic = true;
				Built->AddShape(Def);
			}
			// As the world does once a level is loaded.
			Built->Rebuild();
			return Built;
		}();
		return *Scene;
	}

	ECollisionFilterResult BlockAll(FCollisionShapeHandle, int64, const FCollisionFilterData&)
	{
		return ECollisionFilterResult::Block;
	}

	FCollisionSweepInput SphereSweep(const FBenchQuery& Query)
	{
		FCollisionSweepInput Input;
		Input.Geometry = FCollisionGeometry::MakeSphere(SweepRadius);
		Input.Start = Query.Start;
		Input.End = Query.End;
		return Input;
	}

	void BM_KernelLineTrace(benchmark::State& State)
	{
		const FCollisionScene& Scene = GetKernelScene();
		const std::vector<FBenchQuery>& Queries = GetLevel().Queries;
		size_t Next = 0;
		for (auto _ : State)
		{
			const FBenchQuery& Query = Queries[Next++ % Queries.size()];
			benchmark::DoNotOptimize(Scene.RaycastSingle(FCollisionRayInput{Query.Start, Query.End}, BlockAll));
		}
	}

	void BM_KernelSphereSweep(benchmark::State& State)
	{
		const FCollisionScene& Scene = GetKernelScene();
		const std::vector<FBenchQuery>& Queries = GetLevel().Queries;
		size_t Next = 0;
		for (auto _ : State)
		{
			const FBenchQuery& Query = Queries[Next++ % Queries.size()];
			benchmark::DoNotOptimize(Scene.SweepSingle(SphereSweep(Query), BlockAll));
		}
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

		FBulletWorld()
		{
			for (const FBenchBox& Box : GetLevel().Boxes)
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

	FBulletWorld& GetBulletWorld()
	{
		static FBulletWorld World;
		return World;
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
		FBulletWorld& World = GetBulletWorld();
		const std::vector<FBenchQuery>& Queries = GetLevel().Queries;
		size_t Next = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(BulletRay(World, Queries[Next++ % Queries.size()]));
		}
	}

	void BM_BulletConvexSweep(benchmark::State& State)
	{
		FBulletWorld& World = GetBulletWorld();
		const std::vector<FBenchQuery>& Queries = GetLevel().Queries;
		size_t Next = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(BulletSweep(World, Queries[Next++ % Queries.size()]));
		}
	}
#endif

	// Remembers each benchmark's time per iteration (ns) for the summary.
	class FRecordingReporter : public benchmark::ConsoleReporter
	{
	public:
		std::map<std::string, double> NanosPerQuery;

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& R : Runs)
			{
				if (R.run_type == Run::RT_Iteration && R.iterations > 0)
				{
					NanosPerQuery[R.benchmark_name()] = R.real_accumulated_time * 1.e9 / double(R.iterations);
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}
	};

	void PrintAgreement()
	{
#if DUSKVALE_HAS_BULLET
		const FCollisionScene& Scene = GetKernelScene();
		FBulletWorld& World = GetBulletWorld();
		for (int32 Kind = 0; Kind < 2; ++Kind)
		{
			int32 KernelHits = 0;
			int32 BulletHits = 0;
			int32 Disagree = 0;
			int32 StartInside = 0;
			int32 FarApart = 0;
			double MaxDifference = 0.0;
			for (const FBenchQuery& Query : GetLevel().Queries)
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
			std::printf("%-13s %d queries (%d starting inside, left out): kernel hits %d, Bullet hits %d, hit/miss "
						"disagreements %d, hit distances within %.3f cm except %d more than 1 cm apart\n",
						Kind == 0 ? "line traces:" : "sphere sweeps:", NumQueries, StartInside, KernelHits, BulletHits,
						Disagree, MaxDifference, FarApart);
		}
#endif
	}
} // namespace

BENCHMARK(BM_KernelLineTrace);
BENCHMARK(BM_KernelSphereSweep);
#if DUSKVALE_HAS_BULLET
BENCHMARK(BM_BulletRayTest);
BENCHMARK(BM_BulletConvexSweep);
#endif

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	// Build both scenes before timing.
	GetKernelScene();
#if DUSKVALE_HAS_BULLET
	GetBulletWorld();
#endif
	FRecordingReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	benchmark::Shutdown();

	std::printf("\n%d static boxes, %d queries of 30 m, sphere radius %.0f cm\n", NumBoxes, NumQueries, SweepRadius);
	auto Print = [&Reporter](const char* Label, const char* Kernel, const char* Bullet)
	{
		const auto K = Reporter.NanosPerQuery.find(Kernel);
		if (K == Reporter.NanosPerQuery.end())
		{
			return;
		}
		const auto B = Reporter.NanosPerQuery.find(Bullet);
		if (B == Reporter.NanosPerQuery.end())
		{
			std::printf("%-13s kernel %8.0f ns/query; Bullet not built (install libbullet-dev)\n", Label, K->second);
			return;
		}
		std::printf("%-13s kernel %8.0f ns/query, Bullet %8.0f ns/query, kernel/Bullet %.2f\n", Label, K->second,
					B->second, K->second / B->second);
	};
	Print("line trace:", "BM_KernelLineTrace", "BM_BulletRayTest");
	Print("sphere sweep:", "BM_KernelSphereSweep", "BM_BulletConvexSweep");
	PrintAgreement();
	return 0;
}
