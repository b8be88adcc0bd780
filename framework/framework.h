#pragma once
// Every public header of the game framework.
#include "framework/math/angle_helper.h"
#include "framework/math/dir_rotation.h"
#include "framework/math/intersect_line.h"
#include "framework/math/math_helper.h"
#include "framework/math/move_helper.h"
#include "framework/math/random_helper.h"
#include "framework/math/rotation_helper.h"
#include "framework/math/sight_check_helper.h"
