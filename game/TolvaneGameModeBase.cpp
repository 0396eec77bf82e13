#include "TolvaneGameModeBase.h"
