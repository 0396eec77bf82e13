// A small module of its own, declared with the markers, that the reflection tests inspect.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ReflectionTestTypes.generated.h"

UENUM()
enum ETestMood
{
	Calm = 0,
	Cross = 3,
	// Without an initializer the value goes on from Cross: 3 + 1 = 4.
	Sleepy,
};

// Has no UENUM marker, so the enum test finds just ETestMood registered, yet this type still
// serves as a property and a parameter.
enum class ETestSize : uint8
{
	Small,
	Big,
};

// DefaultToInstanced here is what gives the Part property of UTestThing its CPF_InstancedReference
// flag.
UCLASS(config = Game, DefaultToInstanced)
class UTestPart : public UObject
{
	GENERATED_BODY()
public:
	UPROPERTY()
	int32 Serial;
};

UCLASS()
class UTestThing : public UObject
{
	GENERATED_BODY()

public:
	UTestThing();

	// The property test compares the reflected fields in declaration order, so a moved or added
	// property must be matched there.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Count = 7;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	float Speed;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UTestPart* Part;

	UPROPERTY()
	TArray<UTestThing*> Friends;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UTestThing> ThingClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Where;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bFlag;

	UPROPERTY(EditAnywhere)
	ETestSize Size;

	UFUNCTION(BlueprintCallable)
	void SetCount(int32 _count);

	UFUNCTION(BlueprintCallable)
	virtual void Bump();

	UFUNCTION(BlueprintCallable)
	bool IsBig() const;

	UFUNCTION(BlueprintCallable)
	void Resize(ETestSize _size);

	UFUNCTION()
	void TakeRef(const FVector& Where_, const bool _flag, const UTestThing* _other);

	// The body comes from generated code; without a designer implementation a call does nothing.
	UFUNCTION(BlueprintImplementableEvent)
	void Poked(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void Hushed();

	UFUNCTION(BlueprintImplementableEvent)
	void Dimmed(float _opacity);

	/** Not reflected: the tests use it to see native bodies run. */
	int32 BumpCalls = 0;
	FVector LastWhere;

protected:
	UPROPERTY()
	double Secret;

private:
	UPROPERTY()
	UTestThing* Hidden;

	UFUNCTION()
	void Quiet();
};

UCLASS(Transient)
class UTestSpecialThing : public UTestThing
{
	GENERATED_BODY()

public:
	// Carries no UFUNCTION, so a lookup by name still ends at the base record of Bump.
	void Bump() override;

	UFUNCTION(BlueprintCallable)
	void Extra();
};
