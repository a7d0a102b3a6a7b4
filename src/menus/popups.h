// Popup bodies.
#pragma once

int showquitconfirm();
