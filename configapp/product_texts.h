// The product's own texts that the frame's footer shows, kept in one place.
#ifndef PW_CONFIGAPP_PRODUCT_TEXTS_H
#define PW_CONFIGAPP_PRODUCT_TEXTS_H

struct ProductTexts {
  const char* webLinkText;  // drawn in the footer's link area
  const char* webAddress;   // opened by a click on the link
  const char* noticeLine;   // right-aligned in the footer's notice area
};

extern const ProductTexts kProductTexts;

#endif
