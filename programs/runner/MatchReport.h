// The match as it goes, for a person: rounds, throws, counts with their points, the score, the winner, the podium.
#pragma once

#include "MatchEvents.h"

#include <ostream>

namespace TolvaneRunner
{
	class FMatchReport : public IMatchListener
	{
	public:
		explicit FMatchReport(std::ostream& InOut) : Out(InOut) {}

		void OnLobby(const FMatchClock& Clock, const FLobbySeen& Lobby) override;
		void OnStart(const FMatchClock& Clock, const FStartSeen& Start) override;
		void OnRoundStart(const FMatchClock& Clock, int32 Round) override;
		void OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw) override;
		void OnCount(const FMatchClock& Clock, const FCountSeen& Count) override;
		void OnScore(const FMatchClock& Clock, const FScoreSeen& Score) override;
		void OnExtraBalls(const FMatchClock& Clock, const FExtraBallsSeen& Extra) override;
		void OnResult(const FMatchClock& Clock, const FResultSeen& Result) override;

	private:
		std::ostream& Stamp(const FMatchClock& Clock);

		std::ostream& Out;
	};

	/** What a stall looked like: the state, the turn and where every ball and the jack lie. */
	void PrintStall(std::ostream& Out, const FMatchClock& Clock, const FStallSeen& Stall);
}
