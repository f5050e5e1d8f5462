// pwlinkex.log: the dispatchers' activity log beside this module, one append per line.
#ifndef PW_COMMON_ACTIVITY_LOG_H
#define PW_COMMON_ACTIVITY_LOG_H

extern const char kActivityLogFileName[];  // "pwlinkex.log"

// "[mm/dd/yyyy hh:mm:ss] - message\r\n", always.
void WriteActivityLine(const char* message);
// "  [mm/dd/yyyy hh:mm:ss] - message\r\n", only when EnableDetailLog was on at the first
// detail line of this load of the module.
void WriteDetailLine(const char* message);

// Keeps pwlinkex.log open from the first line written in its scope to the end of the
// scope (the lines of one HotSync) instead of opening and closing it for every line. Each
// line is still handed to the system in one write before the writer returns, so it is in
// the file even when the process ends abruptly right after. A line that finds the file
// unopenable is lost; the next line tries again.
class ActivityLogSession {
 public:
  ActivityLogSession();
  ~ActivityLogSession();
  ActivityLogSession(const ActivityLogSession&) = delete;
  ActivityLogSession& operator=(const ActivityLogSession&) = delete;

 private:
  bool outer_;  // a session was active already: that one closes the file
};

// Forgets the remembered detail switch (the next detail line reads it again). For tests.
void ResetDetailLogSwitch();

#endif
