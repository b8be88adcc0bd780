#pragma once
// Every public header of the game framework.
#include "framework/buttons/animated_button.h"
#include "framework/buttons/object_button.h"
#include "framework/helpers/compment_helper.h"
#include "framework/helpers/singleton.h"
