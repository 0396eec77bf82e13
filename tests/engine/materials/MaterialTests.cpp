// Materials on mesh slots, and material assets loaded by path.
#include "engine/physics/PhysicsTestTypes.h"
#include "StandIn/Framework.h"
#include "StandIn/Objects.h"

#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// Owns one world for the length of a test. The destructor also runs when an ASSERT leaves the
	// test early, and copying is deleted because two copies would destroy the same world twice.
	struct FMeshWorld
	{
		FMeshWorld() { World = UWorld::CreateWorld(UE::StandIn::FWorldSetup()); }
		~FMeshWorld() { World->DestroyWorld(); }
		FMeshWorld(const FMeshWorld&) = delete;
		FMeshWorld& operator=(const FMeshWorld&) = delete;
		UWorld* World = nullptr;
	};

	// Creates the object inside its own package and registers it under "Package.Name", the path
	// that LoadObject is later asked for. Registration has to come before the first load.
	template <typename T>
	T* MakeAsset(const TCHAR* PackageName, const TCHAR* Name)
	{
		T* Asset = NewObject<T>(CreatePackage(PackageName), FName(Name));
		UE::StandIn::RegisterAsset(*(FString(PackageName) + TEXT(".") + Name), Asset);
		return Asset;
	}
}

TEST(MeshMaterials, OverridesArePerSlotAndFallBackToTheMeshsMaterials)
{
	FMeshWorld W;
	// The component starts without a mesh, hence no slots and a null material below.
	UStaticMeshComponent* Mesh = W.World->SpawnActor<APhysicsTestMesh>()->Mesh;
	UMaterialInstanceConstant* Red = NewObject<UMaterialInstanceConstant>();
	UMaterialInstanceConstant* Blue = NewObject<UMaterialInstanceConstant>();
	EXPECT_EQ(Mesh->GetNumMaterials(), 0);
	EXPECT_EQ(Mesh->GetMaterial(0), nullptr);

	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
	UMaterial* ShapeMaterial = LoadObject<UMaterial>(nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
	// Checked first because a null here would let the fallback comparisons pass when GetMaterial
	// returns null as well.
	ASSERT_NE(ShapeMaterial, nullptr);
	ASSERT_TRUE(Mesh->SetStaticMesh(Cube));
	EXPECT_EQ(Mesh->GetNumMaterials(), 1);
	EXPECT_EQ(Mesh->GetMaterial(0), ShapeMaterial);

	// Setting a slot past the end grows the overrides with empty slots; the count stays the mesh's.
	Mesh->SetMaterial(2, Red);
	// Index 2 needs three entries, of which 0 and 1 are empty. Slot 0 falls back to the mesh's
	// material, while slot 1 has nothing to fall back to, as the mesh has one slot.
	EXPECT_EQ(Mesh->GetNumOverrideMaterials(), 3);
	EXPECT_EQ(Mesh->GetMaterial(2), Red);
	EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
	EXPECT_EQ(Mesh->GetMaterial(0), ShapeMaterial);
	EXPECT_EQ(Mesh->GetNumMaterials(), 1);

	Mesh->SetMaterial(0, Blue);
	EXPECT_EQ(Mesh->GetMaterial(0), Blue);
	// The list covers the mesh's slots only, so Red in slot 2 is left out.
	EXPECT_EQ(Mesh->GetMaterials(), (TArray<UMaterialInterface*>{Blue}));
	// Setting null clears the override and brings the mesh's own material back.
	Mesh->SetMaterial(0, nullptr);
	EXPECT_EQ(Mesh->GetMaterial(0), ShapeMaterial);
	// A negative index is ignored: nothing is stored and the override count stays at 3.
	Mesh->SetMaterial(-1, Blue);
	EXPECT_EQ(Mesh->GetNumOverrideMaterials(), 3);

	// Overrides belong to the component, not the mesh: a new mesh shows them in its slots.
	UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
	Mesh->SetMaterial(0, Red);
	ASSERT_TRUE(Mesh->SetStaticMesh(Sphere));
	EXPECT_EQ(Mesh->GetMaterial(0), Red);
	// The Cube asset kept its material through all the overrides made on the component.
	EXPECT_EQ(Cube->GetMaterial(0), ShapeMaterial);
}

TEST(MeshMaterials, MaterialsAndInstancesLoadInEveryPathForm)
{
	UMaterial* Material = MakeAsset<UMaterial>(TEXT("/Game/Materials/M_TestClay"), TEXT("M_TestClay"));
	UMaterialInstanceConstant* Instance = MakeAsset<UMaterialInstanceConstant>(TEXT("/Game/Materials/MI_TestGlass"), TEXT("MI_TestGlass"));
	struct FCase
	{
		const TCHAR* Path;
		UMaterialInterface* Expected;
	};
	// Each asset appears in four spellings: package with object name, package alone, and the
	// quoted form with a short or a full class prefix. All must return the same object, not merely
	// an equal one.
	const FCase Cases[] = {
		{TEXT("/Game/Materials/M_TestClay.M_TestClay"), Material},
		{TEXT("/Game/Materials/M_TestClay"), Material},
		{TEXT("Material'/Game/Materials/M_TestClay.M_TestClay'"), Material},
		{TEXT("/Script/Engine.Material'/Game/Materials/M_TestClay.M_TestClay'"), Material},
		{TEXT("/Game/Materials/MI_TestGlass.MI_TestGlass"), Instance},
		{TEXT("/Game/Materials/MI_TestGlass"), Instance},
		{TEXT("MaterialInstanceConstant'/Game/Materials/MI_TestGlass.MI_TestGlass'"), Instance},
		{TEXT("/Script/Engine.MaterialInstanceConstant'/Game/Materials/MI_TestGlass.MI_TestGlass'"), Instance},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, Case.Path), Case.Expected) << Case.Path;
	}
	EXPECT_EQ(LoadObject<UMaterial>(nullptr, TEXT("/Script/Engine.Material'/Game/Materials/M_TestClay.M_TestClay'")), Material);
	// An instance also loads through its base class, with the same pointer as a result.
	EXPECT_EQ(LoadObject<UMaterialInstance>(nullptr, TEXT("/Game/Materials/MI_TestGlass")), Instance);
	EXPECT_EQ(LoadObject<UMaterialInstanceConstant>(nullptr, TEXT("/Game/Materials/MI_TestGlass")), Instance);
	// The class must fit as well as the path.
	EXPECT_EQ(LoadObject<UMaterial>(nullptr, TEXT("/Game/Materials/MI_TestGlass")), nullptr);
	// The reverse mismatch: a plain material is not an instance, so the result is null although
	// the path exists.
	EXPECT_EQ(LoadObject<UMaterialInstance>(nullptr, TEXT("/Game/Materials/M_TestClay")), nullptr);
	// An unregistered path gives null.
	EXPECT_EQ(LoadObject<UMaterial>(nullptr, TEXT("/Game/Materials/M_Missing")), nullptr);
}
