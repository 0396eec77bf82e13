// TSubclassOf: a class reference limited to T and its subclasses.
#pragma once

#include "UObject/Class.h"
#include <cstddef>

template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* In) : Class(In) {}
	template <typename U>
	TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

	/** Null when the held class is not T or a subclass of it. */
	UClass* Get() const { return (Class && Class->IsChildOf(T::StaticClass())) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	TSubclassOf& operator=(UClass* In) { Class = In; return *this; }
	T* GetDefaultObject() const = delete;
	friend bool operator==(const TSubclassOf& A, const TSubclassOf& B) { return A.Class == B.Class; }

private:
	UClass* Class = nullptr;
};
