// UPackage: the outer of a module's reflected types, or of assets.
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
public:
	static UClass* StaticClass();
	EPackageFlags PackageFlags = PKG_None;
	bool HasAnyPackageFlags(EPackageFlags F) const { return (PackageFlags & F) != PKG_None; }
};

COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UPackage* FindPackage(UObject* Outer, const TCHAR* PackageName);
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
