#include "GameFramework/DamageType.h"

UDamageType::UDamageType()
{
	bCausedByWorld = false;
	bScaleMomentumByMass = true;
	bRadialDamageVelChange = false;
	DamageImpulse = 800.f;
	DestructibleImpulse = 800.f;
	DestructibleDamageSpreadScale = 1.f;
	DamageFalloff = 1.f;
}
