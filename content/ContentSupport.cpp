#include "ContentSupport.h"
#include "StandIn/Objects.h"

#include "Recorder.h"
#include "SoundContent.h"

#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>

namespace TolvaneContent
{
	UClass* NativeClass(const TCHAR* RegisteredName)
	{
		ProcessNewlyLoadedUObjects();
		return UE::StandIn::FindFirstClassByName(RegisteredName);
	}

	void RecordIndexEvent(UClass* Class, const TCHAR* Event)
	{
		RequireBinding(UE::Designer::ImplementEvent<int32>(Class, Event, [Event](UObject* Self, int32 Index) {
			FRecorder::Get().Record(Self, Event, Index);
			PlayEventSound(Self, Event, Index);
		}), Event);
	}

	void RecordPlainEvent(UClass* Class, const TCHAR* Event)
	{
		RequireBinding(UE::Designer::ImplementEvent<>(Class, Event, [Event](UObject* Self) { FRecorder::Get().Record(Self, Event); }), Event);
	}

	void RequireBinding(bool bOk, const TCHAR* What)
	{
		if (bOk)
		{
			return;
		}
		std::fprintf(stderr, "content: binding %s failed: %s\n", What, *UE::Designer::LastError());
		std::abort();
	}
}
