// Scale, then rotation, then translation. A * B applies A first and then B, so Child * Parent is the
// child's world transform. Non-uniform scale combined with rotation is only approximated by composition,
// as any scale-rotation-translation form must.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// Places points, directions and rotations in another space and back, and chains such spaces
// together. Forward functions scale, rotate and then translate; the inverse functions undo those
// steps in the opposite order. The composition operators end in Multiply, while Inverse and
// GetRelativeTransform build their results directly. Whatever divides by scale goes through
// GetSafeScaleReciprocal, so a flattened axis yields 0 instead of infinity. The maths relies on
// Rotation being a unit quaternion, because its inverse is taken as the conjugate.
struct FTransform
{
protected:
	FQuat Rotation;
	FVector Translation;
	// Measured along the local axes, before rotation. A negative component mirrors its axis and a
	// zero one flattens it.
	FVector Scale3D;

public:
	static const FTransform Identity;

	// Spells the identity out instead of copying the Identity constant, so it also works in
	// constant expressions and does not depend on static initialisation order.
	constexpr FTransform() : Rotation(0.0, 0.0, 0.0, 1.0), Translation(0.0, 0.0, 0.0), Scale3D(1.0, 1.0, 1.0) {}
	explicit constexpr FTransform(const FVector& InTranslation)
		: Rotation(0.0, 0.0, 0.0, 1.0), Translation(InTranslation), Scale3D(1.0, 1.0, 1.0)
	{
	}
	explicit constexpr FTransform(const FQuat& InRotation) : Rotation(InRotation), Translation(0.0, 0.0, 0.0), Scale3D(1.0, 1.0, 1.0) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation), Translation(0.0, 0.0, 0.0), Scale3D(1.0, 1.0, 1.0) {}
	constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.0, 1.0, 1.0))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.0, 1.0, 1.0))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	// From three orthogonal axes, whose lengths become the scale, plus a translation.
	FTransform(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InTranslation);

	// ---- Components

	constexpr FQuat GetRotation() const { return Rotation; }
	// Stored as given, with no normalisation; pass a unit quaternion or call NormalizeRotation
	// afterwards.
	constexpr void SetRotation(const FQuat& NewRotation) { Rotation = NewRotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	constexpr FVector GetTranslation() const { return Translation; }
	constexpr void SetTranslation(const FVector& NewTranslation) { Translation = NewTranslation; }
	constexpr FVector GetLocation() const { return Translation; }
	constexpr void SetLocation(const FVector& NewLocation) { Translation = NewLocation; }
	constexpr void AddToTranslation(const FVector& DeltaTranslation) { Translation += DeltaTranslation; }
	constexpr FVector GetScale3D() const { return Scale3D; }
	constexpr void SetScale3D(const FVector& NewScale3D) { Scale3D = NewScale3D; }
	constexpr void MultiplyScale3D(const FVector& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }

	constexpr void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}

	constexpr void SetIdentity() { *this = FTransform(); }
	constexpr void SetTranslationAndScale3D(const FVector& NewTranslation, const FVector& NewScale3D)
	{
		Translation = NewTranslation;
		Scale3D = NewScale3D;
	}

	// Multiply does not renormalise, so rounding error can build up in Rotation over long chains
	// of products; this removes it.
	void NormalizeRotation() { Rotation.Normalize(); }
	constexpr bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }

	// Negative when an odd number of axes are mirrored, zero when an axis is flattened. A unit
	// rotation would contribute a factor of 1, so it is left out.
	constexpr double GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
	constexpr double GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	constexpr double GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

	// Rotated unit axis; scale ignored.
	constexpr FVector GetUnitAxis(EAxis::Type InAxis) const { return Rotation.GetAxis(InAxis); }
	// Rotated and scaled axis.
	constexpr FVector GetScaledAxis(EAxis::Type InAxis) const
	{
		// EAxis::None falls through to Z's scale, but GetAxis returns a zero vector for it, so the
		// result is still zero.
		const double AxisScale = InAxis == EAxis::X ? Scale3D.X : (InAxis == EAxis::Y ? Scale3D.Y : Scale3D.Z);
		return Rotation.GetAxis(InAxis) * AxisScale;
	}

	// ---- Applying the transform

	constexpr FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	// With scale (2, 1, 1), yaw 90 and translation (10, 0, 0), the point (1, 0, 0) lands at (10,
	// 1, 0) here and at (10, 2, 0) through TransformPosition.
	constexpr FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	// For directions and offsets, which have no position: the same example gives (0, 2, 0).
	constexpr FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	constexpr FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	// Q is applied first, then this rotation. Scale plays no part, so mirroring by a negative
	// scale is not reflected in the result.
	constexpr FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }

	// Exact inverses of the Transform* functions; a zero scale axis maps to 0.
	constexpr FVector InverseTransformPosition(const FVector& V) const
	{
		// Scale is removed last because it belongs to the local axes, which only line up again
		// after unrotating. In the example above (10, 2, 0) becomes (0, 2, 0), then (2, 0, 0),
		// then (1, 0, 0).
		return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
	}
	constexpr FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	constexpr FVector InverseTransformVector(const FVector& V) const { return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D); }
	constexpr FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	constexpr FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	// ---- Composition

	// Applies this first, then Other.
	constexpr FTransform operator*(const FTransform& Other) const
	{
		FTransform Result;
		Multiply(&Result, this, &Other);
		return Result;
	}
	constexpr FTransform& operator*=(const FTransform& Other)
	{
		Multiply(this, this, &Other);
		return *this;
	}
	// Applies this first, then the rotation.
	constexpr FTransform operator*(const FQuat& Other) const { return *this * FTransform(Other); }
	// The temporary has no translation and unit scale, so this also swings the translation around
	// the origin rather than turning the object in place.
	constexpr FTransform& operator*=(const FQuat& Other) { return *this *= FTransform(Other); }

	static constexpr void Multiply(FTransform* OutTransform, const FTransform* A, const FTransform* B)
	{
		// All three results are computed before anything is written, since operator*= passes the
		// same object as A and OutTransform.
		const FQuat NewRotation = B->Rotation * A->Rotation;
		// A's origin is carried through B like any other point, by scale, rotation and
		// translation.
		const FVector NewTranslation = B->Rotation.RotateVector(B->Scale3D * A->Translation) + B->Translation;
		// Multiplied axis by axis without regard to A's rotation, which is where the approximation
		// enters. If A yaws by 90 and B scales by (2, 1, 1), applying them in turn takes (1, 0, 0)
		// to (0, 1, 0), but the product takes it to (0, 2, 0).
		const FVector NewScale = A->Scale3D * B->Scale3D;
		OutTransform->Rotation = NewRotation;
		OutTransform->Translation = NewTranslation;
		OutTransform->Scale3D = NewScale;
	}

	// Satisfies X * X.Inverse() == Identity; exact for uniform scale.
	constexpr FTransform Inverse() const
	{
		const FQuat InvRotation = Rotation.Inverse();
		const FVector InvScale3D = GetSafeScaleReciprocal(Scale3D);
		// Scales before rotating, the order Multiply uses, so that the translations cancel in X *
		// X.Inverse(). With non-uniform scale, transforming a point by this inverse can therefore
		// differ from InverseTransformPosition.
		const FVector InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
		return FTransform(InvRotation, InvTranslation, InvScale3D);
	}

	// This transform expressed in Other's space, so that GetRelativeTransform(Other) * Other == *this.
	constexpr FTransform GetRelativeTransform(const FTransform& Other) const
	{
		const FVector SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
		const FQuat InvOtherRotation = Other.Rotation.Inverse();
		// The translation equals Other.InverseTransformPosition(Translation): unrotate first, then
		// divide by scale. Multiplying by Other.Inverse() would swap those steps and break the
		// round trip under non-uniform scale. An axis on which Other has zero scale cannot be
		// recovered.
		return FTransform(InvOtherRotation * Rotation, InvOtherRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale3D,
			Scale3D * SafeRecipScale3D);
	}

	// Other expressed in this transform's space.
	constexpr FTransform GetRelativeTransformReverse(const FTransform& Other) const { return Other.GetRelativeTransform(*this); }

	// ---- Comparison

	// Exact, component by component (q and -q differ): value identity for copying and change detection.
	constexpr bool operator==(const FTransform& Other) const
	{
		return Rotation == Other.Rotation && Translation == Other.Translation && Scale3D == Other.Scale3D;
	}
	constexpr bool operator!=(const FTransform& Other) const { return !(*this == Other); }

	// Rotations compare as rotations, so q and -q are equal.
	constexpr bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// One absolute tolerance covers quaternion components, distances and scale factors alike.
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
			Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	constexpr bool EqualsNoScale(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
	}
	constexpr bool RotationEquals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance);
	}
	constexpr bool TranslationEquals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Translation.Equals(Other.Translation, Tolerance);
	}
	constexpr bool Scale3DEquals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Scale3D.Equals(Other.Scale3D, Tolerance);
	}

	// ---- Blending

	// Linear in translation and scale, shortest-path normalised lerp in rotation.
	void Blend(const FTransform& Atom1, const FTransform& Atom2, double Alpha)
	{
		Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha);
		Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha);
		// A linear blend cuts across the arc and comes out short: halfway between rotations 90
		// degrees apart its length is about 0.924, hence the normalisation. FastLerp may negate
		// Atom1's quaternion, so even at Alpha 0 the result can be -q, which Equals accepts and
		// operator== does not.
		Rotation = FQuat::FastLerp(Atom1.Rotation, Atom2.Rotation, Alpha).GetNormalized();
	}

	// Blend receives a copy as Atom1, so it reads the starting values while overwriting this
	// object.
	void BlendWith(const FTransform& OtherAtom, double Alpha) { Blend(FTransform(*this), OtherAtom, Alpha); }

	// Per component: 1 / S, or 0 where |S| <= Tolerance.
	static constexpr FVector GetSafeScaleReciprocal(const FVector& InScale, double Tolerance = UE_SMALL_NUMBER)
	{
		// The sign is kept: (2, 0, -4) gives (0.5, 0, -0.25).
		return FVector(FMath::Abs(InScale.X) <= Tolerance ? 0.0 : 1.0 / InScale.X, FMath::Abs(InScale.Y) <= Tolerance ? 0.0 : 1.0 / InScale.Y,
			FMath::Abs(InScale.Z) <= Tolerance ? 0.0 : 1.0 / InScale.Z);
	}
};
