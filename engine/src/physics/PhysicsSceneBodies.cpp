// Bodies: their shape, mass, material and type, making and removing them, and the state the engine reads and sets.
#include "PhysicsSceneTypes.h"

#include <algorithm>
#include <cmath>

namespace UE::Physics::Private
{
namespace
{
constexpr double WaterDensity = 0.001; // kg/cm^3

// Makes sizes usable by Bullet: negative values lose their sign and nothing falls below 0.01 cm.
// MinSize comes first in std::max so that a NaN size, which fails the comparison, also ends up as
// 0.01.
FShapeDesc Sanitized(const FShapeDesc& In)
{
	constexpr double MinSize = 0.01;
	FShapeDesc Out = In;
	Out.Radius = std::max(MinSize, std::abs(In.Radius));
	Out.HalfExtent = FVector(std::max(MinSize, std::abs(In.HalfExtent.X)), std::max(MinSize, std::abs(In.HalfExtent.Y)), std::max(MinSize, std::abs(In.HalfExtent.Z)));
	// Uses the radius already cleaned above, so the cylinder part cannot get a negative length:
	// radius 50 with half height 30 becomes half height 50, a capsule with the form of a sphere.
	Out.HalfHeight = std::max(Out.Radius, std::abs(In.HalfHeight));
	return Out;
}

// Expects a shape that went through Sanitized. The caller owns the result and must keep it alive
// as long as the rigid body points at it.
std::unique_ptr<btCollisionShape> MakeShape(const FShapeDesc& Shape)
{
	switch (Shape.Type)
	{
	case EShapeType::Sphere: return std::make_unique<btSphereShape>(btScalar(Shape.Radius));
	case EShapeType::Box:
	{
		auto Box = std::make_unique<btBoxShape>(ToBt(Shape.HalfExtent));
		// Small boxes would lose their corners to the default margin.
		Box->setMargin(btScalar(std::min(0.04, 0.1 * RollingRadius(Shape))));
		return Box;
	}
	case EShapeType::Capsule:
		// Bullet wants the length of the cylinder between the caps, while HalfHeight includes
		// them: radius 50 and half height 90 give 2 * (90 - 50) = 80.
		return std::make_unique<btCapsuleShapeZ>(btScalar(Shape.Radius), btScalar(2.0 * (Shape.HalfHeight - Shape.Radius)));
	default: return nullptr;
	}
}
} // namespace

// The smallest half size of the shape. Besides rolling, it scales the box margin and the limits
// for continuous collision, so changing it affects both.
double RollingRadius(const FShapeDesc& Shape)
{
	switch (Shape.Type)
	{
	case EShapeType::Sphere:
	case EShapeType::Capsule: return Shape.Radius;
	case EShapeType::Box: return std::min({Shape.HalfExtent.X, Shape.HalfExtent.Y, Shape.HalfExtent.Z});
	default: return 0.0;
	}
}

// ---- Descriptions

FShapeDesc FShapeDesc::Sphere(double InRadius)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Sphere;
	Desc.Radius = InRadius;
	return Desc;
}

FShapeDesc FShapeDesc::Box(const FVector& InHalfExtent)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Box;
	Desc.HalfExtent = InHalfExtent;
	return Desc;
}

FShapeDesc FShapeDesc::Capsule(double InRadius, double InHalfHeight)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Capsule;
	Desc.Radius = InRadius;
	Desc.HalfHeight = InHalfHeight;
	return Desc;
}

double FShapeDesc::BoundingRadius() const
{
	switch (Type)
	{
	case EShapeType::Sphere: return Radius;
	case EShapeType::Box: return HalfExtent.Size();
	// The caps are part of HalfHeight, so the tip of a cap is the farthest point from the origin.
	case EShapeType::Capsule: return HalfHeight;
	default: return 0.0;
	}
}

double FShapeDesc::Volume() const
{
	switch (Type)
	{
	case EShapeType::Sphere: return 4.0 / 3.0 * UE_DOUBLE_PI * std::pow(Radius, 3.0);
	case EShapeType::Box: return 8.0 * HalfExtent.X * HalfExtent.Y * HalfExtent.Z;
	// A cylinder plus the two caps, which together make one full sphere. The max keeps a
	// description that was not sanitized, with a half height below its radius, from subtracting
	// volume.
	case EShapeType::Capsule: return UE_DOUBLE_PI * Radius * Radius * 2.0 * std::max(0.0, HalfHeight - Radius) + 4.0 / 3.0 * UE_DOUBLE_PI * std::pow(Radius, 3.0);
	default: return 0.0;
	}
}

FCollisionFilter::FCollisionFilter() { SetAllResponses(ResponseBlock); }

void FCollisionFilter::SetAllResponses(uint8 Response)
{
	for (uint8& Each : Responses)
	{
		Each = Response;
	}
}

uint8 FCollisionFilter::MutualResponse(const FCollisionFilter& A, const FCollisionFilter& B)
{
	// Taking the minimum relies on the numeric order ignore 0, overlap 1, block 2: block against
	// overlap gives overlap. The modulo keeps an object type of 32 or more inside the array, so 33
	// reads channel 1.
	return std::min(A.Responses[B.ObjectType % NumChannels], B.Responses[A.ObjectType % NumChannels]);
}

// ---- Body

namespace
{
// Pushes mass, inertia and surface values from Desc to Bullet. Desc stays the source, so setters
// change it and call this again. Body.Shape must already match Desc.Shape, because the inertia is
// computed from it.
void ApplyMassAndMaterial(FBody& Body)
{
	btRigidBody& Rigid = *Body.Rigid;
	const FBodyDesc& Desc = Body.Desc;
	if (Desc.Type == EBodyType::Dynamic)
	{
		// The default box with half extents of 50 has 1,000,000 cm^3 and so gets 1000 kg. The
		// floor of one gram matters for tiny shapes: a mass of zero would make Bullet treat the
		// body as static.
		const double Mass = Desc.Mass > 0.0 && std::isfinite(Desc.Mass) ? Desc.Mass : std::max(1e-3, Desc.Shape.Volume() * WaterDensity);
		btVector3 Inertia(0, 0, 0);
		Body.Shape->calculateLocalInertia(btScalar(Mass), Inertia);
		Rigid.setMassProps(btScalar(Mass), Inertia);
	}
	else
	{
		Rigid.setMassProps(0, btVector3(0, 0, 0));
	}
	// The world-space inertia is derived from the local one set above, so it has to be refreshed
	// after setMassProps.
	Rigid.updateInertiaTensor();
	Rigid.setFriction(btScalar(std::max(0.0, Desc.Friction)));
	Rigid.setRestitution(btScalar(std::clamp(Desc.Restitution, 0.0, 1.0)));
	// Rolling resistance is applied by the scene itself (see ApplyRollingResistance).
	Rigid.setRollingFriction(0);
	Rigid.setSpinningFriction(0);
	// Bullet's damping and sleeping thresholds are zeroed because the scene applies its own rules;
	// leaving them on would slow bodies twice.
	Rigid.setDamping(0, 0);
	Rigid.setSleepingThresholds(0, 0);
}

// Brings flags, mass and continuous collision in line with Desc.Type. It also zeroes both
// velocities, so a caller that wants to keep them must save them first, as SetShape does. Call it
// while the body is out of the world, since Bullet sorts bodies by these flags when they are
// added.
void ApplyBodyType(FBody& Body)
{
	btRigidBody& Rigid = *Body.Rigid;
	int Flags = Rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
	if (Body.Desc.Type == EBodyType::Kinematic)
	{
		Flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
	}
	else if (Body.Desc.Type == EBodyType::Static)
	{
		Flags |= btCollisionObject::CF_STATIC_OBJECT;
	}
	Rigid.setCollisionFlags(Flags);
	ApplyMassAndMaterial(Body);
	Rigid.setLinearVelocity(btVector3(0, 0, 0));
	Rigid.setAngularVelocity(btVector3(0, 0, 0));
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		const FShapeDesc& Shape = Body.Desc.Shape;
		// Fast balls must not tunnel through thin floors between two steps.
		const double Smallest = std::max(0.01, RollingRadius(Shape));
		// With a radius of 10, a step that moves the body more than 5 cm is swept with a sphere of
		// radius 8. The swept sphere is smaller than the shape so that it stays inside it.
		Rigid.setCcdMotionThreshold(btScalar(0.5 * Smallest));
		Rigid.setCcdSweptSphereRadius(btScalar(0.8 * Smallest));
	}
	else
	{
		// A threshold of zero turns continuous collision off in Bullet.
		Rigid.setCcdMotionThreshold(0);
	}
	Body.bAsleep = false;
	Body.SlowSteps = 0;
}
} // namespace

// Bullet never deactivates dynamic bodies on its own; the scene puts them to sleep by the engine's rule. Static and
// kinematic bodies always read as asleep to Bullet: an active kinematic body would wake whatever touches it every
// step, and moving one wakes its neighbours explicitly (WakeTouching).
void SetAwakeState(FBody& Body)
{
	// The forced variant is needed because Bullet's setActivationState ignores a change once the
	// state is DISABLE_DEACTIVATION, which would leave a body that stops being dynamic active.
	Body.Rigid->forceActivationState(Body.Desc.Type == EBodyType::Dynamic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
	Body.bAsleep = false;
	Body.SlowSteps = 0;
}
namespace
{
// The gravity flag has to be set before addRigidBody, which otherwise gives a dynamic body the
// world's gravity. The activation state is set last, so it holds whatever adding the body did to
// it.
void AddToWorld(FBody& Body)
{
	if (!Body.Desc.bEnableGravity)
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
		Body.Rigid->setGravity(btVector3(0, 0, 0));
	}
	FBodyAccess::World(Body).addRigidBody(Body.Rigid.get());
	SetAwakeState(Body);
}
} // namespace

// ---- Scene

FPhysicsScene::FPhysicsScene(const FStepSettings& InSettings) : Impl(std::make_unique<FImpl>()), Settings(InSettings) {}

FPhysicsScene::~FPhysicsScene()
{
	// Members are destroyed in reverse order, so Bodies goes before Impl. Without this loop the
	// world would still point at freed rigid bodies while it is being destroyed.
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		Impl->World.removeRigidBody(Body->Rigid.get());
	}
}

FBody* FPhysicsScene::CreateBody(const FBodyDesc& Desc)
{
	if (Desc.Shape.Type == EShapeType::None)
	{
		return nullptr;
	}
	auto Body = std::make_unique<FBody>();
	Body->Scene = this;
	// Ids rise with creation and are not reused after a body is destroyed, so the lower id is the
	// older body.
	Body->Id = NextBodyId++;
	Body->Desc = Desc;
	Body->Desc.Shape = Sanitized(Desc.Shape);
	Body->Desc.LinearDamping = std::max(0.0, Desc.LinearDamping);
	Body->Desc.AngularDamping = std::max(0.0, Desc.AngularDamping);
	Body->Shape = MakeShape(Body->Desc.Shape);
	// Mass zero is only a placeholder until ApplyBodyType sets the real one. There is no motion
	// state, so the rigid body's world transform is the one place that holds the pose.
	btRigidBody::btRigidBodyConstructionInfo Info(0, nullptr, Body->Shape.get());
	Info.m_startWorldTransform = btTransform(ToBt(Desc.Rotation.GetNormalized()), ToBt(Desc.Location));
	Body->Rigid = std::make_unique<btRigidBody>(Info);
	// Leads from a Bullet object back to its FBody. The address stays valid when the unique_ptr
	// moves into Bodies, because only the pointer moves.
	Body->Rigid->setUserPointer(Body.get());
	ApplyBodyType(*Body);
	AddToWorld(*Body);
	FBody* Raw = Body.get();
	Bodies.push_back(std::move(Body));
	return Raw;
}

// The order matters: overlaps and neighbours are handled while the body is still in the world,
// then Bullet lets go of it, and the memory is freed last. Bodies that rested on it wake and can
// fall. The pointer is invalid afterwards; null is ignored.
void FPhysicsScene::DestroyBody(FBody* Body)
{
	if (!Body)
	{
		return;
	}
	RemoveBodyFromOverlaps(Body);
	WakeTouching(Body);
	Impl->World.removeRigidBody(Body->Rigid.get());
	// The reports of the last step stay readable until the next one, so entries with this body
	// must go or they would hold a dangling pointer.
	Contacts.erase(std::remove_if(Contacts.begin(), Contacts.end(), [Body](const FContactReport& C) { return C.BodyA == Body || C.BodyB == Body; }), Contacts.end());
	Bodies.erase(std::remove_if(Bodies.begin(), Bodies.end(), [Body](const std::unique_ptr<FBody>& Each) { return Each.get() == Body; }), Bodies.end());
}

// ---- Body functions

int32 GetBodyId(const FBody& Body) { return Body.Id; }
void* GetUserData(const FBody& Body) { return Body.Desc.UserData; }
void SetUserData(FBody& Body, void* UserData) { Body.Desc.UserData = UserData; }
EBodyType GetBodyType(const FBody& Body) { return Body.Desc.Type; }
const FShapeDesc& GetShape(const FBody& Body) { return Body.Desc.Shape; }
const FCollisionFilter& GetFilter(const FBody& Body) { return Body.Desc.Filter; }

// The pose comes from Bullet. Desc.Location and Desc.Rotation hold only the starting pose and do
// not follow the body.
FVector GetLocation(const FBody& Body) { return ToUE(Body.Rigid->getWorldTransform().getOrigin()); }
FQuat GetRotation(const FBody& Body) { return ToUE(Body.Rigid->getWorldTransform().getRotation()); }

void SetTransform(FBody& Body, const FVector& Location, const FQuat& Rotation)
{
	// Called before the move for the neighbours being left, which may lose their support, and
	// again at the end for those at the new place.
	FBodyAccess::WakeTouching(Body);
	const btTransform Transform(ToBt(Rotation.GetNormalized()), ToBt(Location));
	Body.Rigid->setWorldTransform(Transform);
	Body.Rigid->setInterpolationWorldTransform(Transform);
	// Two separate flags because they have separate readers: ConsumeMoved clears bMoved without
	// losing the request to test overlaps again.
	Body.bMoved = true;
	Body.bOverlapsStale = true;
	// Refreshes the broadphase bounds now instead of at the next step, so the second WakeTouching
	// works with the new place.
	FBodyAccess::World(Body).updateSingleAabb(Body.Rigid.get());
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		SetAwakeState(Body);
	}
	FBodyAccess::WakeTouching(Body);
}

FVector GetLinearVelocity(const FBody& Body) { return ToUE(Body.Rigid->getLinearVelocity()); }
FVector GetAngularVelocity(const FBody& Body) { return ToUE(Body.Rigid->getAngularVelocity()); }

namespace
{
// Shared by both velocity setters; Set picks the Bullet function. A velocity with NaN is dropped
// and the old one kept, since it would spread into the pose. Zero is stored but does not wake the
// body.
void SetVelocity(FBody& Body, const FVector& Velocity, void (btRigidBody::*Set)(const btVector3&))
{
	if (Body.Desc.Type != EBodyType::Dynamic || Velocity.ContainsNaN())
	{
		return;
	}
	(Body.Rigid.get()->*Set)(ToBt(Velocity));
	if (!Velocity.IsZero())
	{
		SetAwakeState(Body);
	}
}
} // namespace

void SetLinearVelocity(FBody& Body, const FVector& Velocity) { SetVelocity(Body, Velocity, &btRigidBody::setLinearVelocity); }

void SetAngularVelocity(FBody& Body, const FVector& Velocity) { SetVelocity(Body, Velocity, &btRigidBody::setAngularVelocity); }

namespace
{
// Changes that Bullet caches per pair or per list (shape, body type) need the body out of the world meanwhile.
template <typename FnType>
void Rebuild(FBody& Body, FnType&& Change)
{
	btDiscreteDynamicsWorld& World = FBodyAccess::World(Body);
	// Neighbours are woken on both sides of the change: first those touching the old form, then
	// those touching the new one. AddToWorld also sets gravity and activation again for the
	// possibly changed type.
	FBodyAccess::WakeTouching(Body);
	World.removeRigidBody(Body.Rigid.get());
	Change();
	Body.bOverlapsStale = true;
	AddToWorld(Body);
	FBodyAccess::WakeTouching(Body);
}
} // namespace

void SetBodyType(FBody& Body, EBodyType Type)
{
	// Setting the same type again must not reach ApplyBodyType, which would stop a moving body.
	if (Body.Desc.Type == Type)
	{
		return;
	}
	Rebuild(Body, [&] {
		Body.Desc.Type = Type;
		ApplyBodyType(Body);
	});
}

void SetShape(FBody& Body, const FShapeDesc& Shape)
{
	// A body must keep a collision shape, so None is ignored and the old shape stays.
	if (Shape.Type == EShapeType::None)
	{
		return;
	}
	Rebuild(Body, [&] {
		Body.Desc.Shape = Sanitized(Shape);
		Body.Shape = MakeShape(Body.Desc.Shape);
		// The assignment above has already freed the old shape, so the rigid body must get the new
		// pointer before anything reads its shape.
		Body.Rigid->setCollisionShape(Body.Shape.get());
		// Saved because ApplyBodyType zeroes them; a dynamic body keeps moving through a change of
		// shape. That call also works out the mass again if Desc.Mass gives none.
		const btVector3 Linear = Body.Rigid->getLinearVelocity();
		const btVector3 Angular = Body.Rigid->getAngularVelocity();
		ApplyBodyType(Body);
		if (Body.Desc.Type == EBodyType::Dynamic)
		{
			Body.Rigid->setLinearVelocity(Linear);
			Body.Rigid->setAngularVelocity(Angular);
		}
	});
}

// Inertia is recomputed along with the mass. On a static or kinematic body the value is only
// remembered and takes effect once it becomes dynamic.
void SetMass(FBody& Body, double Mass)
{
	Body.Desc.Mass = Mass;
	ApplyMassAndMaterial(Body);
}

// Returns the mass in effect, including one derived from the volume, rather than Desc.Mass. Static
// and kinematic bodies have an inverse mass of zero and report 0.
double GetMass(const FBody& Body)
{
	const btScalar InvMass = Body.Rigid->getInvMass();
	return InvMass > 0 ? 1.0 / double(InvMass) : 0.0;
}

void SetMaterial(FBody& Body, double Friction, double Restitution, double RollingResistance)
{
	Body.Desc.Friction = Friction;
	Body.Desc.Restitution = Restitution;
	Body.Desc.RollingResistance = RollingResistance;
	ApplyMassAndMaterial(Body);
}

// Stored in Desc only; Bullet's own damping stays at zero.
void SetDamping(FBody& Body, double LinearDamping, double AngularDamping)
{
	Body.Desc.LinearDamping = std::max(0.0, LinearDamping);
	Body.Desc.AngularDamping = std::max(0.0, AngularDamping);
}

double GetLinearDamping(const FBody& Body) { return Body.Desc.LinearDamping; }
double GetAngularDamping(const FBody& Body) { return Body.Desc.AngularDamping; }

void SetEnableGravity(FBody& Body, bool bEnable)
{
	Body.Desc.bEnableGravity = bEnable;
	if (bEnable)
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
		// Clearing the flag is not enough: Bullet hands out gravity when a body is added or the
		// world's gravity changes, so it is set here directly.
		Body.Rigid->setGravity(FBodyAccess::World(Body).getGravity());
	}
	else
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
		Body.Rigid->setGravity(btVector3(0, 0, 0));
	}
}

void SetFilter(FBody& Body, const FCollisionFilter& Filter)
{
	const bool bWasPhysics = Body.Desc.Filter.bPhysics;
	Body.Desc.Filter = Filter;
	Body.bOverlapsStale = true;
	btDiscreteDynamicsWorld& World = FBodyAccess::World(Body);
	if (btBroadphaseProxy* Proxy = Body.Rigid->getBroadphaseHandle())
	{
		// Cached contacts of pairs that no longer collide must not push any more.
		World.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(Proxy, World.getDispatcher());
	}
	// Turning physics on or off can remove support or create a new contact, so a sleeping body and
	// its neighbours have to react.
	if (bWasPhysics != Filter.bPhysics)
	{
		FBodyAccess::WakeTouching(Body);
		if (Body.Desc.Type == EBodyType::Dynamic)
		{
			SetAwakeState(Body);
		}
	}
}

bool ConsumeMoved(FBody& Body)
{
	const bool bMoved = Body.bMoved;
	Body.bMoved = false;
	return bMoved;
}

// The type check is needed because bAsleep is also false on static and kinematic bodies.
bool IsAwake(const FBody& Body) { return Body.Desc.Type == EBodyType::Dynamic && !Body.bAsleep; }

void Wake(FBody& Body)
{
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		SetAwakeState(Body);
	}
}

FBox GetBounds(const FBody& Body)
{
	const FShapeDesc& Shape = Body.Desc.Shape;
	const FVector Location = GetLocation(Body);
	const FQuat Rotation = GetRotation(Body);
	FVector Extent;
	switch (Shape.Type)
	{
	case EShapeType::Sphere: Extent = FVector(Shape.Radius); break;
	case EShapeType::Box:
	{
		const FVector X = Rotation.RotateVector(FVector(Shape.HalfExtent.X, 0, 0));
		const FVector Y = Rotation.RotateVector(FVector(0, Shape.HalfExtent.Y, 0));
		const FVector Z = Rotation.RotateVector(FVector(0, 0, Shape.HalfExtent.Z));
		// Each world axis sums the absolute parts of the three rotated half axes. Half extents
		// (10, 20, 5) turned 90 degrees around Z give (20, 10, 5).
		Extent = FVector(std::abs(X.X) + std::abs(Y.X) + std::abs(Z.X), std::abs(X.Y) + std::abs(Y.Y) + std::abs(Z.Y), std::abs(X.Z) + std::abs(Y.Z) + std::abs(Z.Z));
		break;
	}
	case EShapeType::Capsule:
	{
		// Bounds the rotated centre segment and then adds the radius on each axis. Radius 50 and
		// half height 90, lying along X, give a segment of (40, 0, 0) and an extent of (90, 50,
		// 50).
		const FVector Axis = Rotation.RotateVector(FVector(0, 0, Shape.HalfHeight - Shape.Radius));
		Extent = FVector(std::abs(Axis.X), std::abs(Axis.Y), std::abs(Axis.Z)) + FVector(Shape.Radius);
		break;
	}
	default: return FBox(ForceInit);
	}
	return FBox(Location - Extent, Location + Extent);
}
} // namespace UE::Physics::Private
