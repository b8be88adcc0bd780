#pragma once
#include "runtime/anim/animator.h"
