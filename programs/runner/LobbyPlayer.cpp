#include "LobbyPlayer.h"

#include <iterator>

namespace TolvaneRunner
{
	namespace
	{
		using TolvaneContent::ELobbyButton;
		using TolvaneContent::ELobbyGear;

		// A person takes a moment between two clicks, and longer before a button that moves on.
		constexpr double MinClickPause = 0.12;
		constexpr double MaxClickPause = 0.4;
		constexpr double MinButtonPause = 0.5;
		constexpr double MaxButtonPause = 1.2;
		// Besides the one preview it always looks back from, the player looks back from others now and then.
		constexpr float ExtraLookBackChance = 0.25f;
		// The second thought goes either way.
		constexpr float LeftArrowChance = 0.5f;
		constexpr int32 GenderChoices = 2;

		struct FPicker
		{
			ELobbyGear Gear;
			int32 Choices;
		};

		constexpr FPicker Pickers[] = {
			{ELobbyGear::Head, TolvaneContent::LobbyGearChoices::Head},
			{ELobbyGear::Top, TolvaneContent::LobbyGearChoices::Top},
			{ELobbyGear::Down, TolvaneContent::LobbyGearChoices::Down},
			{ELobbyGear::Shoes, TolvaneContent::LobbyGearChoices::Shoes},
			{ELobbyGear::Balls, TolvaneContent::LobbyGearChoices::Balls},
			{ELobbyGear::Gender, GenderChoices},
		};

		FLobbyAction Click(ELobbyGear Gear, int32 Step, FRandomStream& Random)
		{
			FLobbyAction Action;
			Action.Kind = FLobbyAction::EKind::Click;
			Action.Gear = Gear;
			Action.Step = Step;
			Action.PauseSeconds = Random.FRandRange(MinClickPause, MaxClickPause);
			return Action;
		}

		FLobbyAction Press(ELobbyButton Button, FRandomStream& Random)
		{
			FLobbyAction Action;
			Action.Kind = FLobbyAction::EKind::Press;
			Action.Button = Button;
			Action.PauseSeconds = Random.FRandRange(MinButtonPause, MaxButtonPause);
			return Action;
		}

		/** Picks a choice on every picker of a preview in its default gear, by the shorter way round. */
		void Dress(TArray<FLobbyAction>& Plan, FRandomStream& Random)
		{
			for (const FPicker& Picker : Pickers)
			{
				const int32 Wanted = Random.RandHelper(Picker.Choices);
				const bool bLeft = Picker.Choices - Wanted < Wanted;
				const int32 Clicks = bLeft ? Picker.Choices - Wanted : Wanted;
				for (int32 Click = 0; Click < Clicks; ++Click)
				{
					Plan.Add(TolvaneRunner::Click(Picker.Gear, bLeft ? -1 : 1, Random));
				}
			}
		}

		/** Back to the preview before (the last one, from the first), one click there, and forward again. */
		void LookBack(TArray<FLobbyAction>& Plan, FRandomStream& Random)
		{
			Plan.Add(Press(ELobbyButton::PreviousPlayer, Random));
			const FPicker& Picker = Pickers[Random.RandHelper(static_cast<int32>(std::size(Pickers)))];
			Plan.Add(Click(Picker.Gear, Random.FRand() < LeftArrowChance ? -1 : 1, Random));
			Plan.Add(Press(ELobbyButton::NextPlayer, Random));
		}
	}

	TArray<FLobbyAction> MakeLobbyPlan(int32 NumPreviews, FRandomStream& Random)
	{
		TArray<FLobbyAction> Plan;
		const int32 AlwaysLookBackFrom = Random.RandHelper(NumPreviews);
		for (int32 Preview = 0; Preview < NumPreviews; ++Preview)
		{
			Dress(Plan, Random);
			const bool bLookBack = Random.FRand() < ExtraLookBackChance;
			if (Preview == AlwaysLookBackFrom || bLookBack)
			{
				LookBack(Plan, Random);
			}
			if (Preview + 1 < NumPreviews)
			{
				Plan.Add(Press(ELobbyButton::NextPlayer, Random));
			}
		}
		Plan.Add(Press(ELobbyButton::ConfirmSkinSet, Random));
		return Plan;
	}

	FLobbyPlayer::FLobbyPlayer(int32 NumPreviews, int32 Seed)
		: Random(Seed)
		, Plan(MakeLobbyPlan(NumPreviews, Random))
	{
	}

	const FLobbyAction* FLobbyPlayer::TakeDue(double Now)
	{
		if (IsDone() || Now - LastActionAt < Plan[Next].PauseSeconds)
		{
			return nullptr;
		}
		LastActionAt = Now;
		return &Plan[Next++];
	}
}
