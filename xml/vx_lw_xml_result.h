// Result codes of the lightweight XML library, with a table of their names.
#ifndef PW_XML_VX_LW_XML_RESULT_H
#define PW_XML_VX_LW_XML_RESULT_H

#include <stdint.h>

enum VxLwXMLResult : int32_t {
  kVxOk = 0,
  kVxSyntaxError = -1,        // reading: bad syntax or input ending inside markup;
                              // writing: an attribute without a name
  kVxInvalidArgument = -1001, // null pointer, empty name, zero size
  kVxNotFound = -1002,        // no such attribute, or an element without attributes
  kVxOutOfMemory = -1003,
  kVxNotSupported = -1004,    // not supported by this kind of node
  kVxFileError = -1006,       // file cannot be opened, read or written
  kVxAttributeExists = -1007,
};

// "kVxNotFound" and so on; "unknown" for any other number.
const char* VxLwXMLResultName(int32_t code);

#endif
