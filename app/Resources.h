// The program's compiled-in resources: the icon MAINICON (32 x 32 and
// 16 x 16), which becomes the icon of every window of the program.
#pragma once

void LoadProgramResources();
