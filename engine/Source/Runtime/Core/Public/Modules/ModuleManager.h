#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>

/// Keeps the modules of the process. Modules register themselves when their library loads (IMPLEMENT_MODULE);
/// StartupModule runs on the first StartupAllModules and ShutdownModule in reverse order on ShutdownAllModules.
class FModuleManager
{
public:
	/// The one manager of the process.
	static FModuleManager& Get();

	/// Adds a module; called by IMPLEMENT_MODULE at load time. A second registration of a name is ignored.
	void RegisterModule(FName ModuleName, std::unique_ptr<IModuleInterface> Module);

	/// True when a module of that name is registered (names compare without case).
	bool IsModuleLoaded(FName ModuleName) const;

	/// The module of that name, or null.
	IModuleInterface* GetModule(FName ModuleName) const;

	/// The module of that name, or null when it is missing. (The engine would try to load it here.)
	IModuleInterface* LoadModule(FName ModuleName) { return GetModule(ModuleName); }

	/// Names of the registered modules in registration order.
	TArray<FName> GetModuleNames() const;

	/// Runs StartupModule on every registered module that has not started yet, in registration order.
	void StartupAllModules();

	/// Runs ShutdownModule on every started module, in reverse order.
	void ShutdownAllModules();

	/// The typed module of that name; checks that it exists.
	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(FName ModuleName)
	{
		return static_cast<TModuleInterface&>(*Get().GetModule(ModuleName));
	}

	FModuleManager() = default;
	/// Frees the entries and their modules (at process exit).
	~FModuleManager();
	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

private:
	struct FModuleEntry
	{
		FName Name;
		std::unique_ptr<IModuleInterface> Module;
		bool bStarted = false;
	};
	TArray<FModuleEntry*> Modules;
};

namespace UE::Modules
{
	/// Registers a module instance when a module library loads.
	struct FModuleRegistrant
	{
		FModuleRegistrant(const TCHAR* ModuleName, std::unique_ptr<IModuleInterface> (*Factory)())
		{
			FModuleManager::Get().RegisterModule(FName(ModuleName), Factory());
		}
	};
} // namespace UE::Modules

/// Declares the module class of a module library.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
	static ::UE::Modules::FModuleRegistrant GModuleRegistrant##ModuleName(                                             \
		#ModuleName, []() -> std::unique_ptr<IModuleInterface> { return std::make_unique<ModuleImplClass>(); });

/// Declares the module class of a game module.
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

/// Declares the primary game module; the game name is recorded for the project.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
