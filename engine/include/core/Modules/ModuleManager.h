// FModuleManager: statically linked modules register an initializer; loading calls it once and keeps the module.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"
#include "Templates/UniquePtr.h"
#include <unordered_map>

using FInitializeStaticallyLinkedModule = IModuleInterface* (*)();

class FModuleManager
{
public:
	static FModuleManager& Get();

	void RegisterStaticallyLinkedModule(FName ModuleName, FInitializeStaticallyLinkedModule Initializer);
	bool IsModuleRegistered(FName ModuleName) const;
	/** Creates and starts the module on its first load; null for a module nobody registered. */
	IModuleInterface* LoadModule(FName ModuleName);
	IModuleInterface& LoadModuleChecked(FName ModuleName);
	IModuleInterface* GetModule(FName ModuleName) const;
	bool IsModuleLoaded(FName ModuleName) const { return GetModule(ModuleName) != nullptr; }
	/** Loads every registered module, in registration order. */
	void LoadAllRegisteredModules();
	void UnloadModulesAtShutdown();
	TArray<FName> GetRegisteredModuleNames() const;

private:
	TArray<FName> Order;
	std::unordered_map<FName, FInitializeStaticallyLinkedModule> Initializers;
	std::unordered_map<FName, TUniquePtr<IModuleInterface>> Loaded;
};

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};

template <typename ModuleClass>
struct FStaticallyLinkedModuleRegistrant
{
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
	}
	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

/** The engine's project-name buffer; the primary game module supplies its initial value. */
extern TCHAR GInternalProjectName[64];
/** The build-target name, set once at start by the primary game module. */
extern TCHAR GInternalTargetName[64];

namespace UE::Modules::Private
{
	struct FTargetNameRegistration
	{
		explicit FTargetNameRegistration(const TCHAR* Name);
	};
}

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName)); \
	extern "C" void IMPLEMENT_MODULE_##ModuleName() {}

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

#define UE_MODULE_STRINGIZE_INNER(x) #x
#define UE_MODULE_STRINGIZE(x) UE_MODULE_STRINGIZE_INNER(x)

#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	TCHAR GInternalProjectName[64] = TEXT(GameName); \
	static UE::Modules::Private::FTargetNameRegistration GTargetNameRegistration##ModuleName(TEXT(UE_MODULE_STRINGIZE(UE_TARGET_NAME))); \
	IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
