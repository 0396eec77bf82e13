// Shape, sphere, box, capsule, mesh and static mesh components; the static mesh asset and its simple collision.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/MaterialInterface.h"

#include <algorithm>
#include <cmath>

namespace
{
// Magnitudes keep sizes positive for a mirrored component: a scale of (-2, 1, 1) sizes a shape
// just as (2, 1, 1) does.
FVector AbsScale(const FVector& Scale) { return FVector(std::abs(Scale.X), std::abs(Scale.Y), std::abs(Scale.Z)); }
// Used where a shape cannot stretch along one axis. A scale of (2, -1, 3) gives 1, so the result
// fits inside the stretched volume.
double MinAbsAxis(const FVector& Scale) { return std::min({std::abs(Scale.X), std::abs(Scale.Y), std::abs(Scale.Z)}); }
} // namespace

// ---- Shape components

UShapeComponent::UShapeComponent()
{
	ShapeColor = FColor(223, 149, 157, 255);
	static const FName OverlapAllDynamic(TEXT("OverlapAllDynamic"));
	SetCollisionProfileName(OverlapAllDynamic);
}

USphereComponent::USphereComponent() { SphereRadius = 32.0f; }

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
	// Stored before the refresh, so that a shape read during it already has the new radius. The
	// stored radius is unscaled; scale comes in only through the scaled getters.
	SphereRadius = InSphereRadius;
	RefreshBodyShape();
}

float USphereComponent::GetShapeScale() const { return static_cast<float>(MinAbsAxis(GetComponentScale())); }
float USphereComponent::GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }

FBox USphereComponent::GetLocalBounds() const { return FBox(FVector(-SphereRadius), FVector(SphereRadius)); }

// Inflation is added after scaling, so it is not scaled itself: radius 32 at scale 2, inflated by
// 1, gives 65 and not 66.
FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const { return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation); }

UBoxComponent::UBoxComponent() { BoxExtent = FVector(32.0); }

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
	BoxExtent = InBoxExtent;
	RefreshBodyShape();
}

// A box can stretch along each axis on its own: the default extent at scale (2, -1, 0.5) becomes
// (64, 32, 16).
FVector UBoxComponent::GetScaledBoxExtent() const { return BoxExtent * AbsScale(GetComponentScale()); }

FBox UBoxComponent::GetLocalBounds() const { return FBox(-BoxExtent, BoxExtent); }

// The extent is a half size, so an inflation of 1 makes the box 2 units longer on each axis.
FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const { return FCollisionShape::MakeBox(GetScaledBoxExtent() + FVector(Inflation)); }

UCapsuleComponent::UCapsuleComponent()
{
	CapsuleRadius = 22.0f;
	CapsuleHalfHeight = 44.0f;
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
	// The half height is measured to the tip of the cap, so it may not be less than the radius.
	// The radius is clamped first because the second line depends on it: a size of (50, 20) is
	// stored as (50, 50).
	CapsuleRadius = std::max(0.0f, InRadius);
	CapsuleHalfHeight = std::max(CapsuleRadius, InHalfHeight);
	RefreshBodyShape();
}

// Goes through SetCapsuleSize for its limits, which can change the other size too. Radius 60 on
// the default capsule raises the half height from 44 to 60, and a smaller radius later does not
// bring it back down.
void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps) { SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps); }
void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps) { SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps); }

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
	const FVector Scale = GetComponentScale();
	// The round cross-section lies in the X-Y plane, so Z has no say and the smaller of the two
	// axes keeps it circular.
	return CapsuleRadius * static_cast<float>(std::min(std::abs(Scale.X), std::abs(Scale.Y)));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * static_cast<float>(MinAbsAxis(GetComponentScale())); }

// Unscaled, like the other local bounds. The half height already includes the caps, so the radius
// is not added along Z.
FBox UCapsuleComponent::GetLocalBounds() const { return FBox(FVector(-CapsuleRadius, -CapsuleRadius, -CapsuleHalfHeight), FVector(CapsuleRadius, CapsuleRadius, CapsuleHalfHeight)); }

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
	const float Radius = GetScaledCapsuleRadius();
	// Uneven scale can make the radius outgrow the height. The default 22 by 44 capsule at scale
	// (4, 4, 1) has radius 88 and half height 44, which is raised to 88 and leaves a sphere.
	const float HalfHeight = std::max(Radius, CapsuleHalfHeight * static_cast<float>(std::abs(GetComponentScale().Z)));
	return FCollisionShape::MakeCapsule(Radius + Inflation, HalfHeight + Inflation);
}

// ---- Mesh components

int32 UMeshComponent::GetNumMaterials() const { return OverrideMaterials.Num(); }

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
	// Null means either an index out of range, negative ones included, or a slot that was never
	// filled; callers cannot tell the two apart.
	return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	if (ElementIndex < 0)
	{
		return;
	}
	// Pads with empty slots up to the index: setting element 3 on an empty list leaves three nulls
	// followed by the material.
	while (OverrideMaterials.Num() <= ElementIndex)
	{
		OverrideMaterials.Add(nullptr);
	}
	OverrideMaterials[ElementIndex] = Material;
}

TArray<UMaterialInterface*> UMeshComponent::GetMaterials() const
{
	TArray<UMaterialInterface*> Result;
	for (int32 Index = 0; Index < GetNumMaterials(); ++Index)
	{
		// Empty slots are added as nulls, so a position in the result is also the element index.
		Result.Add(GetMaterial(Index));
	}
	return Result;
}

UStaticMeshComponent::UStaticMeshComponent()
{
	StaticMesh = nullptr;
	static const FName BlockAllDynamic(TEXT("BlockAllDynamic"));
	SetCollisionProfileName(BlockAllDynamic);
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// Setting the same mesh again counts as no change: it returns false and skips the body
	// refresh.
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	UWorld* World = GetWorld();
	// A component with static mobility keeps its mesh once it is registered and play has begun.
	// Before either of those the mesh can still be swapped.
	if (IsRegistered() && Mobility == EComponentMobility::Static && World && World->HasBegunPlay())
	{
		return false;
	}
	StaticMesh = NewMesh;
	RefreshBodyShape();
	return true;
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
	// The mesh's slots: an override past the last slot is kept and readable, but draws nothing.
	return StaticMesh ? StaticMesh->StaticMaterials.Num() : 0;
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
	// The qualified call reads the override list; an unqualified one would call this method again
	// without end. A null override falls through to the mesh's own material, so setting null
	// undoes an override.
	if (UMaterialInterface* Override = UMeshComponent::GetMaterial(ElementIndex))
	{
		return Override;
	}
	return StaticMesh ? StaticMesh->GetMaterial(ElementIndex) : nullptr;
}

FBox UStaticMeshComponent::GetLocalBounds() const { return StaticMesh ? StaticMesh->GetBoundingBox() : FBox(ForceInit); }

// The mesh's simple collision; its centre is the body's offset (see the physics scene's component glue).
FCollisionShape UStaticMeshComponent::GetCollisionShape(float Inflation) const
{
	if (!StaticMesh)
	{
		return FCollisionShape();
	}
	// Taken as magnitudes once here, so the cases below can multiply by it directly.
	const FVector Scale = AbsScale(GetComponentScale());
	switch (StaticMesh->CollisionType)
	{
	case EStaticMeshCollision::Box: return FCollisionShape::MakeBox(StaticMesh->CollisionBoxExtent * Scale + FVector(Inflation));
	case EStaticMeshCollision::Sphere: return FCollisionShape::MakeSphere(StaticMesh->CollisionRadius * MinAbsAxis(Scale) + Inflation);
	case EStaticMeshCollision::Capsule:
	{
		// Follows the capsule component's rule. Radius 30 and half height 40 at scale (2, 2, 1)
		// give radius 60, and the half height is raised from 40 to 60.
		const double Radius = StaticMesh->CollisionRadius * std::min(Scale.X, Scale.Y);
		return FCollisionShape::MakeCapsule(Radius + Inflation, std::max(Radius, StaticMesh->CollisionHalfHeight * Scale.Z) + Inflation);
	}
	default: return FCollisionShape();
	}
}

// ---- Static mesh asset

UStaticMesh::UStaticMesh()
{
	CollisionCenter = FVector::ZeroVector;
	CollisionBoxExtent = FVector::ZeroVector;
	CollisionRadius = 0.0f;
	CollisionHalfHeight = 0.0f;
	BoundsOrigin = FVector::ZeroVector;
	BoundsExtent = FVector::ZeroVector;
}

void UStaticMesh::PostInitProperties()
{
	Super::PostInitProperties();
	// The engine's basic shapes are 100 units across, centred on their origin.
	const FString Path = GetPathName();
	// The shape is chosen by full object path, and a mesh with another path keeps the zero sizes
	// from the constructor until a collision setter is called.
	if (Path == TEXT("/Engine/BasicShapes/Cube.Cube"))
	{
		SetBoxCollision(FVector(50.0));
	}
	else if (Path == TEXT("/Engine/BasicShapes/Sphere.Sphere"))
	{
		SetSphereCollision(50.0f);
	}
	else if (Path == TEXT("/Engine/BasicShapes/Cylinder.Cylinder"))
	{
		// The collision kinds handled here have no cylinder, so an enclosing box stands in: 50
		// units to each side, about 70.7 to its upright edges.
		SetBoxCollision(FVector(50.0));
	}
	else if (Path == TEXT("/Engine/BasicShapes/Plane.Plane"))
	{
		// A plane has no thickness, so its box is flat along Z until a query inflates it.
		SetBoxCollision(FVector(50.0, 50.0, 0.0));
	}
}

// Each setter replaces the collision and the bounds together. Sizes belonging to another kind keep
// their old values, which does no harm because CollisionType decides which ones are read.
void UStaticMesh::SetBoxCollision(const FVector& Extent, const FVector& Center)
{
	CollisionType = EStaticMeshCollision::Box;
	CollisionBoxExtent = Extent;
	CollisionCenter = Center;
	BoundsOrigin = Center;
	BoundsExtent = Extent;
}

void UStaticMesh::SetSphereCollision(float Radius, const FVector& Center)
{
	CollisionType = EStaticMeshCollision::Sphere;
	CollisionRadius = Radius;
	CollisionCenter = Center;
	BoundsOrigin = Center;
	BoundsExtent = FVector(Radius);
}

void UStaticMesh::SetCapsuleCollision(float Radius, float HalfHeight, const FVector& Center)
{
	CollisionType = EStaticMeshCollision::Capsule;
	CollisionRadius = Radius;
	// Same limit as the capsule component: (40, 25) is stored as 40 and 40. The bounds below use
	// the stored value so that they match the raised height.
	CollisionHalfHeight = std::max(Radius, HalfHeight);
	CollisionCenter = Center;
	BoundsOrigin = Center;
	BoundsExtent = FVector(Radius, Radius, CollisionHalfHeight);
}

// The bounds stay, so the mesh still has a bounding box while components using it get a default
// collision shape.
void UStaticMesh::ClearCollision() { CollisionType = EStaticMeshCollision::None; }

FBox UStaticMesh::GetBoundingBox() const { return FBox(BoundsOrigin - BoundsExtent, BoundsOrigin + BoundsExtent); }
