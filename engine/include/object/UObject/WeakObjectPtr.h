// TWeakObjectPtr: reads null as soon as its object is garbage, and after the object is freed.
#pragma once

#include "CoreTypes.h"
#include "UObject/UObjectArray.h"
#include "UObject/Object.h"
#include <cstddef>

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { Set(Object); }
	void Set(const UObject* Object);
	// Inline: weak pointers are read on every frame's input, tick and physics paths.
	UObject* Get() const
	{
		if (ObjectIndex < 0) { return nullptr; }
		const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
		if (!Item || Item->SerialNumber != ObjectSerialNumber || Item->bGarbage) { return nullptr; }
		return Item->Object;
	}
	bool IsValid() const { return Get() != nullptr; }
	/** Once pointed at an object that is now gone. */
	bool IsStale() const { return ObjectIndex >= 0 && Get() == nullptr; }
	void Reset() { ObjectIndex = -1; ObjectSerialNumber = 0; }
	bool operator==(const FWeakObjectPtr& O) const { return ObjectIndex == O.ObjectIndex && ObjectSerialNumber == O.ObjectSerialNumber; }

	int32 ObjectIndex = -1;
	int32 ObjectSerialNumber = 0;
};

template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const T* Object) : Weak(Object) {}
	template <typename U>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(static_cast<const T*>(Other.Get())) {}

	T* Get() const { return static_cast<T*>(Weak.Get()); }
	bool IsValid() const { return Weak.IsValid(); }
	bool IsStale() const { return Weak.IsStale(); }
	void Reset() { Weak.Reset(); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	TWeakObjectPtr& operator=(const T* Object) { Weak.Set(Object); return *this; }
	bool operator==(const TWeakObjectPtr& O) const { return Weak == O.Weak; }
	bool operator==(const T* O) const { return Get() == O; }

private:
	FWeakObjectPtr Weak;
};
