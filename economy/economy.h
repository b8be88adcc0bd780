#pragma once
// Every public header of the park economy.
#include "economy/building_type.h"
