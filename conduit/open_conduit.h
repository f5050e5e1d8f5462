// The dispatcher's synchronisation: find the HotSync user, read the modes and options,
// log, and run the two target conduits in the configured order.
#ifndef PW_CONDUIT_OPEN_CONDUIT_H
#define PW_CONDUIT_OPEN_CONDUIT_H

// Always 0: nothing the targets report is passed on to HotSync.
long DispatchHotSync(void* host, void* record);

#endif
