// pwlinkex.log: the dispatchers' activity log beside this module, one append per line.
#ifndef PW_COMMON_ACTIVITY_LOG_H
#define PW_COMMON_ACTIVITY_LOG_H

extern const char kActivityLogFileName[];  // "pwlinkex.log"

// "[mm/dd/yyyy hh:mm:ss] - message\r\n", always.
void WriteActivityLine(const char* message);
// "  [mm/dd/yyyy hh:mm:ss] - message\r\n", only when EnableDetailLog was on at the first
// detail line of this load of the module.
void WriteDetailLine(const char* message);

// Forgets the remembered detail switch (the next detail line reads it again). For tests.
void ResetDetailLogSwitch();

#endif
