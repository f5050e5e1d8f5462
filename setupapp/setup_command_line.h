// The setup program's command-line rule: "PWSetup10" and exactly one more argument.
#ifndef PW_SETUPAPP_SETUP_COMMAND_LINE_H
#define PW_SETUPAPP_SETUP_COMMAND_LINE_H

extern const char kSetupKeyword[];  // "PWSetup10"

// argv[0] is the program. True for exactly two arguments after it, the first being
// "PWSetup10" (case-sensitive, whole argument).
bool IsSetupCommandLine(int argc, const char* const* argv);

#endif
