#include "TargetPolicy.h"

#include "PetanquePolicy.h"

namespace TolvaneRunner
{
	TUniquePtr<ITargetPolicy> MakeTargetPolicy(TolvaneContent::EMatchLevel Discipline)
	{
		switch (Discipline)
		{
		case TolvaneContent::EMatchLevel::Petanque: return MakeUnique<FPetanquePolicy>();
		default: return nullptr;
		}
	}
}
