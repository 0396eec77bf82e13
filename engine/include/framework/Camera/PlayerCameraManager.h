// APlayerCameraManager: what a player controller's camera shows, and the blends between view targets.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Camera/CameraTypes.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;

UENUM()
enum EViewTargetBlendFunction
{
	VTBlend_Linear = 0,
	VTBlend_Cubic = 1,
	VTBlend_EaseIn = 2,
	VTBlend_EaseOut = 3,
	VTBlend_EaseInOut = 4,
	VTBlend_PreBlended = 5,
	VTBlend_MAX = 6,
};

USTRUCT(BlueprintType)
struct ENGINE_API FViewTargetTransitionParams
{
	GENERATED_BODY()

	/** Seconds the blend takes; 0 switches at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendTime = 0.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<EViewTargetBlendFunction> BlendFunction = VTBlend_Cubic;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendExp = 2.0f;
	/** Freezes the outgoing view at its last value while the blend runs. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bLockOutgoing = false;

	/** The blend weight of the incoming view at fraction TimePct of the blend. */
	float GetBlendAlpha(const float& TimePct) const;
};

/** A view target and the view it gave last update. */
USTRUCT(BlueprintType)
struct ENGINE_API FTViewTarget
{
	GENERATED_BODY()

	UPROPERTY()
	AActor* Target = nullptr;
	UPROPERTY()
	FMinimalViewInfo POV;

	void SetNewTarget(AActor* NewTarget) { Target = NewTarget; }
	bool Equal(const FTViewTarget& Other) const { return Target == Other.Target; }
};

UCLASS(notplaceable, transient, BlueprintType, Blueprintable, Config = Engine)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	UPROPERTY()
	APlayerController* PCOwner;

	/** Field of view of views that do not set one. */
	UPROPERTY(EditAnywhere)
	float DefaultFOV;

	virtual void InitializeFor(APlayerController* PC);
	/** Advances a running blend by DeltaTime and recomputes the view; runs after the post-physics ticks. */
	virtual void UpdateCamera(float DeltaTime);
	/** A null target means the owning controller; BlendTime 0 cuts at once and drops a running blend. */
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());

	AActor* GetViewTarget() const;
	/** The target being blended to, or null. */
	AActor* GetPendingViewTarget() const { return PendingViewTarget.Target; }
	bool IsBlending() const { return PendingViewTarget.Target != nullptr; }
	/** Seconds the running blend has left. */
	float GetBlendTimeToGo() const { return BlendTimeToGo; }
	/** Fraction of the running blend's time that has passed, in [0,1]; 1 when no blend runs. */
	float GetBlendProgress() const;
	/** Weight of the pending view in the last computed view; 1 when no blend runs. */
	float GetBlendAlpha() const { return LastBlendAlpha; }
	const FViewTargetTransitionParams& GetBlendParams() const { return BlendParams; }

	/** The view of the last update. */
	const FMinimalViewInfo& GetCameraCacheView() const { return CameraCachePOV; }
	FVector GetCameraLocation() const { return CameraCachePOV.Location; }
	FRotator GetCameraRotation() const { return CameraCachePOV.Rotation; }
	float GetFOVAngle() const { return CameraCachePOV.FOV; }

	/** Fired when a blend completes and the pending target becomes the view target. */
	TFunction<void()> OnBlendComplete;

protected:
	virtual void UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime);
	void AssignViewTarget(AActor* NewTarget, FTViewTarget& VT, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());

	UPROPERTY()
	FTViewTarget ViewTarget;
	UPROPERTY()
	FTViewTarget PendingViewTarget;

	float BlendTimeToGo = 0.0f;
	FViewTargetTransitionParams BlendParams;
	float LastBlendAlpha = 1.0f;
	FMinimalViewInfo CameraCachePOV;
};
