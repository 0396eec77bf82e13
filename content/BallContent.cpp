#include "BallContent.h"
#include "StandIn/Objects.h"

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
			float Friction;
			float Restitution;
			float Density;
			float RollingResistance;
		};

		// Steel boules on gravel roll a little and barely bounce; granite stones slide on ice; skee-balls roll freely;
		// the light wooden jack digs into the gravel and stops within a stride or two of where it lands.
		const FBallShape BallShapes[] = {
			{TEXT("BP_Ball"), TEXT("Ball"), TEXT("SM_Boule"), BallTuning::BallRadius, 0.6f, 0.15f, 7.8f, 0.04f},
			{TEXT("BP_CurlingStone"), TEXT("Ball"), TEXT("SM_Stone"), BallTuning::StoneRadius, 0.02f, 0.1f, 2.7f, 0.0f},
			{TEXT("BP_SkeeBall"), TEXT("Ball"), TEXT("SM_SkeeBall"), BallTuning::SkeeBallRadius, 0.3f, 0.3f, 1.2f, 0.01f},
			{TEXT("BP_Cochonet"), TEXT("Cochonet"), TEXT("SM_Cochonet"), BallTuning::JackRadius, 0.6f, 0.15f, 0.8f, 1.0f},
		};

		FString AssetPath(const TCHAR* Folder, const TCHAR* Name)
		{
			return FString(Folder) + Name + TEXT(".") + Name;
		}

		UStaticMesh* MakeSphereMesh(const TCHAR* Name, float Radius)
		{
			UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName(Name));
			Mesh->SetSphereCollision(Radius);
			Mesh->BoundsExtent = FVector(Radius);
			UE::StandIn::RegisterAsset(*AssetPath(TEXT("/Game/Meshes/"), Name), Mesh);
			return Mesh;
		}

		UPhysicalMaterial* MakeSurface(const FBallShape& Shape)
		{
			UPhysicalMaterial* Surface = NewObject<UPhysicalMaterial>();
			Surface->Friction = Shape.Friction;
			Surface->Restitution = Shape.Restitution;
			Surface->Density = Shape.Density;
			Surface->RollingResistance = Shape.RollingResistance;
			return Surface;
		}

		// A thrown body: simulated, reporting its hits to the game, overlapping the terrain's out-of-bounds box.
		void AddThrownBody(UClass* Class, const FBallShape& Shape)
		{
			UStaticMesh* Mesh = MakeSphereMesh(Shape.MeshName, Shape.Radius);
			UPhysicalMaterial* Surface = MakeSurface(Shape);
			RequireBinding(UE::Designer::AddComponent(Class, UStaticMeshComponent::StaticClass(), FName(TEXT("BallMesh")), NAME_None,
				[Mesh, Surface](UActorComponent* Component) {
					UStaticMeshComponent* Body = Cast<UStaticMeshComponent>(Component);
					Body->SetStaticMesh(Mesh);
					Body->SetCollisionProfileName(FName(TEXT("PhysicsActor")));
					Body->SetPhysMaterialOverride(Surface);
					Body->SetNotifyRigidBodyCollision(true);
					Body->SetGenerateOverlapEvents(true);
					Body->SetSimulatePhysics(true);
				}),
				Shape.ClassName);
		}

		UClass* MakeCarreauEffectClass()
		{
			// A burst that is gone the frame after it appears.
			UClass* Class = UE::Designer::CreateClass(TEXT("BP_CarreauVFX"), AActor::StaticClass());
			RequireBinding(UE::Designer::AddComponent(Class, USceneComponent::StaticClass(), FName(TEXT("Root"))), TEXT("BP_CarreauVFX"));
			RequireBinding(UE::Designer::ImplementEvent<float>(Class, TEXT("ReceiveTick"), [](UObject* Self, float) { Cast<AActor>(Self)->Destroy(); }),
				TEXT("BP_CarreauVFX ReceiveTick"));
			return Class;
		}

		UNiagaraSystem* MakeEffect(const TCHAR* Name, float Length)
		{
			UNiagaraSystem* System = NewObject<UNiagaraSystem>(nullptr, UNiagaraSystem::StaticClass(), FName(Name));
			System->Duration = Length;
			UE::StandIn::RegisterAsset(*AssetPath(TEXT("/Game/FX/"), Name), System);
			return System;
		}

		UMaterialInstanceConstant* MakeTransparentMaterial()
		{
			UMaterialInstanceConstant* Material = NewObject<UMaterialInstanceConstant>(nullptr, UMaterialInstanceConstant::StaticClass(), FName(TEXT("MI_Transparent")));
			UE::StandIn::RegisterAsset(*AssetPath(TEXT("/Game/Graph/Material/"), TEXT("MI_Transparent")), Material);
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

		// A carreau ball that comes to rest short of its target keeps its carreau flag, and the camera director keeps
		// waiting on the target: after the switch delay the ball gives the carreau up and reports its rest again.
		void AddShortCarreauRecovery(UClass* BallClass)
		{
			RequireBinding(UE::Designer::ImplementEvent<float>(BallClass, TEXT("ReceiveTick"), [](UObject* Self, float DeltaSeconds) {
				static FDwellClock Clock;
				AActor* Ball = Cast<AActor>(Self);
				const bool bShort = ReadValue<bool>(Ball, TEXT("carreau")) && ReadValue<bool>(Ball, TEXT("isStoped"));
				UWorld* World = Ball->GetWorld();
				const float Waited = Clock.Advance(Ball, bShort, DeltaSeconds);
				if (!bShort || Waited < SwitchDelayIn(World))
				{
					return;
				}
				Clock.Forget(Ball);
				UGameplayStatics::SetGlobalTimeDilation(World, NormalTimeDilation);
				BindValue(Ball, TEXT("carreau"), false);
				if (UActorComponent* Director = CameraDirectorIn(World))
				{
					RequireBinding(UE::Designer::Call(Director, TEXT("SetCameraPlayerView"), PlayerViewBlend), TEXT("SetCameraPlayerView"));
				}
				BindValue(Ball, TEXT("isStoped"), false);
			}),
				TEXT("ReceiveTick"));
		}

		void BuildBallClass(const FBallShape& Shape, UClass* CarreauEffect, UMaterialInstanceConstant* Transparent, UNiagaraSystem* SweepEffect)
		{
			UClass* Class = UE::Designer::CreateClass(Shape.ClassName, NativeClass(Shape.NativeParent));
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

	void RegisterBallContent()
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
		UE::Designer::AddInitializer(LevelScriptClass, [](UObject* Object) { Cast<AActor>(Object)->PrimaryActorTick.bCanEverTick = true; });
		RequireBinding(UE::Designer::ImplementEvent<float>(LevelScriptClass, TEXT("ReceiveTick"), [](UObject* Self, float) {
			UWorld* World = Cast<AActor>(Self)->GetWorld();
			if (UGameplayStatics::GetGlobalTimeDilation(World) == NormalTimeDilation)
			{
				return;
			}
			// The player's next throw is awaited: whatever flight was slowed down is over.
			const APawn* Player = UGameplayStatics::GetPlayerPawn(World, 0);
			bool bCanShoot = false;
			bool bAiming = false;
			if (Player && UE::Designer::GetValue(Player, TEXT("canShoot"), bCanShoot) && UE::Designer::GetValue(Player, TEXT("isShooting"), bAiming) && bCanShoot && !bAiming)
			{
				UGameplayStatics::SetGlobalTimeDilation(World, NormalTimeDilation);
			}
		}),
			TEXT("ReceiveTick"));
	}

	void AddChokbarRecovery(UClass* ThrowerClass)
	{
		RequireBinding(UE::Designer::ImplementEvent<float>(ThrowerClass, TEXT("ReceiveTick"), [](UObject* Self, float DeltaSeconds) {
			static FDwellClock Clock;
			AActor* Thrower = Cast<AActor>(Self);
			const bool bChokbar = ReadValue<bool>(Thrower, TEXT("chokbar"));
			UWorld* World = Thrower->GetWorld();
			const float Waited = Clock.Advance(Thrower, bChokbar, DeltaSeconds);
			if (!bChokbar || Waited < SwitchDelayIn(World))
			{
				return;
			}
			Clock.Forget(Thrower);
			UGameplayStatics::SetGlobalTimeDilation(World, NormalTimeDilation);
			RequireBinding(UE::Designer::Call(Thrower, TEXT("SetChokbar"), false), TEXT("SetChokbar"));
			EvaluateNow(World);
		}),
			TEXT("ReceiveTick"));
	}
}
