// A whole seeded petanque match played headless by the runner, in each versus mode, with two counters:
// sim_seconds_per_wall_second (how many times faster than real time it plays), and raw_step_ratio (the match's wall
// time per frame over Bullet stepping the match's mean number of balls directly, measured in the same run).
// Target: raw_step_ratio at most 2 for versus:1.
#include "MatchRunner.h"
#include "physics/RawBulletFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
	constexpr int RawFrames = 20000;

	/** Wall seconds per frame of Bullet stepping Balls balls at the match's frame step, as the raw baseline does. */
	double RawSecondsPerFrame(int Balls, double StepSeconds)
	{
		PhysicsBench::FRawWorld Raw(Balls > 0 ? Balls : 1);
		const auto Start = std::chrono::steady_clock::now();
		for (int Frame = 1; Frame <= RawFrames; ++Frame)
		{
			if (Frame % PhysicsBench::RelaunchFrames == 0)
			{
				Raw.Relaunch();
			}
			Raw.Frame(StepSeconds, 1);
		}
		benchmark::DoNotOptimize(Raw.Balls[0]->getWorldTransform().getOrigin());
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() / RawFrames;
	}

	void BM_PetanqueMatch(benchmark::State& State)
	{
		TolvaneRunner::FRunOptions Options;
		Options.PlayersPerTeam = static_cast<int32>(State.range(0));
		TolvaneRunner::FRunResult Result;
		for (auto _ : State)
		{
			Result = TolvaneRunner::RunMatch(Options);
			if (Result.Outcome != TolvaneRunner::ERunOutcome::Finished)
			{
				State.SkipWithError("the match stalled");
				return;
			}
		}
		const double MatchPerFrame = Result.Frames > 0 ? Result.WallSeconds / static_cast<double>(Result.Frames) : 0.0;
		const double RawPerFrame = RawSecondsPerFrame(static_cast<int>(std::lround(Result.MeanThrownBodies)), 1.0 / Options.Fps);
		State.counters["sim_seconds_per_wall_second"] = Result.WallSeconds > 0.0 ? Result.SimulatedSeconds / Result.WallSeconds : 0.0;
		State.counters["raw_step_ratio"] = RawPerFrame > 0.0 ? MatchPerFrame / RawPerFrame : 0.0;
		State.counters["mean_bodies"] = Result.MeanThrownBodies;
	}
	BENCHMARK(BM_PetanqueMatch)->ArgName("versus")->DenseRange(1, 3)->Unit(benchmark::kSecond)->Iterations(1);
}
