// A whole petanque match played headless by the runner, in each versus mode: how long it takes, and how many times
// faster than real time it plays (the counter x_real_time).
#include "MatchRunner.h"

#include <benchmark/benchmark.h>

namespace
{
	void BM_PetanqueMatch(benchmark::State& State)
	{
		TolvaneRunner::FRunOptions Options;
		Options.PlayersPerTeam = static_cast<int32>(State.range(0));
		double Simulated = 0.0;
		double Wall = 0.0;
		for (auto _ : State)
		{
			const TolvaneRunner::FRunResult Result = TolvaneRunner::RunMatch(Options);
			if (Result.Outcome != TolvaneRunner::ERunOutcome::Finished)
			{
				State.SkipWithError("the match stalled");
				break;
			}
			Simulated += Result.SimulatedSeconds;
			Wall += Result.WallSeconds;
		}
		State.counters["x_real_time"] = Wall > 0.0 ? Simulated / Wall : 0.0;
	}
	BENCHMARK(BM_PetanqueMatch)->ArgName("versus")->DenseRange(1, 3)->Unit(benchmark::kSecond)->Iterations(1);
}
