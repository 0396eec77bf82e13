// What runner tests share: a listener that keeps what the runner reported, and the log read back as JSON.
#pragma once

#include "MatchEvents.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace RunnerTest
{
	struct FReported
	{
		std::vector<TolvaneRunner::FStateChangeSeen> States;
		std::vector<int32> Rounds;
		std::vector<TolvaneRunner::FThrowSeen> Throws;
		std::vector<TolvaneRunner::FCountSeen> Counts;
		std::vector<TolvaneRunner::FTurnSeen> Turns;
		std::vector<TolvaneContent::FRecordedEvent> Events;
	};

	class FRecordingListener : public TolvaneRunner::IMatchListener
	{
	public:
		void OnStateChange(const TolvaneRunner::FMatchClock&, const TolvaneRunner::FStateChangeSeen& Change) override { Seen.States.push_back(Change); }
		void OnRoundStart(const TolvaneRunner::FMatchClock&, int32 Round) override { Seen.Rounds.push_back(Round); }
		void OnThrow(const TolvaneRunner::FMatchClock&, const TolvaneRunner::FThrowSeen& Throw) override { Seen.Throws.push_back(Throw); }
		void OnCount(const TolvaneRunner::FMatchClock&, const TolvaneRunner::FCountSeen& Count) override { Seen.Counts.push_back(Count); }
		void OnTurn(const TolvaneRunner::FMatchClock&, const TolvaneRunner::FTurnSeen& Turn) override { Seen.Turns.push_back(Turn); }
		void OnDesignerEvent(const TolvaneRunner::FMatchClock&, const TolvaneContent::FRecordedEvent& Event) override { Seen.Events.push_back(Event); }

		FReported Seen;
	};

	/** Every line of a JSON-lines log, parsed; a line that is not one JSON object fails the test that reads it. */
	inline std::vector<nlohmann::json> ReadLog(const std::string& Text)
	{
		std::vector<nlohmann::json> Lines;
		std::istringstream In(Text);
		for (std::string Line; std::getline(In, Line);)
		{
			Lines.push_back(nlohmann::json::parse(Line));
		}
		return Lines;
	}

	inline std::vector<nlohmann::json> LinesOf(const std::vector<nlohmann::json>& Log, const char* Event)
	{
		std::vector<nlohmann::json> Out;
		for (const nlohmann::json& Line : Log)
		{
			if (Line.at("ev") == Event)
			{
				Out.push_back(Line);
			}
		}
		return Out;
	}
}
