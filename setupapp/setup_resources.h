/* Resource identifiers of the setup program: its icon, its dialog and the dialog's controls. */
#ifndef PW_SETUPAPP_SETUP_RESOURCES_H
#define PW_SETUPAPP_SETUP_RESOURCES_H

#define IDI_SETUP 101
#define IDD_SETUP 102

#define IDC_VENDOR 1000          /* combo box: the Outlook conduit vendor */
#define IDC_TARGET_PALM 1001     /* "Sync with Palm Desktop Only" */
#define IDC_TARGET_OUTLOOK 1002  /* "Sync with Microsoft Outlook Only" */
#define IDC_TARGET_BOTH 1003     /* "Sync with both Palm Desktop and Outlook" */

#endif
