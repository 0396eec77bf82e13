#include "Camera/PlayerCameraManager.h"
#include "Camera/CameraComponent.h"
#include "Camera/CameraActor.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/Pawn.h"

float FViewTargetTransitionParams::GetBlendAlpha(const float& TimePct) const
{
	const float T = FMath::Clamp(TimePct, 0.0f, 1.0f);
	switch (BlendFunction.GetValue())
	{
	case VTBlend_Linear: return T;
	case VTBlend_Cubic: return T * T * (3.0f - 2.0f * T);
	case VTBlend_EaseIn: return FMath::Pow(T, BlendExp);
	case VTBlend_EaseOut: return BlendExp > 0.0f ? FMath::Pow(T, 1.0f / BlendExp) : 1.0f;
	case VTBlend_EaseInOut:
		return T < 0.5f ? 0.5f * FMath::Pow(2.0f * T, BlendExp) : 1.0f - 0.5f * FMath::Pow(2.0f * (1.0f - T), BlendExp);
	case VTBlend_PreBlended: return 1.0f;
	default: return 1.0f;
	}
}

void FMinimalViewInfo::BlendViewInfo(FMinimalViewInfo& OtherInfo, float OtherWeight)
{
	Location = Location + (OtherInfo.Location - Location) * OtherWeight;
	const FRotator Delta = (OtherInfo.Rotation - Rotation).GetNormalized();
	Rotation = Rotation + Delta * OtherWeight;
	FOV = FOV + (OtherInfo.FOV - FOV) * OtherWeight;
	AspectRatio = AspectRatio + (OtherInfo.AspectRatio - AspectRatio) * OtherWeight;
}

APlayerCameraManager::APlayerCameraManager()
{
	DefaultFOV = 90.0f;
	bHidden = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("TransformComponent0")));
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetOwner(PC);
	CameraCachePOV.FOV = DefaultFOV;
	SetViewTarget(PC);
}

AActor* APlayerCameraManager::GetViewTarget() const
{
	return IsValid(ViewTarget.Target) ? ViewTarget.Target : nullptr;
}

float APlayerCameraManager::GetBlendProgress() const
{
	if (!PendingViewTarget.Target || BlendParams.BlendTime <= 0.0f) { return 1.0f; }
	return FMath::Clamp((BlendParams.BlendTime - BlendTimeToGo) / BlendParams.BlendTime, 0.0f, 1.0f);
}

void APlayerCameraManager::AssignViewTarget(AActor* NewTarget, FTViewTarget& VT, FViewTargetTransitionParams TransitionParams)
{
	if (!NewTarget || NewTarget == VT.Target) { return; }
	AActor* Old = VT.Target;
	VT.Target = NewTarget;
	VT.POV.FOV = DefaultFOV;
	if (IsValid(Old) && Old != PendingViewTarget.Target && Old != ViewTarget.Target) { Old->EndViewTarget(PCOwner); }
	NewTarget->BecomeViewTarget(PCOwner);
}

void APlayerCameraManager::SetViewTarget(AActor* NewTarget, FViewTargetTransitionParams TransitionParams)
{
	if (!IsValid(NewTarget)) { NewTarget = PCOwner; }
	if (!NewTarget) { return; }

	if (TransitionParams.BlendTime <= 0.0f)
	{
		const bool bHadPending = PendingViewTarget.Target != nullptr;
		AActor* DroppedPending = PendingViewTarget.Target;
		PendingViewTarget.Target = nullptr;
		BlendTimeToGo = 0.0f;
		LastBlendAlpha = 1.0f;
		if (ViewTarget.Target != NewTarget)
		{
			AActor* Old = ViewTarget.Target;
			ViewTarget.Target = NewTarget;
			ViewTarget.POV.FOV = DefaultFOV;
			if (IsValid(Old)) { Old->EndViewTarget(PCOwner); }
			NewTarget->BecomeViewTarget(PCOwner);
		}
		if (bHadPending && IsValid(DroppedPending) && DroppedPending != NewTarget) { DroppedPending->EndViewTarget(PCOwner); }
		return;
	}

	if (NewTarget == ViewTarget.Target && !PendingViewTarget.Target) { return; }
	if (NewTarget == PendingViewTarget.Target) { return; }
	// A blend started during a blend leaves from the view shown now, held still.
	if (PendingViewTarget.Target)
	{
		ViewTarget.POV = CameraCachePOV;
		TransitionParams.bLockOutgoing = true;
		if (IsValid(PendingViewTarget.Target)) { PendingViewTarget.Target->EndViewTarget(PCOwner); }
		PendingViewTarget.Target = nullptr;
	}
	BlendParams = TransitionParams;
	BlendTimeToGo = TransitionParams.BlendTime;
	AssignViewTarget(NewTarget, PendingViewTarget, TransitionParams);
}

void APlayerCameraManager::UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime)
{
	if (!IsValid(OutVT.Target)) { return; }
	OutVT.POV.FOV = DefaultFOV;
	OutVT.Target->CalcCamera(DeltaTime, OutVT.POV);
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	if (!IsValid(ViewTarget.Target)) { ViewTarget.Target = PCOwner; }
	if (PendingViewTarget.Target && !IsValid(PendingViewTarget.Target))
	{
		PendingViewTarget.Target = nullptr;
		BlendTimeToGo = 0.0f;
	}

	FMinimalViewInfo NewPOV;
	if (PendingViewTarget.Target)
	{
		BlendTimeToGo -= DeltaTime;
		if (!BlendParams.bLockOutgoing) { UpdateViewTarget(ViewTarget, DeltaTime); }
		UpdateViewTarget(PendingViewTarget, DeltaTime);
		if (BlendTimeToGo > 0.0f)
		{
			const float TimePct = (BlendParams.BlendTime - BlendTimeToGo) / BlendParams.BlendTime;
			LastBlendAlpha = BlendParams.GetBlendAlpha(TimePct);
			NewPOV = ViewTarget.POV;
			NewPOV.BlendViewInfo(PendingViewTarget.POV, LastBlendAlpha);
		}
		else
		{
			AActor* Old = ViewTarget.Target;
			ViewTarget = PendingViewTarget;
			PendingViewTarget.Target = nullptr;
			BlendTimeToGo = 0.0f;
			LastBlendAlpha = 1.0f;
			NewPOV = ViewTarget.POV;
			if (IsValid(Old) && Old != ViewTarget.Target) { Old->EndViewTarget(PCOwner); }
			if (OnBlendComplete) { OnBlendComplete(); }
		}
	}
	else
	{
		UpdateViewTarget(ViewTarget, DeltaTime);
		NewPOV = ViewTarget.POV;
		LastBlendAlpha = 1.0f;
	}
	CameraCachePOV = NewPOV;
}

UCameraComponent::UCameraComponent()
{
	FieldOfView = 90.0f;
	AspectRatio = 1.777778f;
	bAutoActivate = true;
	ProjectionMode = ECameraProjectionMode::Perspective;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	DesiredView.Location = GetComponentLocation();
	DesiredView.Rotation = GetComponentRotation();
	if (bUsePawnControlRotation)
	{
		if (APawn* OwningPawn = Cast<APawn>(GetOwner()); OwningPawn && OwningPawn->GetController())
		{
			DesiredView.Rotation = OwningPawn->GetViewRotation();
		}
	}
	DesiredView.FOV = FieldOfView;
	DesiredView.AspectRatio = AspectRatio;
	DesiredView.ProjectionMode = ProjectionMode;
}

ACameraActor::ACameraActor() : ACameraActor(UCameraComponent::StaticClass())
{
}

ACameraActor::ACameraActor(UClass* CameraComponentClass)
{
	CameraComponent = static_cast<UCameraComponent*>(
		CreateDefaultSubobject(FName(TEXT("CameraComponent")), UCameraComponent::StaticClass(), CameraComponentClass, true, false));
	RootComponent = CameraComponent;
}
