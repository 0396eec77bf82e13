#include "BallContent.h"

#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceConstant.h"
#include "NiagaraSystem.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "UObject/UObjectGlobals.h"

#include <memory>

namespace TolvaneContent
{
	namespace
	{
		constexpr int32 CalculState = 2;
		constexpr int32 IsPlayingState = 1;
		constexpr float NormalTimeDilation = 1.0f;
		constexpr float PlayerViewBlend = 0.5f;
		constexpr float SweepEffectLength = 0.5f;

		struct FBallShape
		{
			const TCHAR* ClassName;
			const TCHAR* NativeParent;
			const TCHAR* MeshName;
			float Radius;
			FSurface Surface;
		};

		// Steel boules on gravel roll a little and barely bounce; granite stones slide on ice; skee-balls roll freely;
		// the light wooden jack digs into the gravel and stops within a stride or two of where it lands.
		const FBallShape BallShapes[] = {
			// Surfaces: friction, restitution, rolling resistance, density.
			{TEXT("BP_Ball"), TEXT("Ball"), TEXT("SM_Boule"), BallTuning::BallRadius, {0.6f, 0.15f, 0.04f, 7.8f}},
			{TEXT("BP_CurlingStone"), TEXT("Ball"), TEXT("SM_Stone"), BallTuning::StoneRadius, {0.02f, 0.1f, 0.0f, 2.7f}},
			{TEXT("BP_SkeeBall"), TEXT("Ball"), TEXT("SM_SkeeBall"), BallTuning::SkeeBallRadius, {0.3f, 0.3f, 0.01f, 1.2f}},
			{TEXT("BP_Cochonet"), TEXT("Cochonet"), TEXT("SM_Cochonet"), BallTuning::JackRadius, {0.6f, 0.15f, 1.0f, 0.8f}},
		};

		UStaticMesh* MakeSphereMesh(const TCHAR* Name, float Radius)
		{
			UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName(Name));
			Mesh->SetSphereCollision(Radius);
			Mesh->BoundsExtent = FVector(Radius);
			RegisterContentAsset(TEXT("/Game/Meshes/"), Name, Mesh);
			return Mesh;
		}

		// A thrown body: simulated, reporting its hits to the game, overlapping the terrain's out-of-bounds box.
		void AddThrownBody(UClass* Class, const FBallShape& Shape)
		{
			UStaticMesh* Mesh = MakeSphereMesh(Shape.MeshName, Shape.Radius);
			UPhysicalMaterial* Surface = MakePhysicalMaterial(Shape.Surface);
			BindComponent(Class, UStaticMeshComponent::StaticClass(), TEXT("BallMesh"), [Mesh, Surface](UActorComponent* Component) {
				UStaticMeshComponent* Body = Cast<UStaticMeshComponent>(Component);
				Body->SetStaticMesh(Mesh);
				Body->SetCollisionProfileName(FName(TEXT("PhysicsActor")));
				Body->SetPhysMaterialOverride(Surface);
				Body->SetNotifyRigidBodyCollision(true);
				Body->SetGenerateOverlapEvents(true);
				Body->SetSimulatePhysics(true);
			});
		}

		UClass* MakeCarreauEffectClass()
		{
			// A burst that is gone the frame after it appears.
			UClass* Class = MakeDesignerClass(TEXT("BP_CarreauVFX"), AActor::StaticClass());
			BindComponent(Class, USceneComponent::StaticClass(), TEXT("Root"));
			BindEvent<float>(Class, TEXT("ReceiveTick"), [](UObject* Self, float) { Cast<AActor>(Self)->Destroy(); });
			return Class;
		}

		UMaterialInstanceConstant* MakeTransparentMaterial()
		{
			UMaterialInstanceConstant* Material = NewObject<UMaterialInstanceConstant>(nullptr, UMaterialInstanceConstant::StaticClass(), FName(TEXT("MI_Transparent")));
			RegisterContentAsset(TEXT("/Game/Graph/Material/"), TEXT("MI_Transparent"), Material);
			return Material;
		}

		/** Seconds each actor has spent in a condition, for designer logic that waits before it acts. */
		class FDwellClock
		{
		public:
			/** Adds DeltaSeconds while bHolds and returns the time spent; forgets the actor when it does not hold. */
			float Advance(const AActor* Actor, bool bHolds, float DeltaSeconds)
			{
				Entries.RemoveAll([](const FEntry& Entry) { return !Entry.Actor.IsValid(); });
				const int32 Index = Entries.IndexOfByPredicate([Actor](const FEntry& Entry) { return Entry.Actor.Get() == Actor; });
				if (!bHolds)
				{
					if (Index != INDEX_NONE) { Entries.RemoveAt(Index); }
					return 0.0f;
				}
				FEntry& Entry = Index != INDEX_NONE ? Entries[Index] : Entries.Emplace_GetRef(FEntry{Actor, 0.0f});
				Entry.Seconds += DeltaSeconds;
				return Entry.Seconds;
			}

			void Forget(const AActor* Actor) { Advance(Actor, false, 0.0f); }

		private:
			struct FEntry
			{
				TWeakObjectPtr<const AActor> Actor;
				float Seconds;
			};
			TArray<FEntry> Entries;
		};

		UActorComponent* CameraDirectorIn(UWorld* World)
		{
			AActor* Terrain = UGameplayStatics::GetActorOfClass(World, NativeClass(TEXT("PetanqueTerrain")));
			return Terrain ? Terrain->GetComponentByClass(NativeClass(TEXT("TerrainCameraSystemComponent"))) : nullptr;
		}

		float SwitchDelayIn(UWorld* World)
		{
			UActorComponent* Director = CameraDirectorIn(World);
			return Director ? ReadValue<float>(Director, TEXT("CarreauCamSwitchDelay")) : 0.0f;
		}

		void EvaluateNow(UWorld* World)
		{
			// The skin lobby's previews are throwers too, under a game mode that plays no match.
			AGameModeBase* GameMode = UGameplayStatics::GetGameMode(World);
			if (GameMode && GameMode->IsA(NativeClass(TEXT("CommonGameMode"))) && ReadValue<int32>(GameMode, TEXT("state")) == IsPlayingState)
			{
				BindValue(GameMode, TEXT("state"), CalculState);
			}
		}

		/**
		 * Designer logic that waits until Holds has been true of an actor of Class for the camera director's switch
		 * delay, then brings normal time back and lets Recover move the match on.
		 */
		void RecoverAfterSwitchDelay(UClass* Class, bool (*Holds)(AActor*), void (*Recover)(AActor*))
		{
			const auto Clock = std::make_shared<FDwellClock>();
			BindEvent<float>(Class, TEXT("ReceiveTick"), [Clock, Holds, Recover](UObject* Self, float DeltaSeconds) {
				AActor* Actor = Cast<AActor>(Self);
				const bool bHolds = Holds(Actor);
				UWorld* World = Actor->GetWorld();
				const float Waited = Clock->Advance(Actor, bHolds, DeltaSeconds);
				if (!bHolds || Waited < SwitchDelayIn(World))
				{
					return;
				}
				Clock->Forget(Actor);
				UGameplayStatics::SetGlobalTimeDilation(World, NormalTimeDilation);
				Recover(Actor);
			});
		}

		// A carreau ball that comes to rest short of its target keeps its carreau flag, and the camera director keeps
		// waiting on the target: after the switch delay the ball gives the carreau up and reports its rest again.
		void AddShortCarreauRecovery(UClass* BallClass)
		{
			RecoverAfterSwitchDelay(
				BallClass, [](AActor* Ball) { return ReadValue<bool>(Ball, TEXT("carreau")) && ReadValue<bool>(Ball, TEXT("isStoped")); },
				[](AActor* Ball) {
					BindValue(Ball, TEXT("carreau"), false);
					if (UActorComponent* Director = CameraDirectorIn(Ball->GetWorld()))
					{
						BindCall(Director, TEXT("SetCameraPlayerView"), PlayerViewBlend);
					}
					BindValue(Ball, TEXT("isStoped"), false);
				});
		}

		void BuildBallClass(const FBallShape& Shape, UClass* CarreauEffect, UMaterialInstanceConstant* Transparent, UNiagaraSystem* SweepEffect)
		{
			UClass* Class = MakeDesignerClass(Shape.ClassName, NativeClass(Shape.NativeParent));
			AddThrownBody(Class, Shape);
			RecordIndexEvent(Class, TEXT("PlaySFX"));
			RecordIndexEvent(Class, TEXT("PlayVoice"));
			if (FString(Shape.NativeParent) != TEXT("Ball"))
			{
				return;
			}
			RecordIndexEvent(Class, TEXT("PlayAnimScore"));
			RecordPlainEvent(Class, TEXT("StopAnimScore"));
			BindDefault(Class, TEXT("matTransparent"), static_cast<UMaterialInstance*>(Transparent));
			BindDefault(Class, TEXT("carreauVFX"), CarreauEffect);
			BindDefault(Class, TEXT("sweepFX"), SweepEffect);
			BindDefault(Class, TEXT("cdStopSlowMotionMax"), BallTuning::SlowMotionLength);
			AddShortCarreauRecovery(Class);
		}
	}

	void BuildBallContent()
	{
		UClass* CarreauEffect = MakeCarreauEffectClass();
		UMaterialInstanceConstant* Transparent = MakeTransparentMaterial();
		UNiagaraSystem* SweepEffect = MakeEffect(TEXT("FX_Sweep"), SweepEffectLength);
		for (const FBallShape& Shape : BallShapes)
		{
			BuildBallClass(Shape, CarreauEffect, Transparent, SweepEffect);
		}
	}

	void AddSlowMotionEnd(UClass* LevelScriptClass)
	{
		LetTick(LevelScriptClass);
		BindEvent<float>(LevelScriptClass, TEXT("ReceiveTick"), [](UObject* Self, float) {
			UWorld* World = Cast<AActor>(Self)->GetWorld();
			if (UGameplayStatics::GetGlobalTimeDilation(World) == NormalTimeDilation)
			{
				return;
			}
			// The player's next throw is awaited: whatever flight was slowed down is over. A pawn that is no
			// thrower throws nothing, as a failed cast to the thrower leaves it.
			const APawn* Player = UGameplayStatics::GetPlayerPawn(World, 0);
			if (Player && Player->IsA(NativeClass(TEXT("PetanqueCharacter"))) && ReadValue<bool>(Player, TEXT("canShoot"))
				&& !ReadValue<bool>(Player, TEXT("isShooting")))
			{
				UGameplayStatics::SetGlobalTimeDilation(World, NormalTimeDilation);
			}
		});
	}

	void AddChokbarRecovery(UClass* ThrowerClass)
	{
		RecoverAfterSwitchDelay(
			ThrowerClass, [](AActor* Thrower) { return ReadValue<bool>(Thrower, TEXT("chokbar")); },
			[](AActor* Thrower) {
				BindCall(Thrower, TEXT("SetChokbar"), false);
				EvaluateNow(Thrower->GetWorld());
			});
	}
}
