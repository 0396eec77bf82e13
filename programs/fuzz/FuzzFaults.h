// What counts as a fault and how it is told: a crash or a sanitizer report (the process dies and says where the
// run stood), a frame or call that does not return (the watchdog), and a NaN or infinity in an actor's transform or
// in the velocity that moves it.
#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace TolvaneFuzz
{
	/** Exit statuses of the fuzz program. */
	constexpr int ExitClean = 0;
	constexpr int ExitFault = 1;
	constexpr int ExitBadArguments = 2;
	constexpr int ExitHang = 3;

	/** Where the run stands, kept where a dying process can still print it. */
	namespace RunPosition
	{
		void SetRun(uint32 Seed);
		void SetEpisode(int64 Episode);
		void SetCall(int32 CallInEpisode, int64 CallInRun);
		void SetStep(const FString& Description);
		/** Called as a frame or a call begins, so the watchdog sees the run move. */
		void NoteProgress();
		/** "seed S, episode E, call C of the episode (call G of the run)" and the step, as one line. */
		FString Describe();
		/** The command line that plays the episode again with its steps printed. */
		FString ReplayCommand();
	}

	/**
	 * Prints the run's position when the process dies of a signal or a sanitizer report, and stops the process with
	 * ExitHang when no frame or call begins for HangSeconds. Stays until the guard goes.
	 */
	class FFaultGuard
	{
	public:
		explicit FFaultGuard(double HangSeconds);
		~FFaultGuard();
		FFaultGuard(const FFaultGuard&) = delete;
		FFaultGuard& operator=(const FFaultGuard&) = delete;
	};

	/**
	 * The first scene component of the world whose world transform or velocity is not finite, or else the player's
	 * view when it is not, described; empty when all are finite. A body moving at a velocity that is not a number
	 * carries its actor's transform there at the next step.
	 */
	FString FindNonFiniteMotion(UWorld* World);
}
