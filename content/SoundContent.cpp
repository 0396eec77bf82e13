/*
 * Creates the sound waves, equips the designer classes with emitters that hold them, and plays
 * them when an event is raised. BuildSoundContent registers the waves first, because the emitters
 * load them back by path, and the designer classes in the table must already exist by then. At
 * play time PlayEventSound finds the emitter on the actor by the component name it was bound under
 * and passes the event's index on. The order of names in the table is therefore the contract
 * between an event index and its sound.
 */
#include "SoundContent.h"

#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "Sound/SoundWave.h"
#include "UObject/UObjectGlobals.h"

#include <vector>

namespace TolvaneContent
{
	namespace
	{
		struct FSoundAsset
		{
			const TCHAR* Name;
			const TCHAR* Folder;
			float Duration;
			bool bLooping;
		};

		const TCHAR* const SFXFolder = TEXT("/Game/Sound/SFX/");
		const TCHAR* const VoiceFolder = TEXT("/Game/Sound/Voice/");

		const FSoundAsset SoundAssets[] = {
			{TEXT("SFX_Throw"), SFXFolder, 0.6f, false},
			{TEXT("SFX_BallFall"), SFXFolder, 1.4f, false},
			// The crowd keeps cheering on the podium until the level ends.
			{TEXT("SFX_VictoryCrowd"), SFXFolder, 6.0f, true},
			{TEXT("VO_FirstJack"), VoiceFolder, 1.8f, false},
			{TEXT("VO_NewRound"), VoiceFolder, 1.5f, false},
			{TEXT("VO_Carreau"), VoiceFolder, 1.2f, false},
			{TEXT("VO_BallOut"), VoiceFolder, 1.0f, false},
			{TEXT("VO_CarreauAgain"), VoiceFolder, 1.6f, false},
			{TEXT("VO_JackOut"), VoiceFolder, 1.1f, false},
			{TEXT("VO_Victory"), VoiceFolder, 2.5f, false},
			{TEXT("VO_Comeback"), VoiceFolder, 2.0f, false},
		};

		struct FActorSounds
		{
			const TCHAR* DesignerClass;
			// By event index: PlaySFX(i) plays SFX[i], PlayVoice(i) plays Voices[i].
			std::vector<const TCHAR*> SFX;
			// Reordering or inserting names changes what existing indices play: on BP_Ball,
			// PlayVoice(2) plays VO_CarreauAgain, the third entry.
			std::vector<const TCHAR*> Voices;
			/** The game modes have no scene root of their own; the emitters need one to attach to. */
			bool bAddSceneRoot;
		};

		// Built on the first call and kept for the rest of the run, so the returned reference
		// stays valid.
		const std::vector<FActorSounds>& ActorSounds()
		{
			static const std::vector<FActorSounds> Table = {
				{TEXT("BP_GM_Tolvane"), {TEXT("SFX_VictoryCrowd")}, {TEXT("VO_Victory"), TEXT("VO_Comeback")}, true},
				{TEXT("BP_GM_Curling"), {TEXT("SFX_VictoryCrowd")}, {TEXT("VO_Victory")}, true},
				{TEXT("BP_GM_Skeeball"), {TEXT("SFX_VictoryCrowd")}, {TEXT("VO_Victory")}, true},
				{TEXT("BP_PetanqueCharacter"), {TEXT("SFX_Throw")}, {TEXT("VO_FirstJack"), TEXT("VO_NewRound")}, false},
				{TEXT("BP_Ball"), {TEXT("SFX_BallFall")}, {TEXT("VO_Carreau"), TEXT("VO_BallOut"), TEXT("VO_CarreauAgain")}, false},
				{TEXT("BP_Cochonet"), {}, {TEXT("VO_JackOut")}, false},
			};
			return Table;
		}

		const FSoundAsset* FindSoundAsset(const TCHAR* Name)
		{
			for (const FSoundAsset& Asset : SoundAssets)
			{
				// Wrapping one side in FString compares the text; two raw pointers would compare
				// addresses.
				if (FString(Asset.Name) == Name) { return &Asset; }
			}
			return nullptr;
		}

		void RegisterSoundAssets()
		{
			for (const FSoundAsset& Asset : SoundAssets)
			{
				USoundWave* Wave = NewObject<USoundWave>(nullptr, USoundWave::StaticClass(), FName(Asset.Name));
				Wave->Duration = Asset.Duration;
				Wave->bLooping = Asset.bLooping;
				// Folder and name are the same pair GetSoundAssetPath joins, which is how
				// LoadSounds finds the wave again.
				RegisterContentAsset(Asset.Folder, Asset.Name, Wave);
			}
		}

		// Loads the named sounds in the order given, so position i in the result matches position
		// i in the table. A sound that fails to load is reported through RequireAsset with its
		// path.
		TArray<USoundBase*> LoadSounds(const std::vector<const TCHAR*>& Names)
		{
			TArray<USoundBase*> Sounds;
			for (const TCHAR* Name : Names)
			{
				const FString Path = GetSoundAssetPath(Name);
				USoundBase* Sound = LoadObject<USoundBase>(nullptr, *Path);
				RequireAsset(Sound != nullptr, *Path);
				Sounds.Add(Sound);
			}
			return Sounds;
		}

		void AddEmitter(UClass* Class, UClass* EmitterClass, const TCHAR* EmitterName, const std::vector<const TCHAR*>& SoundNames)
		{
			const TArray<USoundBase*> Sounds = LoadSounds(SoundNames);
			// The lambda holds its own copy of the array, since the local one is gone once this
			// function returns.
			BindComponent(Class, EmitterClass, EmitterName, [Sounds](UActorComponent* Emitter) { BindValue(Emitter, TEXT("sounds"), Sounds); });
		}

		void AddEmitters(const FActorSounds& Setup, UClass* EmitterClass)
		{
			UClass* Class = RequireDesignerClass(Setup.DesignerClass);
			if (Setup.bAddSceneRoot)
			{
				// Bound ahead of the emitters, which need it as their attachment point.
				BindComponent(Class, USceneComponent::StaticClass(), TEXT("DefaultSceneRoot"));
			}
			// An empty list creates no emitter at all: BP_Cochonet gets only the voice one, and
			// PlaySFX on it later finds nothing and stays silent.
			if (!Setup.SFX.empty()) { AddEmitter(Class, EmitterClass, SoundNames::SFXEmitter, Setup.SFX); }
			if (!Setup.Voices.empty()) { AddEmitter(Class, EmitterClass, SoundNames::VoiceEmitter, Setup.Voices); }
		}

		UActorComponent* FindEmitter(const UObject* Self, const TCHAR* EmitterName)
		{
			const AActor* Actor = Cast<AActor>(Self);
			if (!Actor) { return nullptr; }
			const FName Name(EmitterName);
			for (UActorComponent* Component : Actor->GetOwnedComponents())
			{
				if (Component && Component->GetFName() == Name) { return Component; }
			}
			return nullptr;
		}

		// A voice counts as talking while the emitter's playingSounds holds at least one entry.
		bool IsVoiceTalking(const UActorComponent* VoiceEmitter)
		{
			return ReadValue<TArray<UObject*>>(VoiceEmitter, TEXT("playingSounds")).Num() > 0;
		}
	}

	void BuildSoundContent()
	{
		RegisterSoundAssets();
		UClass* EmitterClass = NativeClass(TEXT("SoundEmitter"));
		for (const FActorSounds& Setup : ActorSounds())
		{
			AddEmitters(Setup, EmitterClass);
		}
	}

	// Ignores events other than PlayVoice and PlaySFX, and objects that are not actors or lack the
	// matching emitter. Index is passed on without a range check here.
	void PlayEventSound(UObject* Self, const TCHAR* EventName, int32 Index)
	{
		const bool bVoice = FString(EventName) == TEXT("PlayVoice");
		if (!bVoice && FString(EventName) != TEXT("PlaySFX"))
		{
			return;
		}
		UActorComponent* Emitter = FindEmitter(Self, bVoice ? SoundNames::VoiceEmitter : SoundNames::SFXEmitter);
		// A voice line raised while another is still playing on the same actor is dropped, not
		// queued; effects skip this test and may overlap.
		if (!Emitter || (bVoice && IsVoiceTalking(Emitter)))
		{
			return;
		}
		BindCall(Emitter, TEXT("PlaySound"), Index);
	}

	FString GetSoundAssetPath(const TCHAR* Name)
	{
		const FSoundAsset* Asset = FindSoundAsset(Name);
		// A name absent from SoundAssets yields an empty path.
		return Asset ? AssetPath(Asset->Folder, Asset->Name) : FString();
	}
}
