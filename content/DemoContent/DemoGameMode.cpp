#include "DemoGameMode.h"

#include "DemoPlayerCharacter.h"

ADemoGameMode::ADemoGameMode()
{
	DefaultPawnClass = ADemoPlayerCharacter::StaticClass();
}
