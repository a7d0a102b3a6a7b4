// Options, credits and ranking popups.
#pragma once

int showoptions();
int showcredits();
int showranking();
