// Story engine.
#pragma once

int inststory(int story);
int showstory();
