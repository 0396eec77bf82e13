// Forward declarations of the core math types, for headers that only pass them by reference.
#pragma once

struct FVector;
struct FVector2D;
struct FVector4;
struct FRotator;
struct FQuat;
struct FTransform;
struct FLinearColor;
struct FColor;
struct FBox;
struct FRotationMatrix;
struct FRandomStream;

namespace EAxis
{
	enum Type : int;
}

// Tag arguments selecting the constructor that fills a math type with its neutral value.
enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};
