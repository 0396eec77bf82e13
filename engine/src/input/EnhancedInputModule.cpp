#include "EnhancedInputModule.h"

#include "EnhancedInputComponent.h"
#include "EnhancedPlayerInput.h"
#include "GameFramework/InputSettings.h"
#include "Modules/ModuleManager.h"

namespace UE::EnhancedInput::Private
{
	void UseEnhancedInputClasses()
	{
		if (UInputSettings::GetDefaultPlayerInputClass() == UPlayerInput::StaticClass())
		{
			UInputSettings::SetDefaultPlayerInputClass(UEnhancedPlayerInput::StaticClass());
		}
		if (UInputSettings::GetDefaultInputComponentClass() == UInputComponent::StaticClass())
		{
			UInputSettings::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
		}
	}
}

class FEnhancedInputModule : public IModuleInterface
{
public:
	void StartupModule() override { UE::EnhancedInput::Private::UseEnhancedInputClasses(); }
};

IMPLEMENT_MODULE(FEnhancedInputModule, EnhancedInput)
