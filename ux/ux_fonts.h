// The configuration program's shared fonts and hand cursor, made at start-up and used by
// every window's drawing; null until then.
#ifndef PW_UX_UX_FONTS_H
#define PW_UX_UX_FONTS_H

#include <windows.h>

extern HFONT FontBody;    // Verdana -11: body text of pages, controls
extern HFONT FontBold;    // Verdana -11 bold: navigation items, page buttons
extern HFONT FontTitle;   // Verdana -13 bold: page titles, start-up heading
extern HFONT FontLink;    // Verdana -10 underlined: the web link in the footer
extern HFONT FontSmall;   // Verdana -10: footer notice, start-up message
extern HCURSOR HandCursor;  // resource 103, shown over every clickable item

#endif
