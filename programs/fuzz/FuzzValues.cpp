/*
 * Draws random values for reflected properties and writes them through untyped pointers. Fill
 * replaces a whole value and Mutate may change just a part; both switch on the property's kind and
 * recurse into structs and arrays, down to the scalar, object and class draws. All draws come from
 * one shared random stream, so an added, dropped or reordered draw changes what a seed produces
 * from there on. Object and class draws also depend on the contents and order of the pool.
 * DescribeValue turns a value back into text and draws nothing.
 */
#include "FuzzValues.h"

#include "Internationalization/Text.h"
#include "Kismet/GameplayStaticsTypes.h"
#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/Quat.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "UObject/WeakObjectPtr.h"

#include <limits>
#include <typeinfo>

namespace TolvaneFuzz
{
	namespace
	{
		constexpr float Infinity = std::numeric_limits<float>::infinity();
		constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
		constexpr float Largest = std::numeric_limits<float>::max();
		constexpr float Denormal = std::numeric_limits<float>::denorm_min();

		// Counts, indexes and scores at and around the limits the game knows (spawn points 0..23, 13 points to win).
		constexpr int32 EdgeInts[] = {0, 1, -1, 2, 3, 5, 6, 9, 11, 12, 13, 17, 18, 23, 24, 25, 100, -2, -100, 1 << 16,
			std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max() - 1,
			std::numeric_limits<int32>::min() + 1};
		// Besides NaN and the infinities, there are finite values that break arithmetic: 1e30
		// squared overflows a float to infinity, and so does 1 divided by the denormal.
		constexpr float EdgeFloats[] = {NotANumber, Infinity, -Infinity, 0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-6f, Denormal, 1e30f,
			-1e30f, Largest, -Largest, 1e9f, -1e9f};
		const TCHAR* const Names[] = {TEXT(""), TEXT("None"), TEXT("Canvas"), TEXT("Hand"), TEXT("Root"), TEXT("Mesh"), TEXT("x")};

		constexpr double EdgeChance = 0.3;
		constexpr double NullChance = 0.1;
		// A band above NullChance in the same roll: from 0.1 up to 0.22 a destroyed object is
		// wanted.
		constexpr double DestroyedChance = 0.12;
		constexpr int32 MaxDescribedElements = 4;
		// A level's playing areas lie within a few thousand units of the origin, spread along Y by discipline.
		constexpr double AreaHalfLength = 2500.0;
		constexpr double AreaHalfWidth = 9000.0;
		constexpr double AreaLow = -200.0;
		constexpr double AreaHigh = 600.0;
		constexpr double PlausibleMagnitude = 5000.0;

		template <typename T, size_t N>
		const T& Pick(FRandomStream& Random, const T (&Items)[N])
		{
			return Items[Random.RandHelper(static_cast<int32>(N))];
		}

		template <typename T>
		T* PickFrom(FRandomStream& Random, const TArray<T*>& Items)
		{
			return Items.Num() > 0 ? Items[Random.RandHelper(Items.Num())] : nullptr;
		}

		FString ObjectName(const UObject* Object)
		{
			if (!Object)
			{
				return TEXT("null");
			}
			return IsValid(Object) ? Object->GetName() : Object->GetName() + TEXT(" (destroyed)");
		}

		FString Number(double Value)
		{
			return FString::Printf(TEXT("%g"), Value);
		}

		FString VectorText(const FVector& V)
		{
			return FString::Printf(TEXT("(%g, %g, %g)"), V.X, V.Y, V.Z);
		}
	}

	TArray<const FProperty*> StructFields(const UScriptStruct* Struct)
	{
		TArray<const UStruct*> Chain;
		for (const UStruct* Level = Struct; Level; Level = Level->GetSuperStruct())
		{
			// Inserting at the front turns the derived-to-base walk round, so base fields come
			// first. A null struct gives no fields.
			Chain.Insert(Level, 0);
		}
		TArray<const FProperty*> Fields;
		for (const UStruct* Level : Chain)
		{
			for (const FProperty* Field : Level->GetOwnProperties())
			{
				Fields.Add(Field);
			}
		}
		return Fields;
	}

	int32 FValueSource::Int()
	{
		// RandRange includes both ends, so the plain half of the draws also steps just outside a
		// range such as 0 to 23.
		return Random.FRand() < 0.5 ? Pick(Random, EdgeInts) : Random.RandRange(-3, 30);
	}

	uint8 FValueSource::Byte()
	{
		return static_cast<uint8>(Random.FRand() < 0.5 ? Random.RandRange(0, 5) : Random.RandRange(0, 255));
	}

	float FValueSource::Float()
	{
		const float Roll = Random.FRand();
		if (Roll < EdgeChance)
		{
			return Pick(Random, EdgeFloats);
		}
		// The one roll is used again: below 0.3 is an edge, 0.3 to 0.7 gives 0 to 10, and the rest
		// gives up to 5000 either way, so the split is 30, 40 and 30 percent.
		return Roll < 0.7f ? Random.FRandRange(0.0f, 10.0f) : Random.FRandRange(-static_cast<float>(PlausibleMagnitude), static_cast<float>(PlausibleMagnitude));
	}

	double FValueSource::Double()
	{
		// Widened from a float, so a finite double stays within float range and precision.
		return static_cast<double>(Float());
	}

	FVector FValueSource::Vector()
	{
		const float Roll = Random.FRand();
		if (Roll < 0.1f)
		{
			return FVector::ZeroVector;
		}
		if (Roll < 0.4f)
		{
			// Each component takes its own chance of an edge, so one vector can mix a NaN with
			// ordinary numbers; all three escape the edges about 34 times in 100 (0.7 cubed).
			return FVector(Double(), Double(), Double());
		}
		return FVector(Random.FRandRange(-PlausibleMagnitude, PlausibleMagnitude), Random.FRandRange(-PlausibleMagnitude, PlausibleMagnitude),
			Random.FRandRange(-PlausibleMagnitude, PlausibleMagnitude));
	}

	FVector FValueSource::Location()
	{
		if (Random.FRand() < 0.1f)
		{
			return FVector(Double(), Double(), Double());
		}
		return FVector(Random.FRandRange(-AreaHalfLength, AreaHalfLength), Random.FRandRange(-AreaHalfWidth, AreaHalfWidth), Random.FRandRange(AreaLow, AreaHigh));
	}

	FRotator FValueSource::Rotator()
	{
		if (Random.FRand() < EdgeChance)
		{
			return FRotator(Double(), Double(), Double());
		}
		return FRotator(Random.FRandRange(-90.0, 90.0), Random.FRandRange(-360.0, 360.0), Random.FRandRange(-180.0, 180.0));
	}

	UObject* FValueSource::Object(const UClass* Required)
	{
		const float Roll = Random.FRand();
		if (Roll < NullChance)
		{
			return nullptr;
		}
		// A null Required accepts any object. IsA reads the object itself, so pool entries must
		// not be null or freed, destroyed ones included.
		auto Fits = [Required](const UObject* Object) { return !Required || Object->IsA(Required); };
		if (Roll < NullChance + DestroyedChance)
		{
			TArray<UObject*> Destroyed;
			for (UObject* Object : Pool.Destroyed)
			{
				if (Fits(Object)) { Destroyed.Add(Object); }
			}
			// When nothing destroyed fits, falls through to the live objects instead of returning
			// the null that PickFrom gives for an empty list.
			if (Destroyed.Num() > 0)
			{
				return PickFrom(Random, Destroyed);
			}
		}
		TArray<UObject*> Live;
		for (UObject* Object : Pool.Live)
		{
			if (Fits(Object)) { Live.Add(Object); }
		}
		// Null also comes back when no live object fits, so a class with few objects in the world
		// gets null more often than NullChance says.
		return PickFrom(Random, Live);
	}

	UClass* FValueSource::Class(const UClass* Meta)
	{
		if (Random.FRand() < NullChance)
		{
			return nullptr;
		}
		TArray<UClass*> Fitting;
		for (UClass* Class : Pool.Classes)
		{
			// IsChildOf accepts Meta itself, so an abstract base used as the meta class can be
			// drawn as well.
			if (!Meta || Class->IsChildOf(Meta)) { Fitting.Add(Class); }
		}
		return PickFrom(Random, Fitting);
	}

	int32 FValueSource::ArrayCount()
	{
		const float Roll = Random.FRand();
		if (Roll < 0.6f)
		{
			return Random.RandRange(0, 4);
		}
		// In all, 60 percent of draws give 0 to 4, 35 percent give 5 to 30 and 5 percent give 100
		// to 300. Both ends are included, so about 12 percent of draws ask for an empty array.
		return Roll < 0.95f ? Random.RandRange(5, 30) : Random.RandRange(100, 300);
	}

	// Each case casts to the C++ type behind the kind and assigns, so Value must already hold a
	// constructed object; assigning a string over raw memory would treat garbage as its old
	// buffer.
	void FValueSource::Fill(const FProperty* Property, void* Value)
	{
		switch (Property->GetKind())
		{
		case EPropertyKind::Bool: *static_cast<bool*>(Value) = Random.FRand() < 0.5f; break;
		case EPropertyKind::Byte: *static_cast<uint8*>(Value) = Byte(); break;
		case EPropertyKind::Int: *static_cast<int32*>(Value) = Int(); break;
		case EPropertyKind::Int64: *static_cast<int64*>(Value) = Int(); break;
		case EPropertyKind::Float: *static_cast<float*>(Value) = Float(); break;
		case EPropertyKind::Double: *static_cast<double*>(Value) = Double(); break;
		case EPropertyKind::Name: *static_cast<FName*>(Value) = FName(Pick(Random, Names)); break;
		case EPropertyKind::Str: *static_cast<FString*>(Value) = FString(Pick(Random, Names)); break;
		case EPropertyKind::Text: *static_cast<FText*>(Value) = FText::FromString(Pick(Random, Names)); break;
		case EPropertyKind::Struct: FillStruct(static_cast<const FStructProperty*>(Property), Value); break;
		case EPropertyKind::Object:
		{
			const UClass* Required = static_cast<const FObjectProperty*>(Property)->GetPropertyClass();
			// A plain class pointer takes any class.
			*static_cast<UObject**>(Value) = Required == UClass::StaticClass() ? Class(nullptr) : Object(Required);
			break;
		}
		case EPropertyKind::WeakObject:
			static_cast<FWeakObjectPtr*>(Value)->Set(Object(static_cast<const FWeakObjectProperty*>(Property)->GetPropertyClass()));
			break;
		case EPropertyKind::Class: *static_cast<UClass**>(Value) = Class(static_cast<const FClassProperty*>(Property)->GetMetaClass()); break;
		case EPropertyKind::Array: FillArray(static_cast<const FArrayProperty*>(Property), Value); break;
		// Soft references are resolved by path, and an enum holds only its own values: neither is written.
		case EPropertyKind::SoftObject:
		case EPropertyKind::Enum:
			break;
		}
	}

	void FValueSource::Mutate(const FProperty* Property, void* Value)
	{
		switch (Property->GetKind())
		{
		case EPropertyKind::Array: MutateArray(static_cast<const FArrayProperty*>(Property), Value); break;
		case EPropertyKind::Struct: MutateStruct(static_cast<const FStructProperty*>(Property), Value); break;
		default: Fill(Property, Value); break;
		}
	}

	// Matches on the C++ type and returns true once the value is written. These structs are drawn
	// as a unit: a quaternion comes from a rotator in 70 percent of draws and is otherwise four
	// unrelated numbers, which need not have unit length; a transform keeps a scale of one at the
	// same rate.
	bool FValueSource::FillMathStruct(const std::type_info& Type, void* Value)
	{
		if (Type == typeid(FVector))
		{
			*static_cast<FVector*>(Value) = Random.FRand() < 0.5f ? Location() : Vector();
		}
		else if (Type == typeid(FVector2D))
		{
			*static_cast<FVector2D*>(Value) = FVector2D(Double(), Double());
		}
		else if (Type == typeid(FVector4))
		{
			*static_cast<FVector4*>(Value) = FVector4(Double(), Double(), Double(), Double());
		}
		else if (Type == typeid(FRotator))
		{
			*static_cast<FRotator*>(Value) = Rotator();
		}
		else if (Type == typeid(FQuat))
		{
			*static_cast<FQuat*>(Value) = Random.FRand() < EdgeChance ? FQuat(Double(), Double(), Double(), Double()) : Rotator().Quaternion();
		}
		else if (Type == typeid(FTransform))
		{
			*static_cast<FTransform*>(Value) = FTransform(Rotator(), Location(), Random.FRand() < EdgeChance ? Vector() : FVector::OneVector);
		}
		else if (Type == typeid(FLinearColor))
		{
			*static_cast<FLinearColor*>(Value) = FLinearColor(Float(), Float(), Float(), Float());
		}
		else if (Type == typeid(FColor))
		{
			*static_cast<FColor*>(Value) = FColor(Byte(), Byte(), Byte(), Byte());
		}
		else if (Type == typeid(FBox))
		{
			*static_cast<FBox*>(Value) = FBox(Location(), Location());
		}
		else
		{
			return false;
		}
		return true;
	}

	void FValueSource::FillStruct(const FStructProperty* Property, void* Value)
	{
		// The first operand does the work: a math struct is written during the test. A struct with
		// neither a known type nor a reflected definition keeps its old value.
		if (FillMathStruct(Property->GetValueType(), Value) || !Property->Struct)
		{
			return;
		}
		for (const FProperty* Field : StructFields(Property->Struct))
		{
			Fill(Field, Field->ContainerPtrToValuePtr<void>(Value));
		}
	}

	void FValueSource::MutateStruct(const FStructProperty* Property, void* Value)
	{
		const TArray<const FProperty*> Fields = Property->Struct ? StructFields(Property->Struct) : TArray<const FProperty*>();
		if (Fields.Num() == 0 || Random.FRand() < 0.3f)
		{
			FillStruct(Property, Value);
			return;
		}
		const FProperty* Field = Fields[Random.RandHelper(Fields.Num())];
		// Calls Mutate and not Fill, so a nested array or struct can change in part too and an
		// edit can land several levels deep.
		Mutate(Field, Field->ContainerPtrToValuePtr<void>(Value));
	}

	// SetNum must run on the real element type, so that added elements are constructed and removed
	// ones destroyed. A further struct element type needs its own branch here; until then the call
	// returns false and leaves the array as it was.
	bool FValueSource::ResizeArray(const FArrayProperty* Property, void* Value, int32 Count)
	{
		const FProperty* Inner = Property->Inner;
		switch (Inner->GetKind())
		{
		// Every array of object or class pointers has the layout of an array of object pointers, as the garbage pass
		// and the designer reads take it.
		case EPropertyKind::Object:
		case EPropertyKind::Class: static_cast<TArray<UObject*>*>(Value)->SetNum(Count); return true;
		case EPropertyKind::Int: static_cast<TArray<int32>*>(Value)->SetNum(Count); return true;
		case EPropertyKind::Float: static_cast<TArray<float>*>(Value)->SetNum(Count); return true;
		case EPropertyKind::Struct:
			if (Inner->GetValueType() == typeid(FPredictProjectilePathPointData))
			{
				static_cast<TArray<FPredictProjectilePathPointData>*>(Value)->SetNum(Count);
				return true;
			}
			if (Inner->GetValueType() == typeid(FVector))
			{
				static_cast<TArray<FVector>*>(Value)->SetNum(Count);
				return true;
			}
			return false;
		default: return false;
		}
	}

	void FValueSource::FillArray(const FArrayProperty* Property, void* Value)
	{
		const FPropertyValueOps& Ops = Property->GetValueOps();
		if (!Ops.ArrayData || !Ops.ArrayNum)
		{
			return;
		}
		// The result is ignored: an array that cannot be resized keeps its count and has its
		// present elements redrawn.
		ResizeArray(Property, Value, ArrayCount());
		// Fetched after the resize, which may move the elements to new memory.
		uint8* Data = static_cast<uint8*>(Ops.ArrayData(Value));
		const int32 Stride = Property->Inner->GetSize();
		// Asks for the actual count, which can differ from the drawn one when the resize was
		// refused; looping to the drawn count could write past the end.
		for (int32 Index = 0; Index < Ops.ArrayNum(Value); ++Index)
		{
			Fill(Property->Inner, Data + static_cast<size_t>(Index) * Stride);
		}
	}

	void FValueSource::MutateArray(const FArrayProperty* Property, void* Value)
	{
		const FPropertyValueOps& Ops = Property->GetValueOps();
		if (!Ops.ArrayData || !Ops.ArrayNum)
		{
			return;
		}
		const int32 Num = Ops.ArrayNum(Value);
		const int32 Stride = Property->Inner->GetSize();
		const float Roll = Random.FRand();
		// One roll picks the edit. For a non-empty array that can be resized, 40 percent change
		// one element, 20 append, 15 drop the last and 25 redraw all. An empty array with a roll
		// of 0.2 fails the test on Num and appends instead; with 0.7 it is redrawn whole.
		if (Roll < 0.4f && Num > 0)
		{
			const int32 Index = Random.RandHelper(Num);
			Mutate(Property->Inner, static_cast<uint8*>(Ops.ArrayData(Value)) + static_cast<size_t>(Index) * Stride);
		}
		else if (Roll < 0.6f && ResizeArray(Property, Value, Num + 1))
		{
			// Num is still the count from before the resize, so it is the index of the new last
			// element: growing from 3 to 4 fills index 3. The data pointer is read only now, since
			// growing may have moved the elements.
			Fill(Property->Inner, static_cast<uint8*>(Ops.ArrayData(Value)) + static_cast<size_t>(Num) * Stride);
		}
		else if (Roll < 0.75f && Num > 0)
		{
			ResizeArray(Property, Value, Num - 1);
		}
		else
		{
			FillArray(Property, Value);
		}
	}

	FString DescribeValue(const FProperty* Property, const void* Value)
	{
		switch (Property->GetKind())
		{
		case EPropertyKind::Bool: return *static_cast<const bool*>(Value) ? TEXT("true") : TEXT("false");
		case EPropertyKind::Byte: return FString::FromInt(*static_cast<const uint8*>(Value));
		case EPropertyKind::Int: return FString::FromInt(*static_cast<const int32*>(Value));
		case EPropertyKind::Int64: return FString::Printf(TEXT("%lld"), static_cast<long long>(*static_cast<const int64*>(Value)));
		case EPropertyKind::Float: return Number(*static_cast<const float*>(Value));
		case EPropertyKind::Double: return Number(*static_cast<const double*>(Value));
		case EPropertyKind::Name: return TEXT("\"") + static_cast<const FName*>(Value)->ToString() + TEXT("\"");
		case EPropertyKind::Str: return TEXT("\"") + *static_cast<const FString*>(Value) + TEXT("\"");
		case EPropertyKind::Object:
		case EPropertyKind::Class: return ObjectName(*static_cast<UObject* const*>(Value));
		case EPropertyKind::WeakObject: return ObjectName(static_cast<const FWeakObjectPtr*>(Value)->Get());
		case EPropertyKind::Struct:
		{
			const std::type_info& Type = Property->GetValueType();
			if (Type == typeid(FVector)) { return VectorText(*static_cast<const FVector*>(Value)); }
			if (Type == typeid(FVector2D))
			{
				const FVector2D& V = *static_cast<const FVector2D*>(Value);
				return FString::Printf(TEXT("(%g, %g)"), V.X, V.Y);
			}
			if (Type == typeid(FRotator))
			{
				const FRotator& R = *static_cast<const FRotator*>(Value);
				return FString::Printf(TEXT("(P=%g Y=%g R=%g)"), R.Pitch, R.Yaw, R.Roll);
			}
			// Other structs show only their type name, so a trace line does not give their
			// contents.
			return Property->GetCPPType();
		}
		case EPropertyKind::Array:
		{
			const FArrayProperty* Array = static_cast<const FArrayProperty*>(Property);
			const FPropertyValueOps& Ops = Property->GetValueOps();
			if (!Ops.ArrayData || !Ops.ArrayNum)
			{
				return Property->GetCPPType();
			}
			void* Mutable = const_cast<void*>(Value);
			const int32 Num = Ops.ArrayNum(Value);
			FString Text = FString::Printf(TEXT("[%d:"), Num);
			// The ints 1 to 6 print as [6: 1 2 3 4 ...], and an empty array as [0:]. The full
			// count comes first, so the size is still known when the elements are cut off.
			for (int32 Index = 0; Index < FMath::Min(Num, MaxDescribedElements); ++Index)
			{
				Text += TEXT(" ") + DescribeValue(Array->Inner, static_cast<const uint8*>(Ops.ArrayData(Mutable)) + static_cast<size_t>(Index) * Array->Inner->GetSize());
			}
			return Text + (Num > MaxDescribedElements ? TEXT(" ...]") : TEXT("]"));
		}
		default: return Property->GetCPPType();
		}
	}
}
