#include "engine/effects/EffectsTestTypes.h"
#include "NiagaraComponent.h"

void AEffectsTestListener::OnSystemFinished(UNiagaraComponent* PSystem)
{
	Finished.Add(PSystem);
	if (bDeactivateAgain && PSystem) { PSystem->Deactivate(); }
}
