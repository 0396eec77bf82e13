#include "Modules/ModuleManager.h"
#include "Misc/App.h"
#include "Containers/UnrealString.h"

// A build without a game module keeps the engine's defaults; a primary game module's definition replaces this one.
__attribute__((weak)) TCHAR GInternalProjectName[64] = "";
TCHAR GInternalTargetName[64] = "UnrealGame";

namespace UE::Modules::Private
{
	FTargetNameRegistration::FTargetNameRegistration(const TCHAR* Name)
	{
		FCString::Strncpy(GInternalTargetName, Name, UE_ARRAY_COUNT(GInternalTargetName));
	}
}

const TCHAR* FApp::GetProjectName() { return GInternalProjectName; }
const TCHAR* FApp::GetBuildTargetName() { return GInternalTargetName; }

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializeStaticallyLinkedModule Initializer)
{
	if (Initializers.find(ModuleName) == Initializers.end()) { Order.Add(ModuleName); }
	Initializers[ModuleName] = Initializer;
}

bool FModuleManager::IsModuleRegistered(FName ModuleName) const
{
	return Initializers.find(ModuleName) != Initializers.end();
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
	if (IModuleInterface* Existing = GetModule(ModuleName)) { return Existing; }
	const auto It = Initializers.find(ModuleName);
	if (It == Initializers.end() || !It->second) { return nullptr; }
	IModuleInterface* Module = It->second();
	if (!Module) { return nullptr; }
	Loaded[ModuleName] = TUniquePtr<IModuleInterface>(Module);
	Module->StartupModule();
	return Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(FName ModuleName)
{
	IModuleInterface* Module = LoadModule(ModuleName);
	checkf(Module, "Module %s could not be loaded", *ModuleName.ToString());
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	const auto It = Loaded.find(ModuleName);
	return It == Loaded.end() ? nullptr : It->second.get();
}

void FModuleManager::LoadAllRegisteredModules()
{
	for (FName Name : Order) { LoadModule(Name); }
}

void FModuleManager::UnloadModulesAtShutdown()
{
	for (int32 i = Order.Num() - 1; i >= 0; --i)
	{
		const auto It = Loaded.find(Order[i]);
		if (It != Loaded.end() && It->second->SupportsAutomaticShutdown())
		{
			It->second->PreUnloadCallback();
			It->second->ShutdownModule();
			Loaded.erase(It);
		}
	}
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
	return Order;
}
