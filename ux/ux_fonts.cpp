// Storage of the shared fonts and cursor; the configuration program's start-up fills it.
#include "ux_fonts.h"

HFONT FontBody = nullptr;
HFONT FontBold = nullptr;
HFONT FontTitle = nullptr;
HFONT FontLink = nullptr;
HFONT FontSmall = nullptr;
HCURSOR HandCursor = nullptr;
