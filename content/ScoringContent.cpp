#include "ScoringContent.h"

#include "ContentSupport.h"
#include "DesignerContent.h"
#include "Recorder.h"
#include "TerrainContent.h"

#include "Components/BoxComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

namespace TolvaneContent
{
	namespace
	{
		const FName ReportedTag(TEXT("SkeeballReported"));
		const FName ThrownTag(TEXT("SkeeballThrown"));
		const TCHAR* const OpeningName = TEXT("Opening");

		/** A hole's opening: a ball rolling on the deck is in it, one flying over the deck is not. */
		constexpr double HoleDepth = 2.0;
		constexpr double HoleHeight = SkeeballLane::DeckHeight + 0.5 * HoleDepth;
		constexpr double BackStopDepth = 50.0;

		FVector BackStopCenter()
		{
			return FVector(SkeeballLane::DeckEnd - 0.5 * BackStopDepth, 0.0, 0.5 * (SkeeballLane::DeckHeight + SkeeballLane::BackWallHeight));
		}

		FVector BackStopExtent()
		{
			return FVector(0.5 * BackStopDepth, SkeeballLane::HalfWidth, 0.5 * (SkeeballLane::BackWallHeight - SkeeballLane::DeckHeight));
		}

		FVector GutterCenter()
		{
			return FVector(0.5 * (SkeeballLane::ReturnLine - SkeeballLane::HalfLength), 0.0, 0.5 * SkeeballLane::WallHeight);
		}

		FVector GutterExtent()
		{
			return FVector(0.5 * (SkeeballLane::HalfLength + SkeeballLane::ReturnLine), SkeeballLane::HalfWidth, 0.5 * SkeeballLane::WallHeight);
		}

		// Rows across the deck from the lip back, worth more the farther they lie; behind the last row only the
		// small centre hole and the smaller corner holes score, and a ball landing beside them runs on into the back
		// stop. A ball that lands between rows rolls on into the next one.
		const TArray<FSkeeballTarget>& BuildLayout()
		{
			const double Row = SkeeballLane::HalfWidth;
			static const TArray<FSkeeballTarget> Layout = {
				{TEXT("BP_SkeeballHole10"), 10, FVector(497.0, 0.0, HoleHeight), FVector(35.0, Row, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole20"), 20, FVector(575.0, 0.0, HoleHeight), FVector(25.0, Row, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole30"), 30, FVector(640.0, 0.0, HoleHeight), FVector(22.0, Row, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole40"), 40, FVector(700.0, 0.0, HoleHeight), FVector(20.0, Row, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole50"), 50, FVector(755.0, 0.0, HoleHeight), FVector(15.0, 35.0, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole100"), 100, FVector(755.0, -115.0, HoleHeight), FVector(10.0, 10.0, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballHole100"), 100, FVector(755.0, 115.0, HoleHeight), FVector(10.0, 10.0, 0.5 * HoleDepth)},
				{TEXT("BP_SkeeballBackStop"), 0, BackStopCenter(), BackStopExtent()},
				{TEXT("BP_SkeeballGutter"), 0, GutterCenter(), GutterExtent()},
			};
			return Layout;
		}

		UClass* BallClass()
		{
			return NativeClass(TEXT("Ball"));
		}

		/** The game mode that takes the lane's reports; null in a world of another discipline, where the lane's parts do nothing. */
		AGameModeBase* FindReportingGameMode(const AActor* LanePart)
		{
			AGameModeBase* GameMode = UGameplayStatics::GetGameMode(LanePart);
			return GameMode && GameMode->IsA(NativeClass(TEXT("GM_Skeeball"))) ? GameMode : nullptr;
		}

		/**
		 * Reports Ball's points to the game mode unless it was reported before; true when this call reported it. The
		 * recorder keeps each report under the name of the call, on the part of the lane that made it.
		 */
		bool ReportBall(AActor* Reporter, AActor* Ball, int32 Points)
		{
			if (!IsValid(Ball) || Ball->ActorHasTag(ReportedTag))
			{
				return false;
			}
			Ball->Tags.Add(ReportedTag);
			FRecorder::Get().Record(Reporter, TEXT("AddScore"), Points);
			BindCall(FindReportingGameMode(Reporter), TEXT("AddScore"), Points);
			return true;
		}

		// An opening swallows every ball found in it at its tick, after reporting the ones not reported yet.
		void BuildTargetClass(const FSkeeballTarget& Target)
		{
			const TCHAR* Name = Target.ClassName;
			const int32 Points = Target.Points;
			UClass* Class = MakeDesignerClass(Name, AActor::StaticClass());
			BindComponent(Class, UBoxComponent::StaticClass(), OpeningName, [Extent = Target.Extent](UActorComponent* Component) {
				UBoxComponent* Opening = Cast<UBoxComponent>(Component);
				Opening->SetBoxExtent(Extent);
				Opening->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
				Opening->SetGenerateOverlapEvents(true);
			});
			LetTick(Class);
			BindEvent<float>(Class, TEXT("ReceiveTick"), [Points](UObject* Self, float) {
				AActor* Target = Cast<AActor>(Self);
				UBoxComponent* Opening = Target->FindComponentByClass<UBoxComponent>();
				if (!Opening || !FindReportingGameMode(Target))
				{
					// With its opening destroyed the hole catches nothing; the ball return still hands balls back.
					return;
				}
				TArray<AActor*> Balls;
				Opening->GetOverlappingActors(Balls, BallClass());
				for (AActor* Ball : Balls)
				{
					ReportBall(Target, Ball, Points);
					Ball->Destroy();
				}
			});
		}

		// A thrown ball that stops short of every opening is handed back for 0; one that leaves the lane is reported 0
		// at once and left to fall, so that the turn passes whatever became of the ball. A ball counts as thrown once
		// it was seen in flight, since it forgets that when it comes to rest.
		void BuildBallReturn()
		{
			UClass* Class = MakeDesignerClass(SkeeballTargets::BallReturnClass, AActor::StaticClass());
			LetTick(Class);
			BindEvent<float>(Class, TEXT("ReceiveTick"), [](UObject* Self, float) {
				AActor* Return = Cast<AActor>(Self);
				if (!FindReportingGameMode(Return))
				{
					return;
				}
				TArray<AActor*> Balls;
				UGameplayStatics::GetAllActorsOfClass(Return, BallClass(), Balls);
				for (AActor* Ball : Balls)
				{
					if (ReadValue<bool>(Ball, TEXT("isLaunched")) && !Ball->ActorHasTag(ThrownTag))
					{
						Ball->Tags.Add(ThrownTag);
					}
					if (ReadValue<bool>(Ball, TEXT("Out")))
					{
						ReportBall(Return, Ball, 0);
					}
					else if (Ball->ActorHasTag(ThrownTag) && ReadValue<bool>(Ball, TEXT("isStoped")))
					{
						ReportBall(Return, Ball, 0);
						Ball->Destroy();
					}
				}
			});
		}

		void PlaceTarget(UWorld* World, const TCHAR* ClassName, const FVector& Center)
		{
			World->SpawnActor<AActor>(RequireDesignerClass(ClassName), FTransform(FRotator::ZeroRotator, Center));
		}
	}

	void BuildScoringContent()
	{
		TArray<FString> Made;
		for (const FSkeeballTarget& Target : SkeeballTargets::GetLayout())
		{
			if (!Made.Contains(Target.ClassName))
			{
				BuildTargetClass(Target);
				Made.Add(Target.ClassName);
			}
		}
		BuildBallReturn();
	}

	FVector CurlingSheet::GetMarkerLocation(int32 Index)
	{
		return FVector(FrontMarker + BandLength * Index, 0.0, TerrainLayout::SurfaceHeight);
	}

	void PlaceCurlingMarkers(UWorld* World)
	{
		AGameModeBase* GameMode = World ? UGameplayStatics::GetGameMode(World) : nullptr;
		if (!GameMode || !GameMode->IsA(NativeClass(TEXT("GM_Curling"))))
		{
			return;
		}
		for (int32 Index = 0; Index < CurlingSheet::NumMarkers; ++Index)
		{
			BindValue(GameMode, CurlingSheet::MarkerNames[Index], CurlingSheet::GetMarkerLocation(Index));
		}
	}

	const TArray<FSkeeballTarget>& SkeeballTargets::GetLayout()
	{
		return BuildLayout();
	}

	void PlaceSkeeballTargets(UWorld* World)
	{
		for (const FSkeeballTarget& Target : SkeeballTargets::GetLayout())
		{
			PlaceTarget(World, Target.ClassName, Target.Center);
		}
		PlaceTarget(World, SkeeballTargets::BallReturnClass, FVector::ZeroVector);
	}
}
