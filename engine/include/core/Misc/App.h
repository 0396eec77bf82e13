/*
 * Declares static lookups that return the project and build target names.
 */
#pragma once

#include "CoreTypes.h"

class FApp
{
public:
	static const TCHAR* GetProjectName();
	static const TCHAR* GetBuildTargetName();
};
