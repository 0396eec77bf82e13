// The Tolvane game module: the rules layer shared by the petanque, curling and skee-ball matches.
#pragma once

#include "CoreMinimal.h"
