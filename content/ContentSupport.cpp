/*
 * Builds designer classes and assets on top of the engine's designer layer and turns every failed
 * lookup or binding into an immediate stop. Class lookups, asset checks and bindings hand their
 * result to a small check that returns on success, and otherwise formats a message and aborts.
 * Mesh and effect makers create an object, fill it in and register it under a path built in one
 * place, so loading by that path finds it.
 */
#include "ContentSupport.h"

#include "DesignerContent.h"
#include "Recorder.h"
#include "SoundContent.h"

#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "NiagaraSystem.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "StandIn/Objects.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace TolvaneContent
{
	namespace
	{
		FString ClassNameOf(const UObject* On)
		{
			if (!On)
			{
				return TEXT("None");
			}
			// A class passed in is named itself; asking it for GetClass() would name the metaclass
			// instead.
			const UClass* AsClass = Cast<UClass>(On);
			return AsClass ? AsClass->GetName() : On->GetClass()->GetName();
		}

		[[noreturn]] void StopContent(const FString& Message)
		{
			std::fprintf(stderr, "content: %s\n", *Message);
			std::abort();
		}

		void RequireClass(UClass* Class, const TCHAR* Kind, const TCHAR* Name)
		{
			if (!Class)
			{
				StopContent(FString::Printf(TEXT("%s class %s is not registered"), Kind, Name));
			}
		}
	}

	void RequireBinding(bool bOk, const UObject* On, const TCHAR* Member)
	{
		if (bOk)
		{
			return;
		}
		const FString& Why = UE::Designer::LastError();
		// The designer layer's own error wins; with none, a null On is told apart from a member
		// that was not found.
		StopContent(FString::Printf(TEXT("binding %s.%s did not resolve: %s"), *ClassNameOf(On), Member,
			Why.IsEmpty() ? (On ? TEXT("not found") : TEXT("there is nothing to bind on")) : *Why));
	}

	UClass* NativeClass(const TCHAR* RegisteredName)
	{
		// Registers native classes still waiting from module load, so the lookup by name can find
		// them.
		ProcessNewlyLoadedUObjects();
		UClass* Class = UE::StandIn::FindFirstClassByName(RegisteredName);
		RequireClass(Class, TEXT("native"), RegisteredName);
		return Class;
	}

	UClass* MakeDesignerClass(const TCHAR* Name, UClass* Parent)
	{
		UClass* Class = UE::Designer::CreateClass(Name, Parent);
		// The parent stands in as the owner, so a failed BP_Ball under Ball reads "binding
		// Ball.BP_Ball did not resolve".
		RequireBinding(Class != nullptr, Parent, Name);
		return Class;
	}

	UClass* RequireDesignerClass(const TCHAR* Name)
	{
		UClass* Class = FindDesignerClass(Name);
		RequireClass(Class, TEXT("designer"), Name);
		return Class;
	}

	void RequireAsset(bool bLoaded, const TCHAR* Path)
	{
		if (!bLoaded)
		{
			StopContent(FString::Printf(TEXT("asset %s does not load"), Path));
		}
	}

	FString AssetPath(const TCHAR* Folder, const TCHAR* Name)
	{
		// Folder must end in a slash, as none is added: "/Game/FX/" and "Spark" give
		// "/Game/FX/Spark.Spark".
		return FString(Folder) + Name + TEXT(".") + Name;
	}

	void RegisterContentAsset(const TCHAR* Folder, const TCHAR* Name, UObject* Asset)
	{
		UE::StandIn::RegisterAsset(*AssetPath(Folder, Name), Asset);
	}

	UPhysicalMaterial* MakePhysicalMaterial(const FSurface& Surface)
	{
		UPhysicalMaterial* Material = NewObject<UPhysicalMaterial>();
		Material->Friction = Surface.Friction;
		Material->Restitution = Surface.Restitution;
		Material->RollingResistance = Surface.RollingResistance;
		if (Surface.Density)
		{
			Material->Density = *Surface.Density;
		}
		return Material;
	}

	UStaticMesh* MakeBoxMesh(const TCHAR* Name, const FVector& Extent, const FVector& Center)
	{
		UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName(Name));
		Mesh->SetBoxCollision(Extent, Center);
		Mesh->BoundsOrigin = Center;
		Mesh->BoundsExtent = Extent;
		RegisterContentAsset(TEXT("/Game/Meshes/"), Name, Mesh);
		return Mesh;
	}

	UNiagaraSystem* MakeEffect(const TCHAR* Name, float Length)
	{
		UNiagaraSystem* System = NewObject<UNiagaraSystem>(nullptr, UNiagaraSystem::StaticClass(), FName(Name));
		System->Duration = Length;
		RegisterContentAsset(TEXT("/Game/FX/"), Name, System);
		return System;
	}

	void RecordIndexEvent(UClass* Class, const TCHAR* Event)
	{
		// The body keeps the Event pointer, not a copy of the text, so callers must pass a string
		// that outlives the class, such as a literal.
		BindEvent<int32>(Class, Event, [Event](UObject* Self, int32 Index) {
			FRecorder::Get().Record(Self, Event, Index);
			PlayEventSound(Self, Event, Index);
		});
	}

	void RecordPlainEvent(UClass* Class, const TCHAR* Event)
	{
		BindEvent<>(Class, Event, [Event](UObject* Self) { FRecorder::Get().Record(Self, Event); });
	}

	void LetTick(UClass* Class)
	{
		// Class must derive from AActor, because the cast's result is used without a null check.
		UE::Designer::AddInitializer(Class, [](UObject* Object) { Cast<AActor>(Object)->PrimaryActorTick.bCanEverTick = true; });
	}

	void BindComponent(UClass* Class, UClass* ComponentClass, const TCHAR* Name, TFunction<void(UActorComponent*)> Setup, FName AttachParentName)
	{
		RequireBinding(UE::Designer::AddComponent(Class, ComponentClass, FName(Name), AttachParentName, std::move(Setup)), Class, Name);
	}
}
