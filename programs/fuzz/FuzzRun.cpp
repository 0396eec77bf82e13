#include "FuzzRun.h"

#include "FuzzFaults.h"
#include "FuzzSurface.h"
#include "FuzzValues.h"
#include "FuzzWorld.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <chrono>
#include <cmath>
#include <unordered_set>

namespace TolvaneFuzz
{
	namespace
	{
		// How often each kind of step comes, in the order of EStepKind.
		constexpr int32 StepWeights[] = {30, 12, 30, 14, 4, 4, 6};
		static_assert(UE_ARRAY_COUNT(StepWeights) == static_cast<size_t>(EStepKind::Num));

		struct FWeightedKind
		{
			EWorldKind Kind;
			int32 Weight;
		};
		constexpr FWeightedKind WorldWeights[] = {
			{EWorldKind::Petanque, 35},
			{EWorldKind::Curling, 25},
			{EWorldKind::Skeeball, 25},
			{EWorldKind::Lobby, 15},
		};
		// The engine's frame rate varies with the machine it runs on; these are rates a player may see.
		constexpr float FrameSteps[] = {1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f};
		constexpr int32 MaxVersusMode = 2;
		constexpr float ComponentDestroyChance = 0.2f;
		constexpr int32 MinWaitFrames = 30;
		constexpr int32 MaxWaitFrames = 120;
		constexpr int32 MaxPlacedActors = 3;
		constexpr double DigestResolution = 100.0;

		constexpr uint64 FnvOffset = 1469598103934665603ull;
		constexpr uint64 FnvPrime = 1099511628211ull;

		uint64 Mix(uint64 Hash, uint64 Value)
		{
			for (int32 Byte = 0; Byte < 8; ++Byte)
			{
				Hash = (Hash ^ ((Value >> (Byte * 8)) & 0xff)) * FnvPrime;
			}
			return Hash;
		}

		uint64 Mix(uint64 Hash, const FString& Text)
		{
			for (const TCHAR* C = *Text; *C; ++C)
			{
				Hash = (Hash ^ static_cast<uint8>(*C)) * FnvPrime;
			}
			return Hash;
		}

		/** Actor classes designer content may spawn into a level: the game's, and the designer classes made from them. */
		TArray<UClass*> SpawnableClasses(const FSurface& Surface)
		{
			TArray<UClass*> Out;
			for (UClass* Class : FGlobalObjects::Get().GetClasses())
			{
				if (Class->IsChildOf(AActor::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract) && Surface.IsGameDerived(Class))
				{
					Out.Add(Class);
				}
			}
			return Out;
		}

		const TArray<UFunction*>& FunctionsOf(const FClassSurface& Surface, EStepKind Kind)
		{
			return Kind == EStepKind::Event ? Surface.Events : Surface.Functions;
		}

		int32 MembersOf(const FClassSurface& Surface, EStepKind Kind)
		{
			return Kind == EStepKind::Write ? Surface.Properties.Num() : FunctionsOf(Surface, Kind).Num();
		}

		FString NameOf(const UObject* Object)
		{
			return Object ? Object->GetName() : FString(TEXT("null"));
		}

		/** One episode: a fresh world in a random state and a run of steps on it. */
		class FEpisode
		{
		public:
			FEpisode(FSurface& InSurface, const FFuzzOptions& InOptions, int64 InIndex, FFuzzResult& InResult, std::unordered_set<const void*>& InReached)
				: Surface(InSurface)
				, Options(InOptions)
				, Index(InIndex)
				, Result(InResult)
				, Reached(InReached)
				, Random(GetEpisodeSeed(InOptions.Seed, InIndex))
				, Values(Random, Pool)
			{
			}

			/** Plays up to Calls steps; false when a fault ended the episode. */
			bool Play(int32 Calls)
			{
				const EWorldKind Kind = PickWorldKind();
				const int32 VersusMode = Random.RandRange(0, MaxVersusMode);
				const float Step = FrameSteps[Random.RandHelper(static_cast<int32>(UE_ARRAY_COUNT(FrameSteps)))];
				const EStartState Start = static_cast<EStartState>(Random.RandRange(0, static_cast<int32>(EStartState::ActorsDestroyed)));
				RunPosition::SetEpisode(Index);
				RunPosition::SetCall(-1, Result.Calls);
				const FString Opening = FString::Printf(TEXT("episode %lld (episode seed %d): %s, %d v %d, frames of %.4f s, into %s"),
					static_cast<long long>(Index), GetEpisodeSeed(Options.Seed, Index), GetWorldKindName(Kind), VersusMode + 1, VersusMode + 1, Step,
					GetStartStateName(Start));
				RunPosition::SetStep(Opening);
				Trace(Opening);

				++Result.Worlds[static_cast<int32>(Kind)];
				FFuzzWorld Level(Kind, VersusMode, Step);
				World = &Level;
				Digest = Mix(FnvOffset, static_cast<uint64>(Kind));
				Level.DriveTo(Start, Random);
				// Designer content places actors of its own in a level: intro cameras, labels, a second terrain.
				const int32 Placed = Random.RandRange(0, MaxPlacedActors);
				for (int32 Actor = 0; Actor < Placed; ++Actor)
				{
					GatherPool();
					SpawnOne();
				}
				bool bClean = CheckTransforms();
				for (int32 Call = 0; bClean && Call < Calls; ++Call)
				{
					RunPosition::SetCall(Call, Result.Calls);
					RunPosition::NoteProgress();
					const EStepKind StepKind = PickStep();
					TakeStep(StepKind);
					++Result.Calls;
					++Result.Steps[static_cast<int32>(StepKind)];
					bClean = CheckTransforms() && PlayFrames(PickFrames());
					Digest = Mix(Digest, Fingerprint());
				}
				Result.Frames += Level.GetFramesTicked();
				Result.EpisodeDigests.Add(Digest);
				World = nullptr;
				return bClean;
			}

		private:
			EWorldKind PickWorldKind()
			{
				int32 Total = 0;
				for (const FWeightedKind& Entry : WorldWeights) { Total += Entry.Weight; }
				int32 Roll = Random.RandHelper(Total);
				for (const FWeightedKind& Entry : WorldWeights)
				{
					if (Roll < Entry.Weight) { return Entry.Kind; }
					Roll -= Entry.Weight;
				}
				return EWorldKind::Petanque;
			}

			EStepKind PickStep()
			{
				int32 Total = 0;
				for (int32 Weight : StepWeights) { Total += Weight; }
				int32 Roll = Random.RandHelper(Total);
				for (int32 Kind = 0; Kind < static_cast<int32>(EStepKind::Num); ++Kind)
				{
					if (Roll < StepWeights[Kind]) { return static_cast<EStepKind>(Kind); }
					Roll -= StepWeights[Kind];
				}
				return EStepKind::Wait;
			}

			int32 PickFrames()
			{
				const float Roll = Random.FRand();
				if (Roll < 0.5f) { return 0; }
				if (Roll < 0.8f) { return 1; }
				return Roll < 0.95f ? Random.RandRange(2, 3) : Random.RandRange(5, 20);
			}

			void GatherPool()
			{
				WorldObjects = World->GatherObjects(Surface);
				Pool.Live = WorldObjects;
				Pool.Live.Append(FGlobalObjects::Get().GetAssets());
				Pool.Destroyed = World->GatherDestroyed();
				Pool.Classes = FGlobalObjects::Get().GetClasses();
			}

			void Begin(const FString& Description)
			{
				RunPosition::SetStep(Description);
				// Not mixed into the digest: the objects' names count on from earlier worlds of the process.
				Trace(FString::Printf(TEXT("  [%lld] "), static_cast<long long>(Result.Calls)) + Description);
			}

			void TakeStep(EStepKind Kind)
			{
				GatherPool();
				switch (Kind)
				{
				case EStepKind::Call:
				case EStepKind::Event: CallFunction(Kind); break;
				case EStepKind::Write: WriteProperty(); break;
				case EStepKind::Input: Begin(World->FeedInput(Random)); break;
				case EStepKind::Destroy: DestroyOne(); break;
				case EStepKind::Spawn: SpawnOne(); break;
				case EStepKind::Wait:
				{
					const int32 Frames = Random.RandRange(MinWaitFrames, MaxWaitFrames);
					Begin(FString::Printf(TEXT("wait %d frames"), Frames));
					PlayFrames(Frames);
					break;
				}
				default: break;
				}
			}

			/** One member of one class, to be reached before any member comes round again. */
			struct FMemberCard
			{
				const UClass* Class;
				int32 Member;
			};

			/**
			 * A game object and one of its members of Kind. Members are dealt from a shuffled deck of every member of
			 * the classes in the world, so that within an episode each is reached before any is reached again, however
			 * many members or objects a class has.
			 */
			bool PickMember(EStepKind Kind, UObject*& OutTarget, int32& OutMember)
			{
				TArray<const UClass*> Classes;
				TArray<TArray<UObject*>> Objects;
				for (UObject* Object : WorldObjects)
				{
					if (MembersOf(Surface.Of(Object->GetClass()), Kind) == 0)
					{
						continue;
					}
					int32 Slot = Classes.Find(Object->GetClass());
					if (Slot == INDEX_NONE)
					{
						Slot = Classes.Add(Object->GetClass());
						Objects.AddDefaulted();
					}
					Objects[Slot].Add(Object);
				}
				TArray<FMemberCard>& Deck = Decks[static_cast<int32>(Kind)];
				Deck.RemoveAll([&Classes](const FMemberCard& Card) { return !Classes.Contains(Card.Class); });
				if (Deck.Num() == 0)
				{
					for (const UClass* Class : Classes)
					{
						for (int32 Member = 0; Member < MembersOf(Surface.Of(Class), Kind); ++Member) { Deck.Add(FMemberCard{Class, Member}); }
					}
					for (int32 Index = Deck.Num() - 1; Index > 0; --Index) { Deck.Swap(Index, Random.RandHelper(Index + 1)); }
				}
				if (Deck.Num() == 0)
				{
					return false;
				}
				const FMemberCard Card = Deck.Pop();
				const TArray<UObject*>& OfClass = Objects[Classes.Find(Card.Class)];
				OutTarget = OfClass[Random.RandHelper(OfClass.Num())];
				OutMember = Card.Member;
				return true;
			}

			void CallFunction(EStepKind Kind)
			{
				UObject* Target = nullptr;
				int32 Member = 0;
				if (!PickMember(Kind, Target, Member))
				{
					Begin(TEXT("no object to call"));
					return;
				}
				UFunction* Declared = FunctionsOf(Surface.Of(Target->GetClass()), Kind)[Member];
				Reached.insert(Declared);
				// A designer class's implementation of an event shares the record of the game's declaration.
				UFunction* Function = Target->FindFunction(Declared->GetFName());
				Function = Function ? Function : Declared;
				UE::Designer::Private::FParmsBuffer Parms(Function);
				const FProperty* Return = Function->GetReturnProperty();
				FString Arguments;
				for (const FProperty* Param : Function->Params)
				{
					if (Param == Return)
					{
						continue;
					}
					void* Value = Param->ContainerPtrToValuePtr<void>(Parms.Get());
					Values.Fill(Param, Value);
					Arguments += (Arguments.IsEmpty() ? TEXT("") : TEXT(", ")) + Param->GetName() + TEXT("=") + DescribeValue(Param, Value);
				}
				Begin(FString::Printf(TEXT("%s %s.%s(%s)"), Kind == EStepKind::Event ? TEXT("raise") : TEXT("call"), *Target->GetName(),
					*Declared->GetName(), *Arguments));
				Target->ProcessEvent(Function, Parms.Get());
			}

			void WriteProperty()
			{
				UObject* Target = nullptr;
				int32 Member = 0;
				if (!PickMember(EStepKind::Write, Target, Member))
				{
					Begin(TEXT("no object to write"));
					return;
				}
				FProperty* Property = Surface.Of(Target->GetClass()).Properties[Member];
				Reached.insert(Property);
				void* Value = Property->ContainerPtrToValuePtr<void>(Target);
				Values.Mutate(Property, Value);
				Begin(FString::Printf(TEXT("write %s.%s = %s"), *Target->GetName(), *Property->GetName(), *DescribeValue(Property, Value)));
			}

			void DestroyOne()
			{
				const TArray<AActor*> Actors = World->GatherDestroyableActors();
				if (Actors.Num() == 0)
				{
					Begin(TEXT("nothing to destroy"));
					return;
				}
				AActor* Actor = Actors[Random.RandHelper(Actors.Num())];
				const TArray<UActorComponent*>& Components = Actor->GetOwnedComponents();
				if (Random.FRand() < ComponentDestroyChance && Components.Num() > 0)
				{
					UActorComponent* Component = Components[Random.RandHelper(Components.Num())];
					Begin(FString::Printf(TEXT("destroy component %s.%s"), *Actor->GetName(), *NameOf(Component)));
					Component->DestroyComponent();
					return;
				}
				Begin(FString::Printf(TEXT("destroy %s"), *Actor->GetName()));
				Actor->Destroy();
			}

			void SpawnOne()
			{
				static const TArray<UClass*> Classes = SpawnableClasses(Surface);
				if (Classes.Num() == 0)
				{
					Begin(TEXT("nothing to spawn"));
					return;
				}
				UClass* Class = Classes[Random.RandHelper(Classes.Num())];
				const FVector Location = Values.Location();
				const FRotator Rotation = Values.Rotator();
				Begin(FString::Printf(TEXT("spawn %s at (%g, %g, %g) facing (P=%g Y=%g R=%g)"), *Class->GetName(), Location.X, Location.Y, Location.Z,
					Rotation.Pitch, Rotation.Yaw, Rotation.Roll));
				World->Get()->SpawnActor<AActor>(Class, FTransform(Rotation, Location));
			}

			bool PlayFrames(int32 Count)
			{
				for (int32 Frame = 0; Frame < Count; ++Frame)
				{
					World->Tick();
					if (!CheckTransforms())
					{
						return false;
					}
				}
				return true;
			}

			bool CheckTransforms()
			{
				const FString Bad = FindNonFiniteMotion(World->Get());
				if (Bad.IsEmpty())
				{
					return true;
				}
				Result.Fault = TEXT("a NaN or an infinity reached ") + Bad;
				Result.Position = RunPosition::Describe();
				Result.Replay = RunPosition::ReplayCommand();
				return false;
			}

			/** What the world looks like now, independent of object names and addresses. */
			uint64 Fingerprint() const
			{
				uint64 Hash = Mix(FnvOffset, World->GetFramesTicked());
				Hash = Mix(Hash, static_cast<uint64>(static_cast<int64>(World->ReadState())));
				World->Get()->ForEachActor([&Hash](AActor* Actor) {
					Hash = Mix(Hash, Actor->GetClass()->GetName());
					const FVector L = Actor->GetActorLocation();
					for (double Coordinate : {L.X, L.Y, L.Z})
					{
						Hash = Mix(Hash, static_cast<uint64>(static_cast<int64>(std::llround(Coordinate * DigestResolution))));
					}
				});
				return Hash;
			}

			void Trace(const FString& Line) const
			{
				if (Options.Trace)
				{
					*Options.Trace << TCHAR_TO_UTF8(*Line) << std::endl;
				}
			}

			FSurface& Surface;
			const FFuzzOptions& Options;
			const int64 Index;
			FFuzzResult& Result;
			std::unordered_set<const void*>& Reached;
			FRandomStream Random;
			FObjectPool Pool;
			FValueSource Values;
			FFuzzWorld* World = nullptr;
			TArray<UObject*> WorldObjects;
			TArray<FMemberCard> Decks[static_cast<int32>(EStepKind::Num)];
			uint64 Digest = FnvOffset;
		};

		void ListMissedMembers(const FSurface& Surface, const std::unordered_set<const void*>& Reached, FFuzzResult& Result)
		{
			for (const UClass* Class : Surface.GetGameClasses())
			{
				auto Note = [&](const void* Member, const FString& Name) {
					if (Reached.count(Member))
					{
						++Result.MembersReached;
					}
					else
					{
						Result.MembersMissed.Add(Class->GetName() + TEXT(".") + Name);
					}
				};
				for (const UFunction* Function : Class->GetOwnFunctions())
				{
					if (Function->HasAnyFunctionFlags(FUNC_BlueprintEvent | FUNC_Native)) { Note(Function, Function->GetName()); }
				}
				for (const FProperty* Property : Class->GetOwnProperties())
				{
					if (Property->HasAnyPropertyFlags(CPF_Edit) && !Property->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly))
					{
						Note(Property, Property->GetName());
					}
				}
			}
		}
	}

	const TCHAR* GetStepKindName(EStepKind Kind)
	{
		switch (Kind)
		{
		case EStepKind::Call: return TEXT("calls");
		case EStepKind::Event: return TEXT("events");
		case EStepKind::Write: return TEXT("writes");
		case EStepKind::Input: return TEXT("inputs");
		case EStepKind::Destroy: return TEXT("destroys");
		case EStepKind::Spawn: return TEXT("spawns");
		case EStepKind::Wait: return TEXT("waits");
		default: return TEXT("?");
		}
	}

	int32 GetEpisodeSeed(uint32 RunSeed, int64 Episode)
	{
		// splitmix64: neighbouring episodes get unrelated streams.
		uint64 Z = (static_cast<uint64>(RunSeed) << 32) + static_cast<uint64>(Episode) + 0x9E3779B97F4A7C15ull;
		Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
		Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
		return static_cast<int32>(static_cast<uint32>(Z ^ (Z >> 31)));
	}

	FFuzzResult RunFuzz(const FFuzzOptions& Options)
	{
		const auto Start = std::chrono::steady_clock::now();
		FGlobalObjects::Get();
		FSurface Surface;
		FFuzzResult Result;
		std::unordered_set<const void*> Reached;
		RunPosition::SetRun(Options.Seed);
		const int64 CallsPerEpisode = FMath::Max(1, Options.CallsPerEpisode);
		if (Options.Episode >= 0)
		{
			FEpisode(Surface, Options, Options.Episode, Result, Reached).Play(static_cast<int32>(CallsPerEpisode));
			Result.Episodes = 1;
		}
		else
		{
			for (int64 Episode = 0; Result.Calls < Options.Calls; ++Episode)
			{
				const int32 Calls = static_cast<int32>(FMath::Min(CallsPerEpisode, Options.Calls - Result.Calls));
				++Result.Episodes;
				if (!FEpisode(Surface, Options, Episode, Result, Reached).Play(Calls))
				{
					break;
				}
			}
		}
		ListMissedMembers(Surface, Reached, Result);
		Result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		return Result;
	}

	FString FormatSummary(const FFuzzOptions& Options, const FFuzzResult& Result)
	{
		FString Steps;
		for (int32 Kind = 0; Kind < static_cast<int32>(EStepKind::Num); ++Kind)
		{
			Steps += FString::Printf(TEXT("%s%lld %s"), Kind == 0 ? TEXT("") : TEXT(", "), static_cast<long long>(Result.Steps[Kind]),
				GetStepKindName(static_cast<EStepKind>(Kind)));
		}
		FString Worlds;
		for (int32 Kind = 0; Kind < static_cast<int32>(EWorldKind::Num); ++Kind)
		{
			Worlds += FString::Printf(TEXT("%s%lld %s"), Kind == 0 ? TEXT("") : TEXT(", "), static_cast<long long>(Result.Worlds[Kind]),
				GetWorldKindName(static_cast<EWorldKind>(Kind)));
		}
		return FString::Printf(TEXT("seed %u: %lld calls in %lld episodes (worlds: %s; steps: %s), %llu frames, %d fault%s, %d members reached, %d missed, %.1f s wall"),
			Options.Seed, static_cast<long long>(Result.Calls), static_cast<long long>(Result.Episodes), *Worlds, *Steps,
			static_cast<unsigned long long>(Result.Frames), Result.HasFault() ? 1 : 0, Result.HasFault() ? "" : "s", Result.MembersReached,
			Result.MembersMissed.Num(), Result.WallSeconds);
	}
}
