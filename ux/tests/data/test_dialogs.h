// Identifiers of the dialog templates of the dialog tests.
#ifndef PW_UX_TESTS_DATA_TEST_DIALOGS_H
#define PW_UX_TESTS_DATA_TEST_DIALOGS_H

#define IDD_PLAIN 201          /* a button, no binding control */
#define IDD_WITH_BINDING 202   /* carries its own binding control */
#define IDC_BUTTON 300

#endif
