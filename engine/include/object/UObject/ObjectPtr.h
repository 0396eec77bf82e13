// TObjectPtr: a reflected object pointer; the same bits as a raw pointer.
#pragma once

#include "CoreTypes.h"
#include <cstddef>
#include <type_traits>

// Wraps one raw pointer and converts to and from T* implicitly, so it can stand wherever a raw
// object pointer is used. It owns nothing, counts no references and does not notice when its
// object dies.
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* In) : Ptr(In) {}
	// Takes part only where U* converts to T*: derived to base compiles, base to derived does not.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr(const TObjectPtr<U>& Other) : Ptr(Other.Get()) {}

	T* Get() const { return Ptr; }
	operator T*() const { return Ptr; }
	T* operator->() const { return Ptr; }
	T& operator*() const { return *Ptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	TObjectPtr& operator=(T* In) { Ptr = In; return *this; }
	TObjectPtr& operator=(std::nullptr_t) { Ptr = nullptr; return *this; }
	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Ptr == B.Ptr; }
	friend bool operator==(const TObjectPtr& A, const T* B) { return A.Ptr == B; }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Ptr == nullptr; }

private:
	// Has to stay the only data member, since FObjectProperty reads the storage as a plain
	// UObject*.
	T* Ptr = nullptr;
};

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& P) { return P.Get(); }
template <typename T>
T* ToRawPtr(T* P) { return P; }
