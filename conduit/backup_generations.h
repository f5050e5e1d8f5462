// The dispatcher's backup of the Palm Desktop data file before Palm Desktop's conduit runs,
// kept in generations (common/backup_files.h).
#ifndef PW_CONDUIT_BACKUP_GENERATIONS_H
#define PW_CONDUIT_BACKUP_GENERATIONS_H

// Backs up <palmDir>\<user>\<data file> of this instance: nothing when the newest backup
// holds the same bytes already; otherwise the newest backup becomes a generation named by
// its time, the data file is copied to the newest backup's name and stamped with this
// moment, and the oldest generations beyond BackupKeep are deleted. Any failure is one
// detail line and ends the step; the synchronisation goes on regardless.
void BackUpPalmDesktopData(const char* palmDir, const char* userName);

#endif
