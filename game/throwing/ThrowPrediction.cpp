#include "throwing/ThrowPrediction.h"

namespace Tolvane
{
	namespace
	{
		constexpr float ThrowRadius = 7.0f;
		constexpr float ThrowMaxSimTime = 50.0f;
		constexpr float ThrowSimFrequency = 20.0f;
	}

	FPredictProjectilePathParams MakeThrowPredictionParams(AActor* Predictor, const FVector& Start, const FVector& Velocity)
	{
		FPredictProjectilePathParams Params;
		Params.StartLocation = Start;
		Params.LaunchVelocity = Velocity;
		Params.bTraceWithCollision = true;
		Params.ProjectileRadius = ThrowRadius;
		Params.MaxSimTime = ThrowMaxSimTime;
		Params.bTraceWithChannel = true;
		Params.TraceChannel = ECC_WorldStatic;
		Params.ActorsToIgnore.Add(Predictor);
		Params.SimFrequency = ThrowSimFrequency;
		Params.OverrideGravityZ = 0.0f;
		Params.DrawDebugType = EDrawDebugTrace::None;
		Params.DrawDebugTime = 1.0f;
		Params.bTraceComplex = false;
		return Params;
	}
}
