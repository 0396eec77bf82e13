#include "cameras_sound/IntroCineCamera.h"
