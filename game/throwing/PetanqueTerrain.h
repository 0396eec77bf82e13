// The playing area: terrain mesh, camera director and the out-of-bounds box.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PetanqueTerrain.generated.h"

class ABall;
class ACochonet;
class ACommonGameMode;
class UBoxComponent;
class UCustomGameInstance;
class UNiagaraSystem;
class UPrimitiveComponent;
class USceneComponent;
class UStaticMeshComponent;
class UTerrainCameraSystemComponent;

UCLASS()
class TOLVANE_API APetanqueTerrain : public AActor
{
	GENERATED_BODY()

public:
	APetanqueTerrain();

	UPROPERTY()
	ACommonGameMode* gameMode;

	UPROPERTY()
	UCustomGameInstance* customGI;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UTerrainCameraSystemComponent* CameraSystemComp;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UBoxComponent* box;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UBoxComponent* terrainLimit;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* FX_Blackhole;

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* Mesh;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USceneComponent* CameraSlot;

public:
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;

	UFUNCTION()
	void OnEndOverlapp(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent, int32 OtherBodyIndex);

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

private:
	void SendOutOfBounds(ABall* Ball);
	void SendOutOfBounds(ACochonet* Jack);
};
