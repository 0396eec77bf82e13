/*
 * Creates the global engine object, fills it with the basic shape assets, and offers world lookup
 * and a store of on-screen messages. StartEngine sets GEngine on its first call and returns the
 * same engine after that. ShutdownEngine marks the engine and its assets as garbage and then
 * collects.
 */
#include "Engine/Engine.h"
#include "StandIn/Framework.h"
#include "StandIn/Objects.h"
#include "Engine/GameEngine.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

UEngine* GEngine = nullptr;

void UEngine::Init()
{
	// The engine's basic shapes, as its own content provides them: one material slot each, with the shapes' material.
	const FString BasicShapes(TEXT("/Engine/BasicShapes/"));
	const TCHAR* const MaterialName = TEXT("BasicShapeMaterial");
	UMaterial* ShapeMaterial = NewObject<UMaterial>(CreatePackage(*(BasicShapes + MaterialName)), FName(MaterialName));
	UE::StandIn::RegisterAsset(*(BasicShapes + MaterialName + TEXT(".") + MaterialName), ShapeMaterial);
	// ShutdownEngine walks EngineAssets to release these objects, so an asset created here has to
	// be added to it as well.
	EngineAssets.Add(ShapeMaterial);
	const TCHAR* const Shapes[] = {TEXT("Cube"), TEXT("Sphere"), TEXT("Cylinder"), TEXT("Cone"), TEXT("Plane")};
	for (const TCHAR* Shape : Shapes)
	{
		const FString PackageName = BasicShapes + Shape;
		UStaticMesh* Mesh = NewObject<UStaticMesh>(CreatePackage(*PackageName), FName(Shape));
		Mesh->StaticMaterials.Add(ShapeMaterial);
		// Asset paths take the form package.object, so the cube is registered as
		// /Engine/BasicShapes/Cube.Cube.
		UE::StandIn::RegisterAsset(*(PackageName + TEXT(".") + Shape), Mesh);
		EngineAssets.Add(Mesh);
	}
}

void UEngine::PreExit()
{
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	UWorld* World = Object ? Object->GetWorld() : nullptr;
	if (!World && ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
	{
		UE_LOG(LogEngine, Warning, "No world was found for %s", Object ? *Object->GetPathName() : TEXT("a null object"));
	}
	checkf(World || ErrorMode != EGetWorldErrorMode::Assert, "No world was found for the context object");
	return World;
}

APlayerController* UEngine::GetFirstLocalPlayerController(const UWorld* InWorld) const
{
	return InWorld ? InWorld->GetFirstPlayerController() : nullptr;
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	constexpr int32 MaxKeptMessages = 256;
	// At 256 messages the oldest, at index 0, makes room for the new one.
	if (OnScreenMessages.Num() >= MaxKeptMessages) { OnScreenMessages.RemoveAt(0); }
	OnScreenMessages.Add(DebugMessage);
	UE_LOG(LogEngine, Log, "%s", *DebugMessage);
}

namespace UE::StandIn
{
	UEngine* StartEngine()
	{
		if (!GEngine)
		{
			ProcessNewlyLoadedUObjects();
			// GEngine is assigned before Init, so code that Init reaches can already use the
			// global.
			GEngine = NewObject<UGameEngine>(GetTransientPackage(), FName(TEXT("GameEngine")), RF_Transient);
			GEngine->Init();
		}
		return GEngine;
	}

	void ShutdownEngine()
	{
		if (!GEngine) { return; }
		GEngine->PreExit();
		for (UObject* Asset : GEngine->EngineAssets)
		{
			if (Asset) { Asset->MarkAsGarbage(); }
		}
		GEngine->MarkAsGarbage();
		// Cleared before the collection, so the global is not left pointing at an object that may
		// be freed.
		GEngine = nullptr;
		CollectGarbage();
	}
}
