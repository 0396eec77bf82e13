/*
 * Helps bind delegates to reflected functions by name: it cuts the name out of the bind macro's
 * text and logs bindings and calls that fail.
 */
#include "Delegates/DelegateCombinations.h"

#include "Logging/LogMacros.h"

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogDelegates, Log, All);

namespace UE::Delegates::Private
{
FName FunctionNameFromMacroText(const TCHAR* MacroText)
{
	const TCHAR* Name = MacroText;
	for (const TCHAR* Cursor = MacroText; *Cursor; ++Cursor)
	{
		// The name starts after the last of these characters, so "&AMyActor::OnHit" gives "OnHit";
		// text without any is used whole.
		if (*Cursor == ':' || *Cursor == '&' || *Cursor == ' ')
		{
			Name = Cursor + 1;
		}
	}
	return FName(Name);
}

void CheckBindable(const UObject* Object, FName FunctionName)
{
	// A null object is passed over silently.
	if (Object && !Object->FindFunction(FunctionName))
	{
		UE_LOG(LogDelegates, Error, "%s has no reflected function %s to bind; mark it UFUNCTION()", *Object->GetName(), *FunctionName.ToString());
	}
}

void ReportCallFailure(const UObject* Object, FName FunctionName)
{
	UE_LOG(LogDelegates, Error, "Could not call %s on %s: %s", *FunctionName.ToString(), *Object->GetName(), *UE::Designer::LastError());
}
} // namespace UE::Delegates::Private
