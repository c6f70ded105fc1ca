#include "Modules/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

FModuleManager::~FModuleManager()
{
	for (FModuleEntry* Entry : Modules)
	{
		delete Entry;
	}
	Modules.Empty();
}

void FModuleManager::RegisterModule(FName ModuleName, std::unique_ptr<IModuleInterface> Module)
{
	if (IsModuleLoaded(ModuleName) || !Module)
	{
		return;
	}
	Modules.Add(new FModuleEntry{ModuleName, std::move(Module), false});
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
	return GetModule(ModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	for (const FModuleEntry* Entry : Modules)
	{
		if (Entry->Name == ModuleName)
		{
			return Entry->Module.get();
		}
	}
	return nullptr;
}

TArray<FName> FModuleManager::GetModuleNames() const
{
	TArray<FName> Names;
	for (const FModuleEntry* Entry : Modules)
	{
		Names.Add(Entry->Name);
	}
	return Names;
}

void FModuleManager::StartupAllModules()
{
	for (FModuleEntry* Entry : Modules)
	{
		if (!Entry->bStarted)
		{
			Entry->bStarted = true;
			Entry->Module->StartupModule();
		}
	}
}

void FModuleManager::ShutdownAllModules()
{
	for (int32 Index = Modules.Num() - 1; Index >= 0; --Index)
	{
		FModuleEntry* Entry = Modules[Index];
		if (Entry->bStarted)
		{
			Entry->bStarted = false;
			Entry->Module->ShutdownModule();
		}
	}
}
