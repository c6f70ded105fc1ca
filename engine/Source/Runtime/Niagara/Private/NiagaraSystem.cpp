#include "NiagaraSystem.h"

FBox UNiagaraSystem::GetFixedBounds() const
{
	return bFixedBounds ? FixedBounds : FBox(ForceInit);
}
