// What the content files share: finding the game's native classes, making designer classes and assets, recording
// designer events, and bindings by name that stop the program when they do not resolve, so that a renamed member is
// caught at once, with the class and the member it named.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"

#include <optional>

class UActorComponent;
class UClass;
class UNiagaraSystem;
class UObject;
class UPhysicalMaterial;
class UStaticMesh;

namespace TolvaneContent
{
	/** Stops the program when a binding did not resolve, naming the class of On (a class or an object) and Member. */
	void RequireBinding(bool bOk, const UObject* On, const TCHAR* Member);

	/** A native class of the game by its registered name ("Ball"); stops the program when there is none. */
	UClass* NativeClass(const TCHAR* RegisteredName);

	/** Creates designer class Name deriving from Parent; stops the program when it cannot. */
	UClass* MakeDesignerClass(const TCHAR* Name, UClass* Parent);
	/** A registered designer class by its asset name ("BP_Ball"); stops the program when there is none. */
	UClass* RequireDesignerClass(const TCHAR* Name);

	/** Stops the program when what Path names did not load as the asset content registered there. */
	void RequireAsset(bool bLoaded, const TCHAR* Path);

	/** "<Folder><Name>.<Name>": where an asset is registered and loaded. */
	FString AssetPath(const TCHAR* Folder, const TCHAR* Name);
	void RegisterContentAsset(const TCHAR* Folder, const TCHAR* Name, UObject* Asset);

	/** What a body is made of; a density left unset keeps the engine's own. */
	struct FSurface
	{
		float Friction;
		float Restitution;
		float RollingResistance;
		std::optional<float> Density = std::nullopt;
	};
	UPhysicalMaterial* MakePhysicalMaterial(const FSurface& Surface);

	/** A box mesh registered under "/Game/Meshes/", its collision and bounds the box. */
	UStaticMesh* MakeBoxMesh(const TCHAR* Name, const FVector& Extent, const FVector& Center = FVector::ZeroVector);
	/** An effect that lasts Length seconds, registered under "/Game/FX/". */
	UNiagaraSystem* MakeEffect(const TCHAR* Name, float Length);

	/** Implements the designer event on Class so that every raise is written to the recorder. */
	void RecordIndexEvent(UClass* Class, const TCHAR* Event);
	void RecordPlainEvent(UClass* Class, const TCHAR* Event);

	/** Lets every actor of a designer class tick, so that its ReceiveTick runs. */
	void LetTick(UClass* Class);

	template <typename T>
	void BindDefault(UClass* Class, const TCHAR* Property, const T& Value)
	{
		RequireBinding(UE::Designer::SetDefault(Class, Property, Value), Class, Property);
	}

	template <typename T>
	void BindValue(UObject* Object, const TCHAR* Property, const T& Value)
	{
		RequireBinding(UE::Designer::SetValue(Object, Property, Value), Object, Property);
	}

	/** Reads a property that content relies on; stops the program when it does not resolve. */
	template <typename T>
	T ReadValue(const UObject* Object, const TCHAR* Property)
	{
		T Value{};
		RequireBinding(UE::Designer::GetValue(Object, Property, Value), Object, Property);
		return Value;
	}

	/** Calls a reflected function of the game by name; stops the program when it does not resolve. */
	template <typename... ArgsType>
	void BindCall(UObject* Object, const TCHAR* Function, const ArgsType&... Args)
	{
		RequireBinding(UE::Designer::Call(Object, Function, Args...), Object, Function);
	}

	/** Implements a designer event of Class; stops the program when the class has no such event. */
	template <typename... ArgsType, typename BodyType>
	void BindEvent(UClass* Class, const TCHAR* Event, BodyType&& Body)
	{
		RequireBinding(UE::Designer::ImplementEvent<ArgsType...>(Class, Event, std::forward<BodyType>(Body)), Class, Event);
	}

	/** Gives every actor of Class a component named Name; stops the program when it cannot. */
	void BindComponent(UClass* Class, UClass* ComponentClass, const TCHAR* Name, TFunction<void(UActorComponent*)> Setup = {},
		FName AttachParentName = NAME_None);
}
