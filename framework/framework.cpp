// Placeholder translation unit until the framework has sources.
#include "framework/framework.h"
