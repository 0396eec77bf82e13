// Checked casts between reflected classes.
#pragma once

#include "UObject/Class.h"
#include <type_traits>

template <typename To, typename From>
To* Cast(From* Src)
{
	// An upcast is settled at compile time, with no IsA call; null passes through.
	if constexpr (std::is_base_of_v<To, From>)
	{
		return Src;
	}
	else
	{
		return (Src && Src->IsA(To::StaticClass())) ? static_cast<To*>(Src) : nullptr;
	}
}

template <typename To, typename From>
const To* Cast(const From* Src)
{
	// Removing const selects the overload above instead of this one again; the return type
	// restores it.
	return Cast<To>(const_cast<From*>(Src));
}

template <typename To, typename From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	// Null input is allowed and gives null; only a non-null object of the wrong class fails.
	checkf(Src == nullptr || Result != nullptr, "Cast of %s to %s failed", *Src->GetName(), *To::StaticClass()->GetName());
	return Result;
}

template <typename To, typename From>
To* ExactCast(From* Src)
{
	// Unlike Cast, refuses objects of a subclass of To.
	return (Src && Src->GetClass() == To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
}
