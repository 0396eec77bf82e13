// The fuzz run: episodes of seeded steps on the designer surface, each in a fresh world of its own seed, so that
// any episode plays again alone, step for step.
#pragma once

#include "CoreMinimal.h"
#include "FuzzWorld.h"

#include <ostream>

namespace TolvaneFuzz
{
	constexpr int64 DefaultCalls = 20000;
	constexpr uint32 DefaultSeed = 1;
	constexpr int32 DefaultCallsPerEpisode = 250;
	constexpr double DefaultHangSeconds = 60.0;

	enum class EStepKind : int32
	{
		/** A native function of the game, its parameters filled with random values. */
		Call,
		/** A designer event, raised as the game raises it. */
		Event,
		/** An editable property written with a random value. */
		Write,
		/** A key or an axis of the player's input. */
		Input,
		Destroy,
		Spawn,
		/** Frames played with nothing else done, so that the match moves on. */
		Wait,
		Num,
	};

	const TCHAR* GetStepKindName(EStepKind Kind);

	struct FFuzzOptions
	{
		/** Steps in all; the last episode stops short when they run out. */
		int64 Calls = DefaultCalls;
		uint32 Seed = DefaultSeed;
		int32 CallsPerEpisode = DefaultCallsPerEpisode;
		/** Plays only this episode of the seed, whole; -1 plays from the first until the calls run out. */
		int64 Episode = -1;
		/** Each episode and step as it is made; nothing when null. */
		std::ostream* Trace = nullptr;
	};

	struct FFuzzResult
	{
		int64 Calls = 0;
		int64 Episodes = 0;
		uint64 Frames = 0;
		int64 Steps[static_cast<int32>(EStepKind::Num)] = {};
		/** Episodes played in a world of each kind. */
		int64 Worlds[static_cast<int32>(EWorldKind::Num)] = {};
		/** Empty when no fault was found; otherwise what was wrong, where the run stood and how to replay it. */
		FString Fault;
		FString Position;
		FString Replay;
		/** One fingerprint per episode of what the world did after each step, for checking that an episode replays. */
		TArray<uint64> EpisodeDigests;
		/** The game's functions, events and editable properties the run reached, and those it never did. */
		int32 MembersReached = 0;
		TArray<FString> MembersMissed;
		double WallSeconds = 0.0;

		bool HasFault() const { return !Fault.IsEmpty(); }
	};

	/** Runs the fuzzing; a crash or a sanitizer report ends the process instead, after printing where it stood. */
	FFuzzResult RunFuzz(const FFuzzOptions& Options);

	/** The seed of one episode of a run. */
	int32 GetEpisodeSeed(uint32 RunSeed, int64 Episode);

	/** The summary line of a run for a person. */
	FString FormatSummary(const FFuzzOptions& Options, const FFuzzResult& Result);
}
