// The map editor (developer mode): places the level points of the shown map section.
#pragma once

// One frame of the editor: add, drag, delete (Esc), retype (right button), status texts.
int domapeditor();
