#pragma once

#include "CoreTypes.h"

/// The interface every module implements. The headless layer loads modules by linking them, so start-up and
/// shut-down run once per process, in link order, from FModuleManager.
class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	/// Called once after the module's library is loaded and its classes are registered.
	virtual void StartupModule() {}

	/// Called once before the process ends or the module is unloaded.
	virtual void ShutdownModule() {}

	/// True for modules that hold game code (the primary game module).
	virtual bool IsGameModule() const { return false; }
};

/// A module with no start-up or shut-down work of its own.
class FDefaultModuleImpl : public IModuleInterface
{
};

/// The default implementation for a game module.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};
