// Board model, level files and board set-up.
#pragma once

int loadmatch3stuff();
