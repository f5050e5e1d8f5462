// Command lines for the testbed's processes: arguments quoted for the C runtime.
#ifndef PW_TESTBED_COMMAND_LINE_H
#define PW_TESTBED_COMMAND_LINE_H

#include <string>

namespace testbed {

// Quotes one argument so that the C runtime's parser gives it back unchanged.
std::string QuoteArgument(const std::string& argument);

}  // namespace testbed

#endif
