/*
 * Keeps one process-wide, append-only list of raised events for later queries. The Record
 * overloads turn their argument into text and a number, then hand both to Add, which stamps the
 * entry with the object's names and frame. Queries by name filter that list in order, and entries
 * accumulate across worlds until Clear.
 */
#include "Recorder.h"

#include "Engine/World.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

namespace TolvaneContent
{
	FRecorder& FRecorder::Get()
	{
		static FRecorder Recorder;
		return Recorder;
	}

	void FRecorder::Record(const UObject* Object, const TCHAR* EventName)
	{
		Add(Object, EventName, false, 0.0, FString());
	}

	void FRecorder::Record(const UObject* Object, const TCHAR* EventName, int32 Argument)
	{
		Add(Object, EventName, true, static_cast<double>(Argument), FString::Printf(TEXT("%d"), Argument));
	}

	void FRecorder::Record(const UObject* Object, const TCHAR* EventName, float Argument)
	{
		// The text is rounded to four decimals, while Value keeps the float's full precision.
		Add(Object, EventName, true, static_cast<double>(Argument), FString::Printf(TEXT("%.4f"), Argument));
	}

	TArray<FRecordedEvent> FRecorder::GetEvents(const TCHAR* EventName) const
	{
		TArray<FRecordedEvent> Out;
		for (const FRecordedEvent& Event : Events)
		{
			if (Event.EventName == EventName) { Out.Add(Event); }
		}
		return Out;
	}

	int32 FRecorder::Count(const TCHAR* EventName) const
	{
		return GetEvents(EventName).Num();
	}

	void FRecorder::Add(const UObject* Object, const TCHAR* EventName, bool bHasArgument, double Value, const FString& Text)
	{
		FRecordedEvent Event;
		// A null object still gets an entry, with empty names and frame 0.
		if (Object)
		{
			Event.ClassName = Object->GetClass()->GetName();
			Event.ObjectName = Object->GetName();
			if (const UWorld* World = Object->GetWorld()) { Event.Frame = World->GetFrameCounter(); }
		}
		Event.EventName = EventName;
		Event.Argument = Text;
		Event.bHasArgument = bHasArgument;
		Event.Value = Value;
		Events.Add(Event);
	}
}
