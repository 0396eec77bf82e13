// The world's collision queries take these: shapes, ignore lists, object types and responses.
#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/HitResult.h"
