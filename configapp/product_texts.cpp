// The footer's web link and notice line. The address is under the reserved example domain
// until the product has a site of its own.
#include "product_texts.h"

#define PW_STRINGIFY2(x) #x
#define PW_STRINGIFY(x) PW_STRINGIFY2(x)
#define PW_VERSION_TEXT \
  PW_STRINGIFY(PW_VERSION_MAJOR) "." PW_STRINGIFY(PW_VERSION_MINOR) "." PW_STRINGIFY(PW_VERSION_PATCH)

const ProductTexts kProductTexts = {
    "www.pairwell.example.com",
    "https://www.pairwell.example.com/",
    "Pairwell Ex " PW_VERSION_TEXT " - Copyright \xA9 2026 Pairwell",  // ANSI (C) sign
};
