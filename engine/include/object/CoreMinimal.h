// The engine's common types: integers, math, strings, names, containers and object pointers.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMath.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "Templates/Function.h"
#include "Logging/LogMacros.h"
