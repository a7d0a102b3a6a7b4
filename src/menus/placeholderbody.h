// A stand-in popup body for popups whose contents are not built yet: it
// draws the small panel and closes on a click or Esc.
#pragma once

int showplaceholderpopup();
