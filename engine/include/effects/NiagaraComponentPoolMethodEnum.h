// ENCPoolMethod: how a spawned effect component is pooled.
#pragma once

#include "CoreMinimal.h"
#include "NiagaraComponentPoolMethodEnum.generated.h"

UENUM()
enum class ENCPoolMethod : uint8
{
	/** Not pooled: the component is made for this spawn and destroyed, or kept, as its auto-destroy flag says. */
	None,
	/** Back to the pool when the system completes. */
	AutoRelease,
	/** Kept until the caller releases it to the pool. */
	ManualRelease,
	ManualRelease_OnComplete UMETA(Hidden),
	FreeInPool UMETA(Hidden),
};
