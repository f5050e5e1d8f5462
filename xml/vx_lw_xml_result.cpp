// Names of the XML library's result codes, for messages and test output.
#include "vx_lw_xml_result.h"

namespace {

struct ResultName {
  int32_t code;
  const char* name;
};

const ResultName kResultNames[] = {
    {kVxOk, "kVxOk"},
    {kVxSyntaxError, "kVxSyntaxError"},
    {kVxInvalidArgument, "kVxInvalidArgument"},
    {kVxNotFound, "kVxNotFound"},
    {kVxOutOfMemory, "kVxOutOfMemory"},
    {kVxNotSupported, "kVxNotSupported"},
    {kVxFileError, "kVxFileError"},
    {kVxAttributeExists, "kVxAttributeExists"},
};

}  // namespace

const char* VxLwXMLResultName(int32_t code) {
  for (const ResultName& r : kResultNames) {
    if (r.code == code) return r.name;
  }
  return "unknown";
}
