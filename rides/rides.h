#pragma once
// The rides and the bonus game: the carousel, the Ferris wheel and the prize wheel.
// Links to other subsystems, which the game's rules make:
//   visitors/  a ride seats and releases visitors;
//   economy/   a ride is a building (price, stock, level-up pad); the prize wheel pays a
//              shop's gold stack.
#include "rides/motianlun_play.h"
#include "rides/muma_play.h"
#include "rides/zhuanpan_game.h"
