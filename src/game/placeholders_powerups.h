// The images the power-up bar and the power-ups draw: the game images and the effect images.
#pragma once
#include "game/backgrounds.h"
#include "game/particles.h"
