#pragma once

/// Constructor tag: initialise the value (math types: to zero or identity).
enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

/// Constructor tag: leave the value uninitialised, for speed.
enum ENoInit
{
	NoInit
};

/// Constructor tag for types that are made in place later.
enum EInPlace
{
	InPlace
};
