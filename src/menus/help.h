// Help popup.
#pragma once

int showhelp();
