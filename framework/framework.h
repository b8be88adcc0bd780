#pragma once
// Every public header of the game framework.
