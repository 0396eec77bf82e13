// The machine-readable log of a match: JSON lines, one object per line, each with "t", "frame" and "ev".
#pragma once

#include "MatchEvents.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace TolvaneRunner
{
	/** Positions are logged to the hundredth of a unit, times to the millisecond, event arguments as recorded. */
	constexpr int32 LogPositionDecimals = 2;
	constexpr int32 LogTimeDecimals = 3;
	constexpr int32 LogValueDecimals = 4;
	/** A direction is a unit vector: it needs more places than a position for a count measured along it. */
	constexpr int32 LogDirectionDecimals = 6;

	/** Value rounded to Decimals places, so that the same run prints the same bytes; never a negative zero. */
	double RoundForLog(double Value, int32 Decimals);

	class FMatchLog : public IMatchListener
	{
	public:
		explicit FMatchLog(std::ostream& InOut) : Out(InOut) {}

		void OnLobby(const FMatchClock& Clock, const FLobbySeen& Lobby) override;
		void OnStart(const FMatchClock& Clock, const FStartSeen& Start) override;
		void OnStateChange(const FMatchClock& Clock, const FStateChangeSeen& Change) override;
		void OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw) override;
		void OnCount(const FMatchClock& Clock, const FCountSeen& Count) override;
		void OnScore(const FMatchClock& Clock, const FScoreSeen& Score) override;
		void OnExtraBalls(const FMatchClock& Clock, const FExtraBallsSeen& Extra) override;
		void OnTurn(const FMatchClock& Clock, const FTurnSeen& Turn) override;
		void OnDesignerEvent(const FMatchClock& Clock, const TolvaneContent::FRecordedEvent& Event) override;
		void OnSound(const FMatchClock& Clock, const FSoundSeen& Sound) override;
		void OnResult(const FMatchClock& Clock, const FResultSeen& Result) override;
		void OnStall(const FMatchClock& Clock, const FStallSeen& Stall) override;

	private:
		using FJson = nlohmann::ordered_json;

		static FJson Line(const FMatchClock& Clock, const char* Event);
		static FJson Position(const FVector& Location);
		static FJson Direction(const FVector& Unit);
		/** The jack and the balls, as the count or the stall guard saw them. */
		static void AddField(const FFieldSeen& Field, FJson& Line);
		void Write(const FJson& Line);

		std::ostream& Out;
	};
}
