#pragma once

#include "CoreMinimal.h"
#include "NiagaraTypes.h"
#include "Templates/SharedPointer.h"

class UNiagaraComponent;

/**
 * What the engine hands out for a component's running system instance. Nothing is simulated headless: the controller
 * answers from its component's activation state. The component makes one when it first makes an instance and lets it
 * go when the instance is dropped; a controller kept past that answers Disabled.
 */
class NIAGARA_API FNiagaraSystemInstanceController
{
public:
	explicit FNiagaraSystemInstanceController(const UNiagaraComponent* InComponent) : Component(InComponent) {}

	/// The instance's execution state (Disabled once the component let the instance go).
	ENiagaraExecutionState GetActualExecutionState() const;
	/// The state the instance was asked to reach (Disabled once the component let the instance go).
	ENiagaraExecutionState GetRequestedExecutionState() const;

private:
	friend class UNiagaraComponent;
	const UNiagaraComponent* Component = nullptr;
};

using FNiagaraSystemInstanceControllerPtr = TSharedPtr<FNiagaraSystemInstanceController, ESPMode::ThreadSafe>;
using FNiagaraSystemInstanceControllerConstPtr =
	TSharedPtr<const FNiagaraSystemInstanceController, ESPMode::ThreadSafe>;
