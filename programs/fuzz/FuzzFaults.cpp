#include "FuzzFaults.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TOLVANE_FUZZ_SANITIZED 1
#else
#define TOLVANE_FUZZ_SANITIZED 0
#endif

#if TOLVANE_FUZZ_SANITIZED
// A finding of the undefined-behaviour checks ends in an abort, which the run reports with where it stood.
extern "C" const char* __ubsan_default_options()
{
	return "abort_on_error=1";
}
#endif

namespace TolvaneFuzz
{
	namespace
	{
		constexpr size_t StepCapacity = 1024;

		std::atomic<uint32> GSeed{0};
		std::atomic<int64> GEpisode{-1};
		std::atomic<int32> GCallInEpisode{-1};
		std::atomic<int64> GCallInRun{-1};
		std::atomic<uint64> GProgress{0};
		// Written by the fuzzing thread only; a dying process reads whatever it holds.
		char GStep[StepCapacity] = "";

		// Formats without the allocator or stdio, which a signal handler must not use.
		size_t AppendText(char* Out, size_t At, size_t Capacity, const char* Text)
		{
			for (; *Text && At + 1 < Capacity; ++Text) { Out[At++] = *Text; }
			Out[At] = '\0';
			return At;
		}

		size_t AppendNumber(char* Out, size_t At, size_t Capacity, int64 Value)
		{
			char Digits[24];
			size_t Count = 0;
			const bool bNegative = Value < 0;
			uint64 Magnitude = bNegative ? static_cast<uint64>(-(Value + 1)) + 1 : static_cast<uint64>(Value);
			do
			{
				Digits[Count++] = static_cast<char>('0' + Magnitude % 10);
				Magnitude /= 10;
			} while (Magnitude > 0);
			if (bNegative) { At = AppendText(Out, At, Capacity, "-"); }
			while (Count > 0 && At + 1 < Capacity) { Out[At++] = Digits[--Count]; }
			Out[At] = '\0';
			return At;
		}

		size_t FormatPosition(char* Out, size_t Capacity)
		{
			size_t At = AppendText(Out, 0, Capacity, "seed ");
			At = AppendNumber(Out, At, Capacity, GSeed.load());
			At = AppendText(Out, At, Capacity, ", episode ");
			At = AppendNumber(Out, At, Capacity, GEpisode.load());
			At = AppendText(Out, At, Capacity, ", call ");
			At = AppendNumber(Out, At, Capacity, GCallInEpisode.load());
			At = AppendText(Out, At, Capacity, " of the episode (call ");
			At = AppendNumber(Out, At, Capacity, GCallInRun.load());
			At = AppendText(Out, At, Capacity, " of the run); last step: ");
			return AppendText(Out, At, Capacity, GStep);
		}

		size_t FormatReplay(char* Out, size_t Capacity)
		{
			size_t At = AppendText(Out, 0, Capacity, "TolvaneFuzz --seed ");
			At = AppendNumber(Out, At, Capacity, GSeed.load());
			At = AppendText(Out, At, Capacity, " --episode ");
			At = AppendNumber(Out, At, Capacity, GEpisode.load());
			return AppendText(Out, At, Capacity, " --trace");
		}

		std::atomic<bool> GDyingReported{false};

		void WriteDying(const char* Cause)
		{
			// A sanitizer report both calls back and aborts; one line is enough.
			if (GDyingReported.exchange(true))
			{
				return;
			}
			char Line[StepCapacity + 512];
			size_t At = AppendText(Line, 0, sizeof(Line), "\nTolvaneFuzz: fault (");
			At = AppendText(Line, At, sizeof(Line), Cause);
			At = AppendText(Line, At, sizeof(Line), ") at ");
			At = FormatPosition(Line + At, sizeof(Line) - At) + At;
			At = AppendText(Line, At, sizeof(Line), "\nTolvaneFuzz: replay with: ");
			At = FormatReplay(Line + At, sizeof(Line) - At) + At;
			At = AppendText(Line, At, sizeof(Line), "\n");
			const ssize_t Written = write(STDERR_FILENO, Line, At);
			(void)Written;
		}

		void OnFatalSignal(int Signal)
		{
			WriteDying(Signal == SIGABRT ? "abort" : (Signal == SIGSEGV ? "segmentation fault" : "fatal signal"));
			std::signal(Signal, SIG_DFL);
			std::raise(Signal);
		}

#if TOLVANE_FUZZ_SANITIZED
		void OnSanitizerDeath()
		{
			WriteDying("sanitizer report");
		}
#endif

		void InstallDeathReports()
		{
#if TOLVANE_FUZZ_SANITIZED
			// The sanitizers own the memory-fault signals; an abort (a failed check) is still ours to report.
			__sanitizer_set_death_callback(&OnSanitizerDeath);
			const int Signals[] = {SIGABRT};
#else
			const int Signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif
			for (int Signal : Signals) { std::signal(Signal, &OnFatalSignal); }
		}

		bool IsFinite(const FVector& V)
		{
			return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
		}

		bool IsFinite(const FTransform& T)
		{
			const FQuat Q = T.GetRotation();
			return IsFinite(T.GetLocation()) && IsFinite(T.GetScale3D()) && std::isfinite(Q.X) && std::isfinite(Q.Y) && std::isfinite(Q.Z) && std::isfinite(Q.W);
		}

		struct FWatchdog
		{
			std::mutex Lock;
			std::condition_variable Stop;
			bool bStopping = false;
			std::thread Thread;
		};
		FWatchdog* GWatchdog = nullptr;
	}

	namespace RunPosition
	{
		void SetRun(uint32 Seed) { GSeed = Seed; }
		void SetEpisode(int64 Episode) { GEpisode = Episode; }

		void SetCall(int32 CallInEpisode, int64 CallInRun)
		{
			GCallInEpisode = CallInEpisode;
			GCallInRun = CallInRun;
		}

		void SetStep(const FString& Description)
		{
			std::strncpy(GStep, TCHAR_TO_UTF8(*Description), StepCapacity - 1);
			GStep[StepCapacity - 1] = '\0';
		}

		void NoteProgress() { GProgress.fetch_add(1, std::memory_order_relaxed); }

		FString Describe()
		{
			char Line[StepCapacity + 256];
			FormatPosition(Line, sizeof(Line));
			return FString(UTF8_TO_TCHAR(Line));
		}

		FString ReplayCommand()
		{
			char Line[256];
			FormatReplay(Line, sizeof(Line));
			return FString(UTF8_TO_TCHAR(Line));
		}
	}

	FFaultGuard::FFaultGuard(double HangSeconds)
	{
		InstallDeathReports();
		GWatchdog = new FWatchdog();
		GWatchdog->Thread = std::thread([HangSeconds] {
			const auto Poll = std::chrono::milliseconds(250);
			uint64 Seen = GProgress.load();
			auto SeenAt = std::chrono::steady_clock::now();
			std::unique_lock<std::mutex> Hold(GWatchdog->Lock);
			while (!GWatchdog->Stop.wait_for(Hold, Poll, [] { return GWatchdog->bStopping; }))
			{
				const uint64 Now = GProgress.load();
				const auto Time = std::chrono::steady_clock::now();
				if (Now != Seen)
				{
					Seen = Now;
					SeenAt = Time;
					continue;
				}
				if (std::chrono::duration<double>(Time - SeenAt).count() >= HangSeconds)
				{
					WriteDying("a frame or call did not return");
					std::_Exit(ExitHang);
				}
			}
		});
	}

	FFaultGuard::~FFaultGuard()
	{
		{
			std::lock_guard<std::mutex> Hold(GWatchdog->Lock);
			GWatchdog->bStopping = true;
		}
		GWatchdog->Stop.notify_all();
		GWatchdog->Thread.join();
		delete GWatchdog;
		GWatchdog = nullptr;
	}

	FString FindNonFiniteMotion(UWorld* World)
	{
		FString Found;
		World->ForEachActor([&Found](AActor* Actor) {
			for (UActorComponent* Component : Actor->GetOwnedComponents())
			{
				const USceneComponent* Scene = Cast<USceneComponent>(Component);
				if (!Found.IsEmpty() || !Scene)
				{
					continue;
				}
				const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Scene);
				const TCHAR* What = nullptr;
				if (!IsFinite(Scene->GetComponentTransform()))
				{
					What = TEXT("its transform");
				}
				else if (!IsFinite(Scene->GetComponentVelocity()))
				{
					What = TEXT("its velocity");
				}
				else if (Primitive && !IsFinite(Primitive->GetPhysicsAngularVelocityInRadians()))
				{
					What = TEXT("its angular velocity");
				}
				if (What)
				{
					const FVector L = Scene->GetComponentLocation();
					Found = FString::Printf(TEXT("%s.%s at (%g, %g, %g): %s is not finite"), *Actor->GetName(), *Scene->GetName(), L.X, L.Y, L.Z, What);
				}
			}
		});
		if (!Found.IsEmpty())
		{
			return Found;
		}
		// What the player sees is placed from these transforms; a blend of them must stay a place too.
		if (const APlayerController* Player = World->GetFirstPlayerController())
		{
			const APlayerCameraManager* Camera = Player->PlayerCameraManager;
			if (Camera && (!IsFinite(Camera->GetCameraLocation()) || Camera->GetCameraRotation().ContainsNaN() || !std::isfinite(Camera->GetFOVAngle())))
			{
				const FVector L = Camera->GetCameraLocation();
				Found = FString::Printf(TEXT("the player's view at (%g, %g, %g): it is not finite"), L.X, L.Y, L.Z);
			}
		}
		return Found;
	}
}
