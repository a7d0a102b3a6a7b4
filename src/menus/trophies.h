// Trophy room.
#pragma once

int loadtrophies();
int insttrophies();
int showtrophies();
