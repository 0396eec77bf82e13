#include "engine/framework/FrameworkTestWorld.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "GameFramework/InputSettings.h"
#include "Components/InputComponent.h"
#include "GameFramework/PlayerInput.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;

namespace
{
	ACameraActor* SpawnCamera(UWorld* World, FVector Location, float FieldOfView)
	{
		ACameraActor* Camera = World->SpawnActor<ACameraActor>(Location, FRotator::ZeroRotator);
		Camera->GetCameraComponent()->SetFieldOfView(FieldOfView);
		return Camera;
	}
}

TEST(FrameworkPossession, PossessingSetsUpInputAndViewAndUnpossessingUndoesIt)
{
	FTestWorld W;
	APlayerController* PC = W->GetFirstPlayerController();
	ASSERT_NE(PC, nullptr);
	EXPECT_EQ(PC->GetViewTarget(), PC);
	AFrameworkTestPawn* Pawn = W.Spawn<AFrameworkTestPawn>();
	EXPECT_FALSE(Pawn->IsPlayerControlled());

	PC->Possess(Pawn);
	EXPECT_EQ(PC->GetPawn(), Pawn);
	EXPECT_EQ(Pawn->GetController(), PC);
	EXPECT_TRUE(Pawn->IsPlayerControlled());
	EXPECT_EQ(Pawn->SetupCalls, 1);
	ASSERT_NE(Pawn->SetupWith, nullptr);
	EXPECT_EQ(Pawn->SetupWith, Pawn->InputComponent);
	EXPECT_EQ(Pawn->InputComponent->GetClass(), UInputSettings::GetDefaultInputComponentClass());
	EXPECT_TRUE(Pawn->InputComponent->IsRegistered());
	EXPECT_EQ(PC->GetViewTarget(), Pawn);
	EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Pawn, 0), Pawn);
	EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Pawn, 0), nullptr);

	PC->Possess(Pawn);
	EXPECT_EQ(Pawn->SetupCalls, 1);

	UInputComponent* OldInput = Pawn->InputComponent;
	PC->UnPossess();
	EXPECT_EQ(PC->GetPawn(), nullptr);
	EXPECT_EQ(Pawn->GetController(), nullptr);
	EXPECT_EQ(Pawn->InputComponent, nullptr);
	EXPECT_FALSE(IsValid(OldInput));
	EXPECT_EQ(PC->GetViewTarget(), PC);

	// A view on something else than the pawn is kept when the pawn is let go, and so is a blend that leaves from it.
	AActor* Camera = W.Spawn<AActor>();
	AActor* OtherCamera = W.Spawn<AActor>();
	PC->Possess(Pawn);
	PC->SetViewTarget(Camera);
	PC->SetViewTargetWithBlend(OtherCamera, 0.5f);
	PC->UnPossess();
	EXPECT_EQ(PC->GetViewTarget(), Camera);
	EXPECT_EQ(PC->PlayerCameraManager->GetPendingViewTarget(), OtherCamera);
	PC->Possess(Pawn);
	EXPECT_EQ(PC->GetViewTarget(), Pawn);
	PC->SetViewTarget(Camera);
	PC->UnPossess();
	EXPECT_EQ(PC->GetViewTarget(), Camera);
	PC->SetViewTarget(PC);

	PC->bAutoManageActiveCameraTarget = false;
	PC->Possess(Pawn);
	EXPECT_EQ(PC->GetViewTarget(), PC);
	EXPECT_EQ(Pawn->SetupCalls, 4);

	Pawn->Destroy();
	EXPECT_EQ(PC->GetPawn(), nullptr);
	PC->Possess(nullptr);
	W->Tick(0.01f);
}

TEST(FrameworkPossession, InputClassesComeFromTheInputSettings)
{
	UClass* PreviousComponentClass = UInputSettings::GetDefaultInputComponentClass();
	UClass* PreviousPlayerInputClass = UInputSettings::GetDefaultPlayerInputClass();
	UInputSettings::SetDefaultInputComponentClass(UFrameworkTestInputComponent::StaticClass());
	{
		FTestWorld W;
		AFrameworkTestPawn* Pawn = W.Spawn<AFrameworkTestPawn>();
		W->GetFirstPlayerController()->Possess(Pawn);
		ASSERT_NE(Pawn->InputComponent, nullptr);
		EXPECT_EQ(Pawn->InputComponent->GetClass(), UFrameworkTestInputComponent::StaticClass());
		EXPECT_EQ(W->GetFirstPlayerController()->InputComponent->GetClass(), UFrameworkTestInputComponent::StaticClass());
		// Player input keeps coming from its own setting (which the input plug-in may have changed at start).
		EXPECT_EQ(W->GetFirstPlayerController()->PlayerInput->GetClass(), UInputSettings::GetDefaultPlayerInputClass());
	}
	UInputSettings::SetDefaultInputComponentClass(nullptr);
	UInputSettings::SetDefaultPlayerInputClass(nullptr);
	EXPECT_EQ(UInputSettings::GetDefaultInputComponentClass(), UInputComponent::StaticClass());
	EXPECT_EQ(UInputSettings::GetDefaultPlayerInputClass(), UPlayerInput::StaticClass());
	UInputSettings::SetDefaultInputComponentClass(PreviousComponentClass);
	UInputSettings::SetDefaultPlayerInputClass(PreviousPlayerInputClass);
}

TEST(FrameworkCamera, BlendAdvancesWithDilatedFrameTimeThenSettles)
{
	FTestWorld W;
	APlayerController* PC = W->GetFirstPlayerController();
	APlayerCameraManager* Camera = PC->PlayerCameraManager;
	ASSERT_NE(Camera, nullptr);
	ACameraActor* From = SpawnCamera(W.World, FVector(0.0, 0.0, 0.0), 60.0f);
	ACameraActor* To = SpawnCamera(W.World, FVector(400.0, 0.0, 0.0), 100.0f);
	PC->SetViewTarget(From);
	W->Tick(0.1f);
	EXPECT_EQ(Camera->GetCameraLocation(), FVector::ZeroVector);
	EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 60.0f);

	PC->SetViewTargetWithBlend(To, 1.0f, VTBlend_Linear);
	EXPECT_EQ(Camera->GetViewTarget(), From);
	EXPECT_EQ(Camera->GetPendingViewTarget(), To);
	EXPECT_FLOAT_EQ(Camera->GetBlendProgress(), 0.0f);

	UGameplayStatics::SetGlobalTimeDilation(PC, 0.5f);
	const float Expected[] = {0.125f, 0.25f, 0.375f};
	for (float Alpha : Expected)
	{
		W->Tick(0.25f);
		EXPECT_NEAR(Camera->GetBlendProgress(), Alpha, 1e-5);
		EXPECT_NEAR(Camera->GetBlendAlpha(), Alpha, 1e-5);
		EXPECT_NEAR(Camera->GetCameraLocation().X, 400.0 * Alpha, 1e-3);
		EXPECT_NEAR(Camera->GetFOVAngle(), 60.0f + 40.0f * Alpha, 1e-3);
		EXPECT_EQ(PC->GetViewTarget(), From);
	}
	UGameplayStatics::SetGlobalTimeDilation(PC, 1.0f);
	W->Tick(0.25f);
	W->Tick(0.25f);
	EXPECT_NEAR(Camera->GetBlendProgress(), 0.875f, 1e-5);
	W->Tick(0.25f);
	EXPECT_EQ(PC->GetViewTarget(), To);
	EXPECT_EQ(Camera->GetPendingViewTarget(), nullptr);
	EXPECT_FALSE(Camera->IsBlending());
	EXPECT_EQ(Camera->GetCameraLocation(), FVector(400.0, 0.0, 0.0));
	EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 100.0f);
}

TEST(FrameworkCamera, CutDropsARunningBlendAndShapesFollowTheBlendFunction)
{
	FTestWorld W;
	APlayerController* PC = W->GetFirstPlayerController();
	APlayerCameraManager* Camera = PC->PlayerCameraManager;
	ACameraActor* A = SpawnCamera(W.World, FVector(0.0, 0.0, 0.0), 90.0f);
	ACameraActor* B = SpawnCamera(W.World, FVector(0.0, 100.0, 0.0), 90.0f);
	ACameraActor* C = SpawnCamera(W.World, FVector(0.0, 0.0, 100.0), 90.0f);
	PC->SetViewTarget(A);
	PC->SetViewTargetWithBlend(B, 1.0f, VTBlend_Cubic);
	W->Tick(0.25f);
	EXPECT_NEAR(Camera->GetBlendAlpha(), 0.15625f, 1e-5);

	PC->SetViewTargetWithBlend(C);
	EXPECT_EQ(Camera->GetViewTarget(), C);
	EXPECT_EQ(Camera->GetPendingViewTarget(), nullptr);
	W->Tick(0.1f);
	EXPECT_EQ(Camera->GetCameraLocation(), FVector(0.0, 0.0, 100.0));

	PC->SetViewTarget(nullptr);
	EXPECT_EQ(PC->GetViewTarget(), PC);

	struct FCase { EViewTargetBlendFunction Function; float Exp; float T; float Alpha; };
	const FCase Cases[] = {
		{VTBlend_Linear, 0.0f, 0.3f, 0.3f},
		{VTBlend_Cubic, 0.0f, 0.5f, 0.5f},
		{VTBlend_EaseIn, 2.0f, 0.5f, 0.25f},
		{VTBlend_EaseOut, 2.0f, 0.25f, 0.5f},
		{VTBlend_EaseInOut, 2.0f, 0.25f, 0.125f},
		{VTBlend_EaseInOut, 2.0f, 0.75f, 0.875f},
		{VTBlend_PreBlended, 0.0f, 0.1f, 1.0f},
	};
	for (const FCase& Case : Cases)
	{
		FViewTargetTransitionParams Params;
		Params.BlendFunction = Case.Function;
		Params.BlendExp = Case.Exp;
		EXPECT_NEAR(Params.GetBlendAlpha(Case.T), Case.Alpha, 1e-5) << static_cast<int>(Case.Function);
	}
	const FViewTargetTransitionParams Defaults;
	EXPECT_EQ(Defaults.BlendFunction, VTBlend_Cubic);
	EXPECT_FLOAT_EQ(Defaults.BlendExp, 2.0f);
}

TEST(FrameworkCamera, DestroyedViewTargetFallsBackToTheController)
{
	FTestWorld W;
	APlayerController* PC = W->GetFirstPlayerController();
	ACameraActor* A = SpawnCamera(W.World, FVector(50.0, 0.0, 0.0), 90.0f);
	ACameraActor* B = SpawnCamera(W.World, FVector(90.0, 0.0, 0.0), 90.0f);
	PC->SetViewTarget(A);
	PC->SetViewTargetWithBlend(B, 1.0f);
	B->Destroy();
	W->Tick(0.1f);
	EXPECT_EQ(PC->PlayerCameraManager->GetPendingViewTarget(), nullptr);
	EXPECT_EQ(PC->GetViewTarget(), A);
	// Freed before the camera looks again: the reflected view-target slot inside its struct is cleared by collection.
	A->Destroy();
	CollectGarbage();
	EXPECT_EQ(PC->GetViewTarget(), PC);
	W->Tick(0.1f);
	EXPECT_EQ(PC->GetViewTarget(), PC);
	EXPECT_EQ(PC->PlayerCameraManager->GetCameraLocation(), PC->GetActorLocation());
}
