#include "GameFramework/Info.h"

AInfo::AInfo()
{
	PrimaryActorTick.bCanEverTick = false;
}
