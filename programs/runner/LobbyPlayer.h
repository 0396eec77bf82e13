// The scripted player at the skin lobby's menu: it dresses every preview with seeded gear, one click of a picker at
// a time, now and then steps back to the preview before for a second thought, and confirms once the last preview is
// dressed.
#pragma once

#include "CoreMinimal.h"
#include "LobbyContent.h"
#include "Math/RandomStream.h"

namespace TolvaneRunner
{
	struct FLobbyAction
	{
		enum class EKind
		{
			Click,
			Press,
		};

		EKind Kind = EKind::Press;
		/** A click moves a picker's choice by Step (1: the right arrow, -1: the left arrow). */
		TolvaneContent::ELobbyGear Gear = TolvaneContent::ELobbyGear::Head;
		int32 Step = 1;
		TolvaneContent::ELobbyButton Button = TolvaneContent::ELobbyButton::ConfirmSkinSet;
		/** How long the player looks at the menu before this action. */
		double PauseSeconds = 0.0;

		bool IsConfirm() const { return Kind == EKind::Press && Button == TolvaneContent::ELobbyButton::ConfirmSkinSet; }
	};

	/** Everything the player does for this many previews, ending with the confirm button. */
	TArray<FLobbyAction> MakeLobbyPlan(int32 NumPreviews, FRandomStream& Random);

	class FLobbyPlayer
	{
	public:
		FLobbyPlayer(int32 NumPreviews, int32 Seed);

		/** The action whose pause has passed by Now, once; null while the player is still looking or is done. */
		const FLobbyAction* TakeDue(double Now);
		bool IsDone() const { return Next >= Plan.Num(); }

	private:
		FRandomStream Random;
		TArray<FLobbyAction> Plan;
		int32 Next = 0;
		double LastActionAt = 0.0;
	};
}
