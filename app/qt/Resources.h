// SPDX-License-Identifier: MIT
// The program's compiled-in pictures: the icon MAINICON (32 x 32 and
// 16 x 16), which becomes the icon of every window of the program and the
// picture in the window's header.
#pragma once

#include <QPixmap>

// Makes MAINICON the application's icon.
void LoadProgramResources();

// A picture by the name the form description uses ("mainicon_32",
// "mainicon_16"); a null pixmap for any other name.
QPixmap ProgramPixmap(const char* name);
