/*
 * Exercises components inside a live test world: transforms passed down attachment chains,
 * attachment rules, late registration and ticking, destruction, child actors, classes assembled
 * through UE::Designer, and loading by path. The tests share no world; a test, or a single case of
 * the last one, builds its own FTestWorld and spawns into it. Order of calls is judged through the
 * shared event log, which is cleared just before a frame of interest, and transform hook calls
 * through counters on the test component.
 */
#include "engine/framework/FrameworkTestWorld.h"

#include "Components/ChildActorComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/StaticMesh.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FrameworkTest;

namespace
{
	bool Near(const FVector& A, const FVector& B, double Tolerance = 1e-6) { return A.Equals(B, Tolerance); }

	// The owner is passed as outer, which is how the component finds its actor. SetupAttachment
	// only notes the parent and is meant for a component that is not registered yet, so it has to
	// come before RegisterComponent, which makes the attachment real.
	UFrameworkTestComponent* AddChild(AActor* Owner, USceneComponent* Parent, const TCHAR* Name)
	{
		UFrameworkTestComponent* Child = NewObject<UFrameworkTestComponent>(Owner, FName(Name));
		Child->SetupAttachment(Parent);
		Child->RegisterComponent();
		return Child;
	}
}

TEST(FrameworkComponents, ChildrenFollowParentsThroughTheTransformHook)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"));
	UFrameworkTestComponent* Arm = AddChild(Actor, Actor->Comp, TEXT("Arm"));
	UFrameworkTestComponent* Hand = AddChild(Actor, Arm, TEXT("Hand"));
	Arm->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
	Hand->SetRelativeLocation(FVector(10.0, 0.0, 0.0));

	// The setup moves above may already have raised these counters, so the test compares against a
	// snapshot. A combined move and rotation must then cost one hook call per component, not one
	// for each half.
	const int32 RootUpdates = Actor->Comp->TransformUpdates;
	const int32 HandUpdates = Hand->TransformUpdates;
	// A yaw of 90 turns local X into world Y. Arm's offset (100, 0, 0) becomes (0, 100, 0) and the
	// actor's height adds 50; Hand lies 10 further along the same direction, at Y 110.
	Actor->SetActorLocationAndRotation(FVector(0.0, 0.0, 50.0), FRotator(0.0, 90.0, 0.0));
	EXPECT_EQ(Actor->Comp->TransformUpdates, RootUpdates + 1);
	EXPECT_EQ(Hand->TransformUpdates, HandUpdates + 1);
	EXPECT_TRUE(Near(Arm->GetComponentLocation(), FVector(0.0, 100.0, 50.0)));
	EXPECT_TRUE(Near(Hand->GetComponentLocation(), FVector(0.0, 110.0, 50.0)));
	EXPECT_TRUE(Near(Hand->GetForwardVector(), FVector(0.0, 1.0, 0.0)));
	EXPECT_EQ(Hand->GetRelativeLocation(), FVector(10.0, 0.0, 0.0));
	EXPECT_EQ(Arm->GetAttachParent(), Actor->Comp);
	EXPECT_EQ(Actor->Comp->GetAttachChildren(), (TArray<USceneComponent*>{Arm}));
	EXPECT_EQ(Hand->GetAttachParentActor(), Actor);

	// From Arm at (0, 100, 50) the origin is (0, -100, -50) away in world axes. Undoing the yaw of
	// 90 turns that into (-100, 0, -50) in Arm's own axes, which is what the relative location
	// must hold.
	Hand->SetWorldLocation(FVector(0.0, 0.0, 0.0));
	EXPECT_TRUE(Near(Hand->GetRelativeLocation(), FVector(-100.0, 0.0, -50.0)));
	// The actor's scale stretches the offsets of its children as well: Arm's 100 becomes 200. A
	// world scale of 1 under a parent scale of 2 is then stored as 1 / 2 = 0.5.
	Actor->SetActorScale3D(FVector(2.0, 2.0, 2.0));
	EXPECT_TRUE(Near(Arm->GetComponentLocation(), FVector(0.0, 200.0, 50.0)));
	EXPECT_TRUE(Near(Hand->GetComponentScale(), FVector(2.0, 2.0, 2.0)));
	Hand->SetWorldScale3D(FVector(1.0, 1.0, 1.0));
	EXPECT_TRUE(Near(Hand->GetRelativeScale3D(), FVector(0.5, 0.5, 0.5)));

	// The rotator must come back as it was given; a trip through a quaternion would return the
	// equal angle -170 instead of 190.
	Arm->SetRelativeRotation(FRotator(0.0, 190.0, 0.0));
	EXPECT_EQ(Arm->GetRelativeRotation(), FRotator(0.0, 190.0, 0.0));
	Actor->SetActorRotation(FRotator(0.0, 0.0, 0.0));
	EXPECT_EQ(Actor->GetActorRotation(), FRotator::ZeroRotator);
}

TEST(FrameworkComponents, AttachmentRulesDecideWhatIsKept)
{
	FTestWorld W;
	AFrameworkTestActor* Parent = W.Spawn<AFrameworkTestActor>(TEXT("P"), FVector(100.0, 0.0, 0.0));
	Parent->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Parent->SetActorScale3D(FVector(2.0, 2.0, 2.0));

	struct FCase { const char* Name; const FAttachmentTransformRules& Rules; FVector World; FVector Relative; FVector Scale; };
	// KeepRelative reads (10, 0, 15) in the parent's space: times 2 is (20, 0, 30), turned by 90
	// is (0, 20, 30), plus the parent's place is (100, 20, 30). KeepWorld goes the other way: (10,
	// 0, 30) minus (100, 0, 0) is (-90, 0, 30), turned back (0, 90, 30), halved (0, 45, 15). The
	// snap rows land on the parent and differ only in scale.
	const FCase Cases[] = {
		{"KeepRelative", FAttachmentTransformRules::KeepRelativeTransform, FVector(100.0, 20.0, 30.0), FVector(10.0, 0.0, 15.0), FVector(2.0, 2.0, 2.0)},
		{"KeepWorld", FAttachmentTransformRules::KeepWorldTransform, FVector(10.0, 0.0, 30.0), FVector(0.0, 45.0, 15.0), FVector(1.0, 1.0, 1.0)},
		{"SnapIncludingScale", FAttachmentTransformRules::SnapToTargetIncludingScale, FVector(100.0, 0.0, 0.0), FVector::ZeroVector, FVector(2.0, 2.0, 2.0)},
		{"SnapNotIncludingScale", FAttachmentTransformRules::SnapToTargetNotIncludingScale, FVector(100.0, 0.0, 0.0), FVector::ZeroVector, FVector(1.0, 1.0, 1.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AFrameworkTestActor* Child = W.Spawn<AFrameworkTestActor>(TEXT("C"));
		// The child has no parent yet, so this relative location is also its world location.
		// Comparing with std::string compares the characters; two const char pointers would
		// compare addresses.
		Child->Comp->SetRelativeLocation(Case.Name == std::string("KeepRelative") ? FVector(10.0, 0.0, 15.0) : FVector(10.0, 0.0, 30.0));
		ASSERT_TRUE(Child->AttachToActor(Parent, Case.Rules));
		EXPECT_TRUE(Near(Child->GetActorLocation(), Case.World, 1e-4)) << Child->GetActorLocation().X << "," << Child->GetActorLocation().Y << "," << Child->GetActorLocation().Z;
		EXPECT_TRUE(Near(Child->GetActorScale3D(), Case.Scale, 1e-6));
		if (Case.Name != std::string("KeepRelative")) { EXPECT_TRUE(Near(Child->Comp->GetRelativeLocation(), Case.Relative, 1e-4)); }
		EXPECT_EQ(Child->GetAttachParentActor(), Parent);
		Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
		EXPECT_TRUE(Near(Child->GetActorLocation(), Case.World, 1e-4));
		EXPECT_EQ(Child->GetAttachParentActor(), nullptr);
	}
	// Attaching a component to itself or to null must be refused with false.
	EXPECT_FALSE(Parent->Comp->AttachToComponent(Parent->Comp, FAttachmentTransformRules::KeepWorldTransform));
	EXPECT_FALSE(Parent->Comp->AttachToComponent(nullptr, FAttachmentTransformRules::KeepWorldTransform));
}

TEST(FrameworkComponents, RuntimeComponentsRegisterTickAndBeginPlayOnlyWhenRegistered)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"));
	UFrameworkTestComponent* Late = NewObject<UFrameworkTestComponent>(Actor, FName(TEXT("Late")));
	Late->Label = TEXT("Late");
	EXPECT_EQ(Late->GetOwner(), Actor);
	EXPECT_FALSE(Late->IsRegistered());
	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"A.Tick", "A.Comp.Tick"}));

	// The actor is already in play, so registering must also run the component's BeginPlay at
	// once, without waiting for a frame.
	Late->RegisterComponent();
	EXPECT_TRUE(Late->IsRegistered());
	EXPECT_EQ(Late->BeginPlayCalls, 1);
	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"A.Tick", "A.Comp.Tick", "Late.Comp.Tick"}));

	Late->DestroyComponent();
	EXPECT_EQ(Actor->GetComponentByClass(UFrameworkTestComponent::StaticClass()), Actor->Comp);
	EXPECT_EQ(Actor->K2_GetComponentsByClass(UFrameworkTestComponent::StaticClass()).Num(), 1);
	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"A.Tick", "A.Comp.Tick"}));
}

TEST(FrameworkComponents, DestroyingTheRootPromotesOrDetachesChildren)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"), FVector(0.0, 0.0, 100.0));
	UFrameworkTestComponent* First = AddChild(Actor, Actor->Comp, TEXT("First"));
	UFrameworkTestComponent* Second = AddChild(Actor, Actor->Comp, TEXT("Second"));
	First->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
	Second->SetRelativeLocation(FVector(20.0, 0.0, 0.0));

	// The old pointer is kept because the test asks IsValid about it after the destruction. That
	// has to happen before the tick below, whose collection may free the object.
	UFrameworkTestComponent* OldRoot = Actor->Comp;
	// The argument true asks for a child to be promoted. First takes over as root, Second is
	// attached to it, and Second's world place stays (20, 0, 100) although its parent now stands
	// at X 10 instead of 0.
	Actor->Comp->DestroyComponent(true);
	EXPECT_FALSE(IsValid(OldRoot));
	EXPECT_EQ(Actor->GetRootComponent(), First);
	EXPECT_EQ(Second->GetAttachParent(), First);
	EXPECT_TRUE(Near(Second->GetComponentLocation(), FVector(20.0, 0.0, 100.0)));
	W->Tick(0.01f);
	EXPECT_EQ(Actor->Comp, nullptr);

	// Without promotion the children stay where they are, detached.
	Second->DestroyComponent();
	EXPECT_EQ(First->GetAttachChildren().Num(), 0);
	UFrameworkTestComponent* Leaf = AddChild(Actor, First, TEXT("Leaf"));
	Leaf->SetRelativeLocation(FVector(0.0, 5.0, 0.0));
	// No argument means no promotion, so the actor is left without a root. Leaf keeps its world
	// place: First's (10, 0, 100) plus (0, 5, 0) is (10, 5, 100).
	First->DestroyComponent();
	EXPECT_EQ(Actor->GetRootComponent(), nullptr);
	EXPECT_EQ(Leaf->GetAttachParent(), nullptr);
	EXPECT_TRUE(Near(Leaf->GetComponentLocation(), FVector(10.0, 5.0, 100.0)));
}

TEST(FrameworkComponents, ChildActorIsSpawnedAttachedAndDestroyedWithItsComponent)
{
	FTestWorld W;
	// Deferred spawning leaves the actor unfinished, so the child component can be given its
	// parent, offset and class first. Setting the class on an unregistered component spawns
	// nothing; the child actor is expected once the owner is finished and the component
	// registered.
	AFrameworkTestActor* Owner = W->SpawnActorDeferred<AFrameworkTestActor>(AFrameworkTestActor::StaticClass(), FTransform(FVector(0.0, 0.0, 10.0)));
	UChildActorComponent* ChildComp = NewObject<UChildActorComponent>(Owner, FName(TEXT("Child")));
	ChildComp->SetupAttachment(Owner->Comp);
	ChildComp->SetRelativeLocation(FVector(5.0, 0.0, 0.0));
	ChildComp->SetChildActorClass(AFrameworkTestSubActor::StaticClass());
	EXPECT_EQ(ChildComp->GetChildActor(), nullptr);
	Owner->FinishSpawning(FTransform(FVector(0.0, 0.0, 10.0)));
	ChildComp->RegisterComponent();

	AActor* Child = ChildComp->GetChildActor();
	ASSERT_NE(Child, nullptr);
	EXPECT_TRUE(Child->IsA(AFrameworkTestSubActor::StaticClass()));
	EXPECT_EQ(Child->GetOwner(), Owner);
	EXPECT_EQ(Child->GetAttachParentActor(), Owner);
	EXPECT_TRUE(Near(Child->GetActorLocation(), FVector(5.0, 0.0, 10.0)));
	EXPECT_TRUE(Child->HasActorBegunPlay());
	Owner->SetActorLocation(FVector(0.0, 100.0, 0.0));
	EXPECT_TRUE(Near(Child->GetActorLocation(), FVector(5.0, 100.0, 0.0)));

	// Test components with a zero extent report an empty box, so both get an extent of 1. The
	// owner at X 0 reaches 1 and the child at X 5 reaches 6; the second argument decides whether
	// child actors count.
	Owner->Comp->BoundsExtent = FVector(1.0, 1.0, 1.0);
	static_cast<AFrameworkTestActor*>(Child)->Comp->BoundsExtent = FVector(1.0, 1.0, 1.0);
	EXPECT_NEAR(Owner->GetComponentsBoundingBox(false, true).Max.X, 6.0, 1e-6);
	EXPECT_NEAR(Owner->GetComponentsBoundingBox(false, false).Max.X, 1.0, 1e-6);

	// On a registered component a new class takes effect at once: the old child is destroyed and
	// another one spawned.
	ChildComp->SetChildActorClass(AFrameworkTestActor::StaticClass());
	EXPECT_FALSE(IsValid(Child));
	AActor* Replacement = ChildComp->GetChildActor();
	ASSERT_NE(Replacement, nullptr);
	EXPECT_EQ(Replacement->GetClass(), AFrameworkTestActor::StaticClass());

	Owner->Destroy();
	EXPECT_FALSE(IsValid(Replacement));
	W->Tick(0.01f);
	TArray<AActor*> Left;
	UGameplayStatics::GetAllActorsOfClass(W.World, AFrameworkTestActor::StaticClass(), Left);
	EXPECT_TRUE(Left.IsEmpty());
}

TEST(FrameworkComponents, DesignerActorClassGetsItsComponentTemplatesAndDefaults)
{
	// A static initialised by a lambda builds the class once per process, so running the test
	// again reuses it and does not create a second class under the same name.
	static UClass* Crate = [] {
		UClass* Class = UE::Designer::CreateClass(TEXT("FrameworkCrate"), AActor::StaticClass());
		UE::Designer::AddComponent(Class, USceneComponent::StaticClass(), FName(TEXT("Root")));
		UE::Designer::AddComponent(Class, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")), FName(TEXT("Root")),
			[](UActorComponent* Component) { static_cast<USceneComponent*>(Component)->SetRelativeLocation(FVector(0.0, 0.0, 50.0)); });
		UE::Designer::AddComponent(Class, UFrameworkTestComponent::StaticClass(), FName(TEXT("Marker")), FName(TEXT("Mesh")));
		UE::Designer::SetDefault(Class, TEXT("CustomTimeDilation"), 0.5f);
		UE::Designer::ImplementEvent(Class, TEXT("ReceiveBeginPlay"), [](UObject* Self) { Record(Self->GetClass()->GetName() + TEXT(".ReceiveBeginPlay")); });
		return Class;
	}();
	// UStaticMesh is neither a component nor an actor, so it is refused both as a part and as the
	// class to extend.
	EXPECT_FALSE(UE::Designer::AddComponent(Crate, UStaticMesh::StaticClass(), FName(TEXT("Bad"))));
	EXPECT_FALSE(UE::Designer::AddComponent(UStaticMesh::StaticClass(), USceneComponent::StaticClass(), FName(TEXT("Bad"))));

	FTestWorld W;
	AActor* Actor = W->SpawnActor<AActor>(Crate, FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Actor->GetClass(), Crate);
	EXPECT_FLOAT_EQ(Actor->CustomTimeDilation, 0.5f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"FrameworkCrate_C.ReceiveBeginPlay"}));

	USceneComponent* Root = Actor->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	UStaticMeshComponent* Mesh = Actor->FindComponentByClass<UStaticMeshComponent>();
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetOwner(), Actor);
	EXPECT_EQ(Mesh->GetOuter(), Actor);
	EXPECT_TRUE(Mesh->IsRegistered());
	EXPECT_EQ(Mesh->GetAttachParent(), Root);
	EXPECT_TRUE(Near(Mesh->GetComponentLocation(), FVector(100.0, 0.0, 50.0)));
	UFrameworkTestComponent* Marker = Actor->FindComponentByClass<UFrameworkTestComponent>();
	ASSERT_NE(Marker, nullptr);
	EXPECT_EQ(Marker->GetAttachParent(), Mesh);
	EXPECT_EQ(Marker->BeginPlayCalls, 1);
	// The class default of 0.5 for CustomTimeDilation slows the components as well: 0.02 * 0.5 =
	// 0.01.
	W->Tick(0.02f);
	EXPECT_NEAR(Marker->LastDelta, 0.01f, 1e-6);

	// Templates are instanced per actor: the second one has its own Root, and its count of three
	// is Root, Mesh and Marker.
	AActor* Second = W->SpawnActor<AActor>(Crate);
	EXPECT_NE(Second->GetRootComponent(), Root);
	EXPECT_EQ(Second->K2_GetComponentsByClass(UActorComponent::StaticClass()).Num(), 3);
}

TEST(FrameworkAssets, EngineCubeLoadsInEveryPathForm)
{
	FTestWorld W;
	const TCHAR* Paths[] = {
		TEXT("/Engine/BasicShapes/Cube.Cube"),
		TEXT("/Engine/BasicShapes/Cube"),
		TEXT("StaticMesh'/Engine/BasicShapes/Cube.Cube'"),
		TEXT("/Script/Engine.StaticMesh'/Engine/BasicShapes/Cube.Cube'"),
	};
	// The first load supplies the pointer the other forms must match, which shows that they find
	// one shared object and do not load copies.
	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, Paths[0]);
	ASSERT_NE(Cube, nullptr);
	EXPECT_EQ(Cube->GetName(), "Cube");
	for (const TCHAR* Path : Paths)
	{
		EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, Path), Cube) << Path;
		EXPECT_EQ(StaticLoadObject(UStaticMesh::StaticClass(), nullptr, Path), Cube) << Path;
	}
	EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"))->GetName(), "Sphere");
	EXPECT_EQ(LoadObject<AActor>(nullptr, Paths[0]), nullptr);
	EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Nope")), nullptr);

	// The generated class is reached with the _C suffix, by package path alone, or through the
	// Blueprint form without the suffix. Asking for APawn gives null because the class derives
	// from AFrameworkTestActor.
	UClass* Designer = UE::Designer::CreateClass(TEXT("FrameworkPathActor"), AFrameworkTestActor::StaticClass(), TEXT("/Game/Props"));
	EXPECT_EQ(LoadClass<AActor>(nullptr, TEXT("/Game/Props/FrameworkPathActor.FrameworkPathActor_C")), Designer);
	EXPECT_EQ(LoadClass<AActor>(nullptr, TEXT("/Game/Props/FrameworkPathActor")), Designer);
	EXPECT_EQ(LoadClass<APawn>(nullptr, TEXT("/Game/Props/FrameworkPathActor")), nullptr);
	AActor* Spawned = W->SpawnActor<AActor>(LoadClass<AActor>(nullptr, TEXT("Blueprint'/Game/Props/FrameworkPathActor.FrameworkPathActor'")));
	ASSERT_NE(Spawned, nullptr);
	EXPECT_EQ(Spawned->GetClass(), Designer);
}

TEST(FrameworkComponents, AMoveOrScaleThatIsNotFiniteLeavesTheComponentWhereItWas)
{
	// Being constexpr, these can be read inside the lambdas without a capture; a lambda with
	// captures would not convert to the plain function pointer in Move.
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();
	const FVector Ordinary(10.0, 20.0, 30.0);
	struct FCase
	{
		const char* Name;
		// Differs only for the overflow case: from -1e308 to 1e308 is 2e308, beyond the largest
		// double of about 1.8e308, so the relative location would be infinite.
		FVector ActorLocation;
		void (*Move)(UFrameworkTestComponent* Arm);
	};
	const FCase Cases[] = {
		{"world location", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetWorldLocation(FVector(NaN, 0.0, 0.0)); }},
		{"relative location", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetRelativeLocation(FVector(0.0, Inf, 0.0)); }},
		{"world rotation", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetWorldRotation(FRotator(0.0, -Inf, 0.0)); }},
		{"rotation as a quaternion", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetRelativeRotation(FQuat(NaN, 0.0, 0.0, 1.0)); }},
		{"offset", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->AddWorldOffset(FVector(0.0, 0.0, NaN)); }},
		{"world transform", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetWorldTransform(FTransform(FRotator::ZeroRotator, FVector(Inf, 0.0, 0.0))); }},
		{"world scale", Ordinary, [](UFrameworkTestComponent* Arm) { Arm->SetWorldScale3D(FVector(1.0, NaN, 1.0)); }},
		// Both ends finite, the way between them not: the place relative to the parent overflows.
		{"relative place overflowing", FVector(-1e308, 0.0, 0.0), [](UFrameworkTestComponent* Arm) { Arm->SetWorldLocation(FVector(1e308, 0.0, 0.0)); }},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FTestWorld W;
		AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"), C.ActorLocation);
		UFrameworkTestComponent* Arm = AddChild(Actor, Actor->Comp, TEXT("Arm"));
		UFrameworkTestComponent* Hand = AddChild(Actor, Arm, TEXT("Hand"));
		Arm->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
		const FTransform ArmBefore = Arm->GetComponentTransform();
		const FTransform HandBefore = Hand->GetComponentTransform();

		C.Move(Arm);

		// A tolerance of 0 asks for exactly the old transform. Hand is checked too, since a bad
		// value on Arm would spread to its children.
		EXPECT_TRUE(Arm->GetComponentTransform().Equals(ArmBefore, 0.0));
		EXPECT_TRUE(Hand->GetComponentTransform().Equals(HandBefore, 0.0));
		// The component still moves when asked for a place.
		Arm->SetWorldRotation(FRotator(0.0, 45.0, 0.0));
		EXPECT_FALSE(Arm->GetComponentQuat().Equals(ArmBefore.GetRotation()));
	}
}
