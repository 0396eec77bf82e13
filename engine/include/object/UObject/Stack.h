// The call frame a native function's entry reads its parameters from.
#pragma once

#include "CoreTypes.h"
#include "UObject/Class.h"

struct FFrame
{
	FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
		: Object(InObject), Node(InNode), Locals(static_cast<uint8*>(InLocals)) {}

	/** The next declared parameter, in place in the parameter record. */
	template <typename T>
	T& StepParam()
	{
		check(Node && ParamIndex < Node->NumParms);
		FProperty* Param = Node->Params[ParamIndex++];
		return *reinterpret_cast<T*>(Locals + Param->GetOffset_ForInternal());
	}
	void Finish() { bFinished = true; }

	UObject* Object;
	UFunction* Node;
	uint8* Locals;
	int32 ParamIndex = 0;
	bool bFinished = false;
};

#define RESULT_DECL void* const Z_Param__Result
#define P_FINISH Stack.Finish()
