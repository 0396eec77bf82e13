#include "TargetPolicy.h"

#include "CurlingPolicy.h"
#include "PetanquePolicy.h"
#include "SkeeballPolicy.h"

namespace TolvaneRunner
{
	TUniquePtr<ITargetPolicy> MakeTargetPolicy(TolvaneContent::EMatchLevel Discipline)
	{
		switch (Discipline)
		{
		case TolvaneContent::EMatchLevel::Petanque: return MakeUnique<FPetanquePolicy>();
		case TolvaneContent::EMatchLevel::Curling: return MakeUnique<FCurlingPolicy>();
		case TolvaneContent::EMatchLevel::Skeeball: return MakeUnique<FSkeeballPolicy>();
		default: return nullptr;
		}
	}
}
