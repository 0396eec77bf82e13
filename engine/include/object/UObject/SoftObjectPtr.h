// Soft references: a path, resolved through the asset registry when asked.
#pragma once

#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/Casts.h"

// Pairs a textual path with a weak pointer to the object it names. The path survives when the
// object is not loaded or has been freed, and the weak pointer spares a lookup while the object
// lives. Only LoadSynchronous goes from path to object.
struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& InPath) : Path(InPath) {}
	FSoftObjectPath(const TCHAR* InPath) : Path(InPath) {}
	FSoftObjectPath(const UObject* Object);
	bool IsNull() const { return Path.IsEmpty(); }
	const FString& ToString() const { return Path; }
	UObject* TryLoad() const;
	bool operator==(const FSoftObjectPath& O) const { return Path == O.Path; }

	FString Path;
};

template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(const T* Object) : Weak(Object), SoftPath(Object) {}
	TSoftObjectPtr(const FSoftObjectPath& InPath) : SoftPath(InPath) {}

	/** The object if it is loaded and alive; never loads. */
	T* Get() const { return Weak.Get(); }
	T* LoadSynchronous() const
	{
		if (T* Loaded = Get()) { return Loaded; }
		T* Found = Cast<T>(SoftPath.TryLoad());
		// Also runs on failure: a null result clears the cached object but keeps the path, so the
		// next call tries again.
		Weak = Found;
		return Found;
	}
	// Not the opposite of IsValid: with a path set and nothing loaded, both return false.
	bool IsNull() const { return SoftPath.IsNull() && !Weak.Get(); }
	bool IsValid() const { return Get() != nullptr; }
	const FSoftObjectPath& ToSoftObjectPath() const { return SoftPath; }
	TSoftObjectPtr& operator=(const T* Object) { Weak = Object; SoftPath = FSoftObjectPath(Object); return *this; }
	/** Forgets both the object and its path. */
	void Reset() { Weak.Reset(); SoftPath = FSoftObjectPath(); }
	// Does not load, so it gives null until the object has been resolved.
	T* operator->() const { return Get(); }

private:
	mutable TWeakObjectPtr<T> Weak;
	FSoftObjectPath SoftPath;
};
