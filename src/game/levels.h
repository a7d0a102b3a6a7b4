// Level catalogue and starting a level.
#pragma once

int instlevels();
