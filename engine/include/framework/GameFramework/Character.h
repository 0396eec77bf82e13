// ACharacter: a pawn that walks, with a capsule as its root.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Components/CapsuleComponent.h"
#include "Character.generated.h"

// A pawn with a capsule and a jump flag; Jump and StopJumping only write that flag and move
// nothing themselves.
UCLASS(config = Game, BlueprintType)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();

	static FName CapsuleComponentName;

	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

	// Repeated calls change nothing more, since the flag is a state and not a count.
	virtual void Jump() { bPressedJump = true; }
	virtual void StopJumping() { bPressedJump = false; }

	UPROPERTY(BlueprintReadOnly)
	bool bPressedJump;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCapsuleComponent* CapsuleComponent;
};
