/*
 * Sets up a character that is given an AI controller without further calls and turns to face its
 * movement instead of its controller's yaw.
 */
#include "NavigationTestTypes.h"

#include "AIController.h"
#include "GameFramework/CharacterMovementComponent.h"

ANavigationTestAgent::ANavigationTestAgent()
{
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
	AIControllerClass = AAIController::StaticClass();
	GetCharacterMovement()->NavAgentProps.AgentRadius = 34.f;
	GetCharacterMovement()->NavAgentProps.AgentHeight = 176.f;
	GetCharacterMovement()->bOrientRotationToMovement = true;
	bUseControllerRotationYaw = false;
}
