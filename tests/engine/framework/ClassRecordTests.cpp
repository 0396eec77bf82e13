/*
 * Checks the reflection data of a set of engine classes and the source of a world's gravity. The
 * class test walks one table in which a row gives a class with its expected base, config name and
 * flags, and a single loop runs the same expectations on it, so covering another class takes a new
 * row and no new code. The gravity test builds two worlds in turn, one altered through its
 * settings after creation and one given its gravity at creation.
 */
#include "engine/framework/FrameworkTestWorld.h"
#include "StandIn/Framework.h"

#include "Blueprint/UserWidget.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraActor.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/CapsuleComponent.h"
#include "Components/ChildActorComponent.h"
#include "Components/Image.h"
#include "Components/SphereComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "EnhancedInputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Sound/SoundBase.h"

#include <gtest/gtest.h>

TEST(FrameworkClasses, EngineClassesCarryTheirBasesConfigAndFlags)
{
	// Has lists flags that must all be set, HasNot flags of which none may be set. CLASS_None in
	// either column asks for nothing there: an empty mask has no bit that could match, so
	// HasAnyClassFlags returns false and the check passes. CLASS_Abstract under HasNot states that
	// the class can be instantiated.
	struct FCase { UClass* Class; UClass* Super; const char* Config; EClassFlags Has; EClassFlags HasNot; };
	// Super is the direct base, not just some ancestor: UBoxComponent has to name UShapeComponent,
	// although UPrimitiveComponent is above it too. Config names compare as FName, which ignores
	// case, so the spelling "game" in the AWorldSettings row would match "Game" as well.
	const FCase Cases[] = {
		{AActor::StaticClass(), UObject::StaticClass(), "Engine", CLASS_Config, CLASS_Abstract},
		{UActorComponent::StaticClass(), UObject::StaticClass(), "Engine", CLASS_Config | CLASS_Abstract | CLASS_DefaultToInstanced, CLASS_None},
		{USceneComponent::StaticClass(), UActorComponent::StaticClass(), "Engine", CLASS_DefaultToInstanced, CLASS_Abstract},
		{UPrimitiveComponent::StaticClass(), USceneComponent::StaticClass(), "Engine", CLASS_Abstract, CLASS_None},
		{UMeshComponent::StaticClass(), UPrimitiveComponent::StaticClass(), "Engine", CLASS_Abstract, CLASS_None},
		{UStaticMeshComponent::StaticClass(), UMeshComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UShapeComponent::StaticClass(), UPrimitiveComponent::StaticClass(), "Engine", CLASS_Abstract, CLASS_None},
		{UBoxComponent::StaticClass(), UShapeComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{USphereComponent::StaticClass(), UShapeComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UCapsuleComponent::StaticClass(), UShapeComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{USplineComponent::StaticClass(), UPrimitiveComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UTextRenderComponent::StaticClass(), UPrimitiveComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UChildActorComponent::StaticClass(), USceneComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UCameraComponent::StaticClass(), USceneComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UAudioComponent::StaticClass(), USceneComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UInputComponent::StaticClass(), UActorComponent::StaticClass(), "Input", CLASS_Config | CLASS_Transient, CLASS_Abstract},
		{UEnhancedInputComponent::StaticClass(), UInputComponent::StaticClass(), "Input", CLASS_Transient, CLASS_Abstract},
		{APawn::StaticClass(), AActor::StaticClass(), "Game", CLASS_Config, CLASS_Abstract},
		{ACharacter::StaticClass(), APawn::StaticClass(), "Game", CLASS_Config, CLASS_Abstract},
		{AController::StaticClass(), AActor::StaticClass(), "Engine", CLASS_Abstract | CLASS_NotPlaceable, CLASS_None},
		{APlayerController::StaticClass(), AController::StaticClass(), "Game", CLASS_Config | CLASS_NotPlaceable, CLASS_Abstract},
		{AGameModeBase::StaticClass(), AInfo::StaticClass(), "Game", CLASS_Config | CLASS_NotPlaceable | CLASS_Transient, CLASS_Abstract},
		{AWorldSettings::StaticClass(), AInfo::StaticClass(), "game", CLASS_Config | CLASS_NotPlaceable, CLASS_Abstract},
		{APlayerCameraManager::StaticClass(), AActor::StaticClass(), "Engine", CLASS_NotPlaceable | CLASS_Transient, CLASS_Abstract},
		{ACameraActor::StaticClass(), AActor::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{ACineCameraActor::StaticClass(), ACameraActor::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UGameInstance::StaticClass(), UObject::StaticClass(), "Game", CLASS_Transient, CLASS_Abstract | CLASS_Config},
		{UStaticMesh::StaticClass(), UObject::StaticClass(), "Engine", CLASS_Config, CLASS_Abstract},
		{UMaterial::StaticClass(), UMaterialInterface::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UMaterialInstance::StaticClass(), UMaterialInterface::StaticClass(), "Engine", CLASS_Abstract, CLASS_None},
		{UTexture2D::StaticClass(), UTexture::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UInputAction::StaticClass(), UDataAsset::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UInputMappingContext::StaticClass(), UDataAsset::StaticClass(), "Input", CLASS_Config, CLASS_Abstract},
		{UUserWidget::StaticClass(), UWidget::StaticClass(), "Engine", CLASS_Abstract | CLASS_DefaultToInstanced, CLASS_None},
		{UWidget::StaticClass(), UVisual::StaticClass(), "Engine", CLASS_DefaultToInstanced, CLASS_None},
		{UCanvasPanel::StaticClass(), UPanelWidget::StaticClass(), "Engine", CLASS_DefaultToInstanced, CLASS_Abstract},
		{UCanvasPanelSlot::StaticClass(), UPanelSlot::StaticClass(), "Engine", CLASS_DefaultToInstanced, CLASS_Abstract},
		{UImage::StaticClass(), UWidget::StaticClass(), "Engine", CLASS_DefaultToInstanced, CLASS_Abstract},
		{UNiagaraSystem::StaticClass(), UFXSystemAsset::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{UNiagaraComponent::StaticClass(), UFXSystemComponent::StaticClass(), "Engine", CLASS_None, CLASS_Abstract},
		{USoundBase::StaticClass(), UObject::StaticClass(), "Engine", CLASS_Config | CLASS_Abstract, CLASS_None},
	};
	for (const FCase& Case : Cases)
	{
		// One loop body serves all rows, so the class name in the trace is what tells which row
		// failed.
		SCOPED_TRACE(*Case.Class->GetName());
		EXPECT_EQ(Case.Class->GetSuperClass(), Case.Super);
		EXPECT_EQ(Case.Class->GetConfigName(), FName(Case.Config));
		// CLASS_Native is added here rather than in the rows, so a row whose Has is CLASS_None
		// still requires a native class.
		EXPECT_TRUE(Case.Class->HasAllClassFlags(Case.Has | CLASS_Native));
		EXPECT_FALSE(Case.Class->HasAnyClassFlags(Case.HasNot));
		EXPECT_EQ(Case.Class->GetOuter()->GetName(), "/Script/Engine");
	}
}

TEST(FrameworkClasses, WorldGravityComesFromSetupOrWorldSettings)
{
	{
		// The inner scope ends this world before the second one is created, so the settings
		// changed here belong to a world that is gone by then.
		FrameworkTest::FTestWorld W;
		EXPECT_FLOAT_EQ(W->GetGravityZ(), -980.0f);
		// The flag makes GlobalGravityZ count, so both are set. No tick runs between the change
		// and the next read, so GetGravityZ must answer from the current settings and not from a
		// value stored at creation: -980 before, -300 after.
		W->GetWorldSettings()->bGlobalGravitySet = true;
		W->GetWorldSettings()->GlobalGravityZ = -300.0f;
		EXPECT_FLOAT_EQ(W->GetGravityZ(), -300.0f);
		EXPECT_NE(W->GetPhysicsScene(), nullptr);
	}
	// Here the world settings are left alone and the value comes in through the setup, which has
	// to be filled before it is handed to the world's constructor.
	UE::StandIn::FWorldSetup Setup;
	Setup.bOverrideGravity = true;
	Setup.GravityZ = -500.0f;
	FrameworkTest::FTestWorld W(Setup);
	EXPECT_FLOAT_EQ(W->GetGravityZ(), -500.0f);
}
