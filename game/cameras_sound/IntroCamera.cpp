#include "cameras_sound/IntroCamera.h"
