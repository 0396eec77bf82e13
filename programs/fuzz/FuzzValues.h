// Seeded random values for any reflected type: the edges designer content can hand the game (null and destroyed
// objects, objects of an unexpected class, out-of-range indexes, negative and huge numbers, NaN and infinities).
#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace TolvaneFuzz
{
	/** What an object value may point at. Every entry is allocated: live, or destroyed and not yet freed. */
	struct FObjectPool
	{
		/** The world's objects, then the assets that outlive worlds. */
		TArray<UObject*> Live;
		/** Objects marked as garbage and not yet collected. */
		TArray<UObject*> Destroyed;
		/** The classes designer content may name, abstract and engine classes included. */
		TArray<UClass*> Classes;
	};

	class FValueSource
	{
	public:
		FValueSource(FRandomStream& InRandom, const FObjectPool& InPool) : Random(InRandom), Pool(InPool) {}

		/** Writes a whole new value of Property's type over the constructed value at Value. */
		void Fill(const FProperty* Property, void* Value);
		/** Changes a value the way a designer edit does: one element, one field or the whole value. */
		void Mutate(const FProperty* Property, void* Value);

		int32 Int();
		uint8 Byte();
		float Float();
		double Double();
		FVector Vector();
		/** A place on or around the playing areas, now and then one far away or not a number. */
		FVector Location();
		FRotator Rotator();
		UObject* Object(const UClass* Required);
		UClass* Class(const UClass* Meta);
		/** Elements for a new array: mostly a few, sometimes hundreds. */
		int32 ArrayCount();

	private:
		void FillStruct(const FStructProperty* Property, void* Value);
		bool FillMathStruct(const std::type_info& Type, void* Value);
		void FillArray(const FArrayProperty* Property, void* Value);
		void MutateArray(const FArrayProperty* Property, void* Value);
		void MutateStruct(const FStructProperty* Property, void* Value);
		/** Resizes an array whose elements it knows how to build; false for other element types. */
		bool ResizeArray(const FArrayProperty* Property, void* Value, int32 Count);

		FRandomStream& Random;
		const FObjectPool& Pool;
	};

	/** A value as the trace prints it: numbers, object and class names, array sizes. */
	FString DescribeValue(const FProperty* Property, const void* Value);
	/** The reflected fields of a struct, its supers' first. */
	TArray<const FProperty*> StructFields(const UScriptStruct* Struct);
}
