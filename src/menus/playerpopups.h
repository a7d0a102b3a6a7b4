// Player popups: list, name entry, delete.
#pragma once

int showplayerlist();
int showplayernameentry();
int showdeleteplayer();
