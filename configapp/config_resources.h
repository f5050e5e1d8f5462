/* Resource ids of the configuration program: its accelerators, its pictures, the Restore
   Backup dialog, and the two commands the accelerators send. Plain #defines: the resource scripts include this too. */
#ifndef PW_CONFIGAPP_CONFIG_RESOURCES_H
#define PW_CONFIGAPP_CONFIG_RESOURCES_H

#define IDR_ACCELERATORS 101
#define IDI_PROGRAM 102      /* the frame's large icon */
#define IDR_HAND_CURSOR 103  /* HandCursor, hot spot 12, 5 */
#define IDB_LOGO 104         /* 160 x 160, shown by the start-up progress window */
#define IDB_SKIN 105         /* 640 x 365, the frame's picture and drawing surface */
/* The logo and the skin drawn for 125, 150, 175 and 200 %: the 100 % id plus 1000 a step. */
#define IDB_LOGO_125 1104
#define IDB_SKIN_125 1105
#define IDB_LOGO_150 2104
#define IDB_SKIN_150 2105
#define IDB_LOGO_175 3104
#define IDB_SKIN_175 3105
#define IDB_LOGO_200 4104
#define IDB_SKIN_200 4105
#define IDB_SCALE_STEP 1000

/* The Restore Backup dialog and its controls. */
#define IDD_RESTORE_BACKUP 110
#define IDC_RESTORE_USER 1460
#define IDC_RESTORE_APPLICATION 1461
#define IDC_RESTORE_LIST 1462
#define IDC_RESTORE_NOTE 1463
#define IDC_RESTORE_RESTORE 1464

#define IDM_ESCAPE 2         /* Escape: close the program */
#define IDM_HELP 40001       /* F1: open the help */

#endif
