// Bounds as a box and a sphere sharing one origin, as primitives cache them.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Vector.h"

// Keeps a box, as centre and half-size, together with a sphere around that same centre; the box
// corners are rebuilt on demand as Origin plus or minus BoxExtent.
struct FBoxSphereBounds
{
	FVector Origin;
	FVector BoxExtent;
	double SphereRadius;

	FBoxSphereBounds() : Origin(0.0), BoxExtent(0.0), SphereRadius(0.0) {}
	explicit FBoxSphereBounds(EForceInit) : FBoxSphereBounds() {}
	FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius) : Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius) {}
	// Half the box diagonal, so an extent of (3, 4, 12) gives radius 13.
	explicit FBoxSphereBounds(const FBox& Box) : Origin(Box.GetCenter()), BoxExtent(Box.GetExtent()), SphereRadius(Box.GetExtent().Size()) {}

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
	// Zero selects the minimum corner, any other value the maximum.
	FVector GetBoxExtrema(uint32 Extrema) const { return Extrema ? Origin + BoxExtent : Origin - BoxExtent; }
};
