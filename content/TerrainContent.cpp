#include "TerrainContent.h"

#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Camera/CameraActor.h"
#include "CineCameraActor.h"
#include "Components/BoxComponent.h"
#include "Components/ChildActorComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "NiagaraSystem.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "UObject/UObjectGlobals.h"
#include "match/Disciplines.h"

#include <span>

namespace TolvaneContent
{
	namespace
	{
		constexpr double GroundHalfThickness = 10.0;
		constexpr float BlackholeLength = 2.5f;
		constexpr float TrackingInterpSpeed = 8.0f;

		/** A solid block of a terrain besides its ground, terrain-local. */
		struct FLanePiece
		{
			const TCHAR* Name;
			FVector Center;
			FVector Extent;
			FRotator Rotation;
		};

		constexpr double WallHalfThickness = 5.0;
		// The hall's floor lies a little below the lane, so that a ball or a preview that leaves the lane lands on it.
		constexpr double FloorHalfSize = 3000.0;
		constexpr double FloorDrop = 10.0;
		constexpr double SkeeballBoxMargin = 30.0;
		constexpr double PieceHalfThickness = 10.0;

		// The ramp's top face runs from the run-up at the ramp's start to the lip.
		const double RampRise = SkeeballLane::LipHeight - TerrainLayout::SurfaceHeight;
		const double RampRun = SkeeballLane::Lip - SkeeballLane::RampStart;
		const double RampPitch = FMath::RadiansToDegrees(FMath::Atan2(RampRise, RampRun));
		const double RampHalfLength = 0.5 * FMath::Sqrt(RampRise * RampRise + RampRun * RampRun);
		const FVector RampTopMiddle(0.5 * (SkeeballLane::RampStart + SkeeballLane::Lip), 0.0, 0.5 * (TerrainLayout::SurfaceHeight + SkeeballLane::LipHeight));
		const FVector RampUp = FRotator(RampPitch, 0.0, 0.0).RotateVector(FVector(0.0, 0.0, 1.0));

		const FLanePiece SkeeballPieces[] = {
			{TEXT("WallLeft"), FVector(0.0, -(SkeeballLane::HalfWidth + WallHalfThickness), 0.5 * SkeeballLane::WallHeight),
				FVector(SkeeballLane::HalfLength, WallHalfThickness, 0.5 * SkeeballLane::WallHeight), FRotator::ZeroRotator},
			{TEXT("WallRight"), FVector(0.0, SkeeballLane::HalfWidth + WallHalfThickness, 0.5 * SkeeballLane::WallHeight),
				FVector(SkeeballLane::HalfLength, WallHalfThickness, 0.5 * SkeeballLane::WallHeight), FRotator::ZeroRotator},
			{TEXT("Ramp"), RampTopMiddle - RampUp * PieceHalfThickness, FVector(RampHalfLength, SkeeballLane::HalfWidth, PieceHalfThickness),
				FRotator(RampPitch, 0.0, 0.0)},
			{TEXT("Deck"), FVector(0.5 * (SkeeballLane::Lip + SkeeballLane::DeckEnd), 0.0, 0.5 * SkeeballLane::DeckHeight),
				FVector(0.5 * (SkeeballLane::DeckEnd - SkeeballLane::Lip), SkeeballLane::HalfWidth, 0.5 * SkeeballLane::DeckHeight), FRotator::ZeroRotator},
			{TEXT("BackWall"), FVector(SkeeballLane::DeckEnd + WallHalfThickness, 0.0, 0.5 * SkeeballLane::BackWallHeight),
				FVector(WallHalfThickness, SkeeballLane::HalfWidth + 2.0 * WallHalfThickness, 0.5 * SkeeballLane::BackWallHeight), FRotator::ZeroRotator},
			{TEXT("Floor"), FVector(0.0, 0.0, TerrainLayout::SurfaceHeight - FloorDrop - WallHalfThickness),
				FVector(FloorHalfSize, FloorHalfSize, WallHalfThickness), FRotator::ZeroRotator},
		};

		/**
		 * A playing area, described along the play: x away from the throwing spot, y across, relative to where the
		 * terrain actor stands. The actor itself is turned by Yaw; petanque and curling turn theirs so that the
		 * terrain's right axis runs down the play, which is the axis their minimaps draw lengthwise.
		 */
		struct FTerrainShape
		{
			int32 Discipline;
			const TCHAR* ClassName;
			const TCHAR* MeshName;
			FVector Location;
			double Yaw;
			/** Ground box centre and half size; its top is the surface. */
			FVector GroundCenter;
			FVector GroundExtent;
			/** The out-of-bounds box, which lies along the play. */
			FVector BoxCenter;
			FVector BoxExtent;
			FSurface Surface;
			/** Solid blocks besides the ground. */
			std::span<const FLanePiece> Pieces;
		};

		constexpr double AlongTheTerrainsRight = -90.0;

		// The throwing spot of every level stands at (-700, 0): at the near end of the petanque ground (the minimap's
		// 1500 by 740), at the hack of the curling sheet, at the foot of the skee-ball lane.
		const FTerrainShape TerrainShapes[] = {
			{Tolvane::Discipline::Petanque, TEXT("BP_PetanqueTerrain"), TEXT("SM_PetanqueGround"), FVector(-50.0, 0.0, 0.0), AlongTheTerrainsRight,
				FVector(0.0, 0.0, -GroundHalfThickness), FVector(900.0, 480.0, GroundHalfThickness),
				FVector(0.0, 0.0, 500.0), FVector(750.0, 370.0, 600.0), {0.8f, 0.1f, 0.06f}, {}},
			{Tolvane::Discipline::Curling, TEXT("BP_CurlingTerrain"), TEXT("SM_CurlingSheet"), FVector(1250.0, 0.0, 0.0), AlongTheTerrainsRight,
				FVector(-50.0, 0.0, -GroundHalfThickness), FVector(2000.0, 300.0, GroundHalfThickness),
				FVector(-125.0, 0.0, 400.0), FVector(1975.0, 250.0, 500.0), {0.01f, 0.05f, 0.0f}, {}},
			// The box reaches past the walls, so a ball is only out once it has left the lane altogether.
			{Tolvane::Discipline::Skeeball, TEXT("BP_SkeeballTerrain"), TEXT("SM_SkeeballLane"), FVector::ZeroVector, 0.0,
				FVector(0.0, 0.0, -GroundHalfThickness), FVector(SkeeballLane::HalfLength, SkeeballLane::HalfWidth, GroundHalfThickness),
				FVector(0.0, 0.0, 400.0), FVector(850.0, SkeeballLane::HalfWidth + SkeeballBoxMargin, 500.0), {0.3f, 0.2f, 0.01f}, SkeeballPieces},
		};

		/** From the play's axes to the terrain actor's own. */
		FQuat TerrainTurn(const FTerrainShape& Shape)
		{
			return FRotator(0.0, Shape.Yaw, 0.0).Quaternion();
		}

		FVector ToTerrain(const FTerrainShape& Shape, const FVector& AlongThePlay)
		{
			return TerrainTurn(Shape).UnrotateVector(AlongThePlay);
		}

		FRotator ToTerrain(const FTerrainShape& Shape, const FRotator& AlongThePlay)
		{
			return (TerrainTurn(Shape).Inverse() * AlongThePlay.Quaternion()).Rotator();
		}

		FVector AbsoluteExtent(const FVector& Extent)
		{
			return FVector(FMath::Abs(Extent.X), FMath::Abs(Extent.Y), FMath::Abs(Extent.Z));
		}


		enum class ECameraKind : uint8
		{
			Plain,
			Tracking,
		};

		struct FCameraSlot
		{
			/** The director's member the slot fills. */
			const TCHAR* Member;
			ECameraKind Kind;
			/** World placement, the same in every level. */
			FVector Location;
			FRotator Rotation;
		};

		const FCameraSlot CameraSlots[] = {
			{TEXT("AimCamera"), ECameraKind::Plain, FVector(-900.0, 0.0, 180.0), FRotator(-8.0, 0.0, 0.0)},
			{TEXT("PlayerCamera"), ECameraKind::Plain, FVector(-1000.0, -150.0, 250.0), FRotator(-10.0, 0.0, 0.0)},
			{TEXT("TopDownCamera"), ECameraKind::Plain, FVector(400.0, 0.0, 2800.0), FRotator(-90.0, 0.0, 0.0)},
			{TEXT("FollowBallCamera"), ECameraKind::Tracking, FVector(-900.0, 0.0, 300.0), FRotator::ZeroRotator},
			{TEXT("FollowBallCarreauCamera"), ECameraKind::Tracking, FVector(-900.0, 0.0, 300.0), FRotator::ZeroRotator},
			{TEXT("CarreauCamera"), ECameraKind::Tracking, FVector(0.0, -200.0, 60.0), FRotator::ZeroRotator},
			{TEXT("CloseUpCamera"), ECameraKind::Tracking, FVector(0.0, 0.0, 10.0), FRotator::ZeroRotator},
			{TEXT("CameraWin"), ECameraKind::Plain, FVector(-700.0, 300.0, 250.0), FRotator(-10.0, 180.0, 0.0)},
			{TEXT("ShowingCam"), ECameraKind::Plain, FVector(0.0, 0.0, 500.0), FRotator(-90.0, 0.0, 0.0)},
			{TEXT("TargetCamera"), ECameraKind::Plain, FVector(1200.0, 0.0, 600.0), FRotator(-20.0, 180.0, 0.0)},
		};

		const FVector FollowBallCarreauOffset(-150.0, 0.0, 60.0);
		const FVector CarreauOffset(0.0, -200.0, 60.0);

		UStaticMesh* MakeGroundMesh(const FTerrainShape& Shape)
		{
			return MakeBoxMesh(Shape.MeshName, AbsoluteExtent(ToTerrain(Shape, Shape.GroundExtent)), ToTerrain(Shape, Shape.GroundCenter));
		}

		UClass* MakeCameraClasses(UClass*& OutTracking)
		{
			UClass* Plain = MakeDesignerClass(TEXT("BP_Camera"), ACameraActor::StaticClass());
			OutTracking = MakeDesignerClass(TEXT("BP_CameraFollow"), NativeClass(TEXT("CameraFollow")));
			// The director only says what to look at; turning toward it is the camera's own setting.
			UE::Designer::AddInitializer(OutTracking, [](UObject* Object) {
				FCameraLookatTrackingSettings& Tracking = Cast<ACineCameraActor>(Object)->LookatTrackingSettings;
				Tracking.bEnableLookAtTracking = true;
				Tracking.LookAtTrackingInterpSpeed = TrackingInterpSpeed;
			});
			return Plain;
		}

		/** The camera director of the terrain Actor; stops the program when the terrain has none. */
		UActorComponent* DirectorOf(AActor* Actor)
		{
			UActorComponent* Director = Actor ? Actor->GetComponentByClass(NativeClass(TEXT("TerrainCameraSystemComponent"))) : nullptr;
			RequireBinding(Director != nullptr, Actor, TEXT("TerrainCameraSystemComponent"));
			return Director;
		}

		void AddCameraSlot(UClass* Terrain, const FTerrainShape& Shape, const FCameraSlot& Slot, UClass* CameraClass)
		{
			const FString SlotName = FString(Slot.Member) + TEXT("Slot");
			const FVector Location = ToTerrain(Shape, Slot.Location - Shape.Location);
			const FRotator Rotation = ToTerrain(Shape, Slot.Rotation);
			BindComponent(
				Terrain, UChildActorComponent::StaticClass(), *SlotName,
				[Slot, CameraClass, Location, Rotation](UActorComponent* Component) {
					UChildActorComponent* Child = Cast<UChildActorComponent>(Component);
					Child->SetChildActorClass(CameraClass);
					Child->SetRelativeLocation(Location);
					Child->SetRelativeRotation(Rotation);
					BindValue(DirectorOf(Cast<AActor>(Child->GetOuter())), Slot.Member, Child);
				},
				FName(TEXT("CameraSlot")));
		}

		void AddGround(UClass* Terrain, const FTerrainShape& Shape)
		{
			UStaticMesh* Mesh = MakeGroundMesh(Shape);
			UPhysicalMaterial* Surface = MakePhysicalMaterial(Shape.Surface);
			// The ground carries the actor, so the out-of-bounds box and the cameras stand where the terrain stands.
			UE::Designer::AddInitializer(Terrain, [Mesh, Surface](UObject* Object) {
				AActor* Actor = Cast<AActor>(Object);
				UStaticMeshComponent* Ground = ReadValue<UStaticMeshComponent*>(Object, TEXT("Mesh"));
				RequireBinding(Ground != nullptr, Object, TEXT("Mesh"));
				Ground->SetStaticMesh(Mesh);
				Ground->SetCollisionProfileName(FName(TEXT("BlockAll")));
				Ground->SetPhysMaterialOverride(Surface);
				if (!Actor->GetRootComponent())
				{
					Actor->SetRootComponent(Ground);
				}
			});
		}

		// Solid like the ground and of the same surface; the balls' out-of-bounds box is the terrain's only box.
		void AddLanePiece(UClass* Terrain, const FTerrainShape& Shape, const FLanePiece& Piece)
		{
			const FString MeshName = FString(Shape.MeshName) + TEXT("_") + Piece.Name;
			UStaticMesh* Mesh = MakeBoxMesh(*MeshName, Piece.Extent);
			UPhysicalMaterial* Surface = MakePhysicalMaterial(Shape.Surface);
			const FVector Location = ToTerrain(Shape, Piece.Center);
			const FRotator Rotation = ToTerrain(Shape, Piece.Rotation);
			BindComponent(Terrain, UStaticMeshComponent::StaticClass(), Piece.Name, [Mesh, Surface, Location, Rotation](UActorComponent* Component) {
				UStaticMeshComponent* Block = Cast<UStaticMeshComponent>(Component);
				Block->SetStaticMesh(Mesh);
				Block->SetRelativeLocation(Location);
				Block->SetRelativeRotation(Rotation);
				Block->SetCollisionProfileName(FName(TEXT("BlockAll")));
				Block->SetPhysMaterialOverride(Surface);
			});
		}

		void AddOutOfBoundsBox(UClass* Terrain, const FTerrainShape& Shape)
		{
			const FVector Location = ToTerrain(Shape, Shape.BoxCenter);
			const FRotator Rotation = ToTerrain(Shape, FRotator::ZeroRotator);
			BindComponent(Terrain, UBoxComponent::StaticClass(), TEXT("OutOfBounds"), [Shape, Location, Rotation](UActorComponent* Component) {
				UBoxComponent* Box = Cast<UBoxComponent>(Component);
				Box->SetBoxExtent(Shape.BoxExtent);
				Box->SetRelativeLocation(Location);
				Box->SetRelativeRotation(Rotation);
				Box->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
				Box->SetGenerateOverlapEvents(true);
			});
		}

		void AddDirectorTuning(UClass* Terrain)
		{
			UE::Designer::AddInitializer(Terrain, [](UObject* Object) {
				UActorComponent* Director = DirectorOf(Cast<AActor>(Object));
				BindValue(Director, TEXT("FollowBallCarreauOffset"), FollowBallCarreauOffset);
				BindValue(Director, TEXT("CarreauOffset"), CarreauOffset);
			});
		}

		void BuildTerrain(const FTerrainShape& Shape, UClass* PlainCamera, UClass* TrackingCamera, UNiagaraSystem* Blackhole)
		{
			UClass* Terrain = MakeDesignerClass(Shape.ClassName, NativeClass(TEXT("PetanqueTerrain")));
			AddGround(Terrain, Shape);
			AddOutOfBoundsBox(Terrain, Shape);
			for (const FLanePiece& Piece : Shape.Pieces)
			{
				AddLanePiece(Terrain, Shape, Piece);
			}
			AddDirectorTuning(Terrain);
			for (const FCameraSlot& Slot : CameraSlots)
			{
				AddCameraSlot(Terrain, Shape, Slot, Slot.Kind == ECameraKind::Tracking ? TrackingCamera : PlainCamera);
			}
			BindDefault(Terrain, TEXT("FX_Blackhole"), Blackhole);
			RecordIndexEvent(Terrain, TEXT("PlaySFX"));
			RecordIndexEvent(Terrain, TEXT("PlayVoice"));
		}
	}

	void BuildTerrainContent()
	{
		UClass* TrackingCamera = nullptr;
		UClass* PlainCamera = MakeCameraClasses(TrackingCamera);
		UNiagaraSystem* Blackhole = MakeEffect(TEXT("FX_Blackhole"), BlackholeLength);
		for (const FTerrainShape& Shape : TerrainShapes)
		{
			BuildTerrain(Shape, PlainCamera, TrackingCamera, Blackhole);
		}
	}

	namespace
	{
		// A number that names no discipline gets the petanque terrain, as the game's own lookups fall back to petanque.
		const FTerrainShape& ShapeOf(int32 Discipline)
		{
			for (const FTerrainShape& Shape : TerrainShapes)
			{
				if (Shape.Discipline == Discipline)
				{
					return Shape;
				}
			}
			return TerrainShapes[0];
		}
	}

	const TCHAR* TerrainClassName(int32 Discipline)
	{
		return ShapeOf(Discipline).ClassName;
	}

	FTransform TerrainTransform(int32 Discipline)
	{
		const FTerrainShape& Shape = ShapeOf(Discipline);
		return FTransform(FRotator(0.0, Shape.Yaw, 0.0), Shape.Location);
	}
}
