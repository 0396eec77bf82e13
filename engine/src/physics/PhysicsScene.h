// The engine's rigid-body scene on Bullet: bodies in engine units (cm, kg, s), a fixed sub-stepped step with the
// engine's own damping and sleeping rules, merged contact reports, overlap tracking and closest-hit queries.
// Internal to the engine; game code talks to UPrimitiveComponent and UWorld instead.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Quat.h"
#include "Math/Vector.h"

#include <functional>
#include <memory>
#include <vector>

namespace UE::Physics::Private
{
enum class EBodyType : uint8
{
	Static,
	Kinematic,
	Dynamic,
};

enum class EShapeType : uint8
{
	None,
	Sphere,
	Box,
	Capsule,
};

// World-sized shape (scale already applied). A capsule runs along the body's local Z; HalfHeight includes the caps.
struct FShapeDesc
{
	EShapeType Type = EShapeType::None;
	FVector HalfExtent = FVector(50.0);
	double Radius = 50.0;
	double HalfHeight = 50.0;

	static FShapeDesc Sphere(double InRadius);
	static FShapeDesc Box(const FVector& InHalfExtent);
	static FShapeDesc Capsule(double InRadius, double InHalfHeight);

	// Radius of the smallest sphere around the body origin that holds the shape.
	double BoundingRadius() const;
	// cm^3; zero for None.
	double Volume() const;
};

constexpr int32 NumChannels = 32;
constexpr uint8 ResponseIgnore = 0;
constexpr uint8 ResponseOverlap = 1;
constexpr uint8 ResponseBlock = 2;

// What a body collides with: its object type, its response to each channel and which parts of collision it has.
struct FCollisionFilter
{
	uint8 ObjectType = 0;
	uint8 Responses[NumChannels] = {};
	bool bQuery = true;
	bool bPhysics = true;
	bool bGenerateOverlaps = false;

	FCollisionFilter();
	void SetAllResponses(uint8 Response);
	// The lower of the two responses to each other's object type wins.
	static uint8 MutualResponse(const FCollisionFilter& A, const FCollisionFilter& B);
};

struct FBodyDesc
{
	EBodyType Type = EBodyType::Static;
	FShapeDesc Shape;
	FVector Location = FVector::ZeroVector;
	FQuat Rotation = FQuat::Identity;
	// kg; zero or less takes a mass from the shape's volume at the density of water.
	double Mass = 0.0;
	double Friction = 0.7;
	double Restitution = 0.3;
	// Rolling resistance coefficient: the resisting force is this times the normal force.
	double RollingResistance = 0.0;
	double LinearDamping = 0.01;
	double AngularDamping = 0.0;
	bool bEnableGravity = true;
	FCollisionFilter Filter;
	void* UserData = nullptr;
};

struct FBody;

struct FStepSettings
{
	double MaxPhysicsDeltaTime = 1.0 / 30.0;
	double MaxSubstepDeltaTime = 1.0 / 60.0;
	int32 MaxSubsteps = 6;
};

// One body pair in contact during a step (all sub-steps merged). BodyA is the older body. Normal points from B to A;
// the impulse pushes A along Normal and B against it.
struct FContactReport
{
	FBody* BodyA = nullptr;
	FBody* BodyB = nullptr;
	double NormalImpulse = 0.0;
	FVector Point = FVector::ZeroVector;
	FVector Normal = FVector::UpVector;
};

struct FOverlapPair
{
	FBody* BodyA = nullptr;
	FBody* BodyB = nullptr;
};

struct FOverlapChanges
{
	std::vector<FOverlapPair> Begun;
	std::vector<FOverlapPair> Ended;
	bool IsEmpty() const { return Begun.empty() && Ended.empty(); }
};

// Closest blocking hit of a trace. Location is where the swept shape's centre stops; ImpactPoint is on the hit body.
struct FQueryHit
{
	FBody* Body = nullptr;
	double Time = 1.0;
	double Distance = 0.0;
	FVector Location = FVector::ZeroVector;
	FVector ImpactPoint = FVector::ZeroVector;
	FVector Normal = FVector::ZeroVector;
	bool bStartPenetrating = false;
};

using FBodyPredicate = std::function<bool(const FBody& Body)>;

class FPhysicsScene
{
public:
	explicit FPhysicsScene(const FStepSettings& InSettings = FStepSettings());
	~FPhysicsScene();
	FPhysicsScene(const FPhysicsScene&) = delete;
	FPhysicsScene& operator=(const FPhysicsScene&) = delete;

	// Null for a shape of type None: nothing to collide with.
	FBody* CreateBody(const FBodyDesc& Desc);
	// Ends the body's overlaps silently; read them first with GetOverlapsOf if the other side must be told.
	void DestroyBody(FBody* Body);

	void SetGravityZ(double GravityZ);
	double GetGravityZ() const;
	const FStepSettings& GetSettings() const { return Settings; }
	void SetSettings(const FStepSettings& InSettings) { Settings = InSettings; }

	// Sub-steps the delta (limited by MaxPhysicsDeltaTime) into equal steps of at most MaxSubstepDeltaTime.
	static int32 ComputeSubsteps(const FStepSettings& InSettings, double DeltaSeconds, double& OutSubstepSeconds);
	// Steps the simulation; the step's contacts are then in GetContactReports until the next step.
	void Step(double DeltaSeconds);
	const std::vector<FContactReport>& GetContactReports() const { return Contacts; }

	// Returns what changed since the last update. Only pairs with a body that moved (simulated or teleported),
	// changed its shape or its filter since then are tested again; the others keep their result.
	void UpdateOverlaps(FOverlapChanges& OutChanges);
	// Re-tests only the pairs that involve Body (after it moved or changed its collision).
	void UpdateOverlapsOf(FBody* Body, FOverlapChanges& OutChanges);
	std::vector<FBody*> GetOverlapsOf(const FBody* Body) const;

	bool LineTrace(const FVector& Start, const FVector& End, const FBodyPredicate& Filter, FQueryHit& OutHit) const;
	bool SphereSweep(const FVector& Start, const FVector& End, double Radius, const FBodyPredicate& Filter, FQueryHit& OutHit) const;

	int32 GetNumBodies() const { return static_cast<int32>(Bodies.size()); }

private:
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
	FStepSettings Settings;
	std::vector<FContactReport> Contacts;
	std::vector<std::unique_ptr<FBody>> Bodies;
	std::vector<FOverlapPair> Overlaps;
	int32 NextBodyId = 1;

	// The line trace (Radius 0) and the sphere sweep.
	bool Cast(const FVector& Start, const FVector& End, double Radius, const FBodyPredicate& Filter, FQueryHit& OutHit) const;
	void RecordContacts(struct FContactAccumulator& Accumulator);
	void UpdateSleep();
	void WakeTouching(FBody* Body);
	bool TestOverlap(const FBody& A, const FBody& B) const;
	void KeepUnchangedOverlaps(std::vector<FOverlapPair>& Out) const;
	void TestChangedPairs(std::vector<FOverlapPair>& Out) const;
	bool WantsOverlap(const FBody& A, const FBody& B) const;
	void RemoveBodyFromOverlaps(FBody* Body);
	friend struct FBody;
	friend struct FBodyAccess;
};

// Body state. Engine code goes through these functions so the scene stays in charge of waking and filtering.
int32 GetBodyId(const FBody& Body);
void* GetUserData(const FBody& Body);
EBodyType GetBodyType(const FBody& Body);
const FShapeDesc& GetShape(const FBody& Body);
const FCollisionFilter& GetFilter(const FBody& Body);

FVector GetLocation(const FBody& Body);
FQuat GetRotation(const FBody& Body);
// Teleports: velocities are kept for a dynamic body, which wakes, and dynamic bodies at the new place wake too.
void SetTransform(FBody& Body, const FVector& Location, const FQuat& Rotation);
FVector GetLinearVelocity(const FBody& Body);
FVector GetAngularVelocity(const FBody& Body);
// Only a dynamic body keeps a velocity; a non-zero one wakes it.
void SetLinearVelocity(FBody& Body, const FVector& Velocity);
void SetAngularVelocity(FBody& Body, const FVector& Velocity);

// Switching to dynamic starts from rest; switching away zeroes the velocities.
void SetBodyType(FBody& Body, EBodyType Type);
void SetShape(FBody& Body, const FShapeDesc& Shape);
void SetMass(FBody& Body, double Mass);
double GetMass(const FBody& Body);
void SetMaterial(FBody& Body, double Friction, double Restitution, double RollingResistance);
void SetDamping(FBody& Body, double LinearDamping, double AngularDamping);
double GetLinearDamping(const FBody& Body);
double GetAngularDamping(const FBody& Body);
void SetEnableGravity(FBody& Body, bool bEnable);
void SetFilter(FBody& Body, const FCollisionFilter& Filter);
void SetUserData(FBody& Body, void* UserData);

bool IsAwake(const FBody& Body);
// Whether the body moved (simulated or teleported) since the last call.
bool ConsumeMoved(FBody& Body);
void Wake(FBody& Body);
// World-space axis-aligned bounds of the shape.
FBox GetBounds(const FBody& Body);
} // namespace UE::Physics::Private
