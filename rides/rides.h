#pragma once
// The rides and the bonus game: the carousel, the Ferris wheel and the prize wheel.
#include "rides/motianlun_play.h"
#include "rides/muma_play.h"
#include "rides/zhuanpan_game.h"
