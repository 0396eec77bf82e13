// What designer content saw raised: every designer event implementation of the content writes one entry here, and
// the skee-ball lane writes each report it makes to the game mode's AddScore.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace TolvaneContent
{
	struct FRecordedEvent
	{
		/** The designer class of the object the event was raised on, e.g. "BP_Ball_C". */
		FString ClassName;
		/** The object's own name, to tell two balls apart. */
		FString ObjectName;
		FString EventName;
		/** The event's argument as text ("%d" or "%.4f"), empty for an event without one. */
		FString Argument;
		bool bHasArgument = false;
		double Value = 0.0;
		/** The frame counter of the object's world when the event was raised. */
		uint64 Frame = 0;
	};

	class FRecorder
	{
	public:
		static FRecorder& Get();

		void Record(const UObject* Object, const TCHAR* EventName);
		void Record(const UObject* Object, const TCHAR* EventName, int32 Argument);
		void Record(const UObject* Object, const TCHAR* EventName, float Argument);

		const TArray<FRecordedEvent>& GetEvents() const { return Events; }
		/** The entries of one event name, in the order they were raised. */
		TArray<FRecordedEvent> GetEvents(const TCHAR* EventName) const;
		int32 Count(const TCHAR* EventName) const;
		void Clear() { Events.Empty(); }

	private:
		void Add(const UObject* Object, const TCHAR* EventName, bool bHasArgument, double Value, const FString& Text);

		TArray<FRecordedEvent> Events;
	};
}
