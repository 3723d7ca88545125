// Identifiers shared by VelaPlayer.rc and the program's code.
// Plain #defines only: windres and the C++ compiler both read this header.
#ifndef VELA_RESOURCE_H
#define VELA_RESOURCE_H

// --- Resources of the program

#define IDD_ABOUTBOX                    100
// IDS_OLE_INIT_FAILED has the same value as IDD_ABOUTBOX. They do not clash because Windows looks
// up a resource by its type and id together, and strings and dialogs are different types. Two
// dialogs sharing a number would clash.
#define IDS_OLE_INIT_FAILED             100
#define IDS_TOOLBAR_STANDARD            101
// The tests send this value with the kit's reset message to mean the main toolbar. Only that
// toolbar has its labels and edit boxes rebuilt.
#define IDR_MAINFRAME                   128
#define IDI_DOCUMENT                    129     // second icon group: the document type's shell icon
#define IDR_CONTEXT_MENU                130
#define IDB_PANE_ICONS                  147
#define IDD_SETTINGS                    169
#define IDB_LOG_BUTTONS                 175     // resource type "PNG"
// Also the control id of the display-mode toolbar's window, which the tests compare with
// GetDlgCtrlID. A reset message carrying this id leaves the main toolbar's edit boxes as they
// were.
#define IDR_DISPLAY_MODE_TOOLBAR        176

// --- Controls of IDD_ABOUTBOX

#define IDC_ABOUT_LINK                  1041

// --- Controls of IDD_SETTINGS

#define IDC_RECORD_FRAME_RATE           1053
// Each _SPIN id pairs with the edit id of the same name: 1053/1054, 1058/1060, 1059/1061,
// 1062/1063, 1069/1070 and 1071/1072. Any new control of IDD_SETTINGS needs a value that no other
// control of that dialog uses.
#define IDC_RECORD_FRAME_RATE_SPIN      1054
#define IDC_CAMERA_NAME                 1055
// The two recording-mode buttons have consecutive values, 1056 and 1057. That lets them be handled
// as one first..last range, for example with CheckRadioButton, but only while no other id sits
// between them.
#define IDC_RECMODE_SEQUENCE            1056
#define IDC_RECMODE_AVI                 1057
#define IDC_CAMERA_WIDTH                1058
#define IDC_CAMERA_HEIGHT               1059
#define IDC_CAMERA_WIDTH_SPIN           1060
#define IDC_CAMERA_HEIGHT_SPIN          1061
#define IDC_CAMERA_GAIN                 1062
#define IDC_CAMERA_GAIN_SPIN            1063
#define IDC_FILE_PREFIX                 1064
#define IDC_RESIZE                      1068
#define IDC_RESIZE_WIDTH                1069
#define IDC_RESIZE_WIDTH_SPIN           1070
#define IDC_RESIZE_HEIGHT               1071
#define IDC_RESIZE_HEIGHT_SPIN          1072
#define IDC_OUTPUT_DIR                  1073
#define IDC_OUTPUT_DIR_BROWSE           1074
#define IDC_NOTES                       1075
#define IDC_RESIZE_WIDTH_LABEL          1076
#define IDC_RESIZE_HEIGHT_LABEL         1077
#define IDC_CAMERA_GROUP                1078
#define IDC_RECORD_GROUP                1079
#define IDC_RESIZE_GROUP                1080
#define IDC_OPTIMIZE_MONO8              1081
#define IDC_AS_JPEG                     1083

// --- Commands of the program

#define ID_VIEW_CUSTOMIZE               32770
#define ID_VIEW_TOOLBARS                32771   // the kit fills its popup with the toolbar list
#define ID_VIEW_OUTPUT                  32803   // also the control id of the log pane
#define ID_TOOLS_ENTRY                  32804   // the kit's user-tools placeholder; no menu item
#define ID_USER_TOOL1                   32805
#define ID_USER_TOOL2                   32806
#define ID_USER_TOOL3                   32807
#define ID_USER_TOOL4                   32808
#define ID_USER_TOOL5                   32809
#define ID_USER_TOOL6                   32810
#define ID_USER_TOOL7                   32811
#define ID_USER_TOOL8                   32812
#define ID_USER_TOOL9                   32813
#define ID_USER_TOOL10                  32814

// Visual themes of the kit, "视图(&V)" > "界面风格(&A)".
#define ID_VIEW_APPLOOK_OFFICE_2000             32826
// The theme commands take the 21 consecutive values 32826 to 32846. The tests send 32837 and 32842
// by number, not by name, so renumbering this block also means changing AppTests.
#define ID_VIEW_APPLOOK_OFFICE_XP               32827
#define ID_VIEW_APPLOOK_OFFICE_2003             32828
#define ID_VIEW_APPLOOK_WINDOWS_NATIVE          32829
#define ID_VIEW_APPLOOK_VS_2005                 32830
#define ID_VIEW_APPLOOK_OFFICE_2007_BLUE        32831
#define ID_VIEW_APPLOOK_OFFICE_2007_BLACK       32832
#define ID_VIEW_APPLOOK_OFFICE_2007_SILVER      32833
#define ID_VIEW_APPLOOK_OFFICE_2007_AQUA        32834
#define ID_VIEW_APPLOOK_VS_2008                 32835
#define ID_VIEW_APPLOOK_VS_2010                 32836
// 32837 is the theme the theme test switches to. It then expects this item checked and 32842
// unchecked.
#define ID_VIEW_APPLOOK_OFFICE_2010_BLUE        32837
#define ID_VIEW_APPLOOK_OFFICE_2010_BLACK       32838
#define ID_VIEW_APPLOOK_OFFICE_2010_SILVER      32839
#define ID_VIEW_APPLOOK_WINDOWS_7               32840
#define ID_VIEW_APPLOOK_VS_2012_LIGHT           32841
// 32842 is the look the tests expect right after a first start with an empty registry, and the one
// the theme test restores.
#define ID_VIEW_APPLOOK_VS_2012_DARK            32842
#define ID_VIEW_APPLOOK_VS_2012_BLUE            32843
#define ID_VIEW_APPLOOK_OFFICE_2013_WHITE       32844
#define ID_VIEW_APPLOOK_OFFICE_2013_LIGHT_GRAY  32845
#define ID_VIEW_APPLOOK_OFFICE_2013_DARK_GRAY   32846

// The playback commands leave out 32847, 32848, 32854, 32855 and 32858. Any of these may be taken
// by a new command once the resource script is checked for it.
#define ID_PLAY                         32849
#define ID_PAUSE                        32850
#define ID_STOP                         32851
#define ID_LOAD_IMAGES                  32852
#define ID_CLEAR_IMAGES                 32853
#define ID_STEP_BACKWARD                32856
#define ID_STEP_FORWARD                 32857
#define ID_LAST_FRAME                   32859
#define ID_FIRST_FRAME                  32860
// ID_FRAME_RATE_LABEL and ID_BLANK_LABEL are ids of label buttons on the main toolbar. The tests
// expect the first to read "帧率:" and the second to be empty.
#define ID_FRAME_RATE_LABEL             32861
// The frame-rate spin box accepts 1 to 30 and the offset box accepts 1 to 10000, as the toolbar
// test reads back with UDM_GETRANGE32. Playing with an empty or out-of-range rate logs the rate
// error line.
#define ID_FRAME_RATE_EDIT              32862
#define ID_BLANK_LABEL                  32863
#define ID_OFFSET_EDIT                  32869
// The three display modes are buttons of IDR_DISPLAY_MODE_TOOLBAR, and the tests expect at least
// three buttons on it.
#define ID_VIEW_ORIGINAL_SIZE           32874
#define ID_VIEW_FIT_WINDOW              32875
#define ID_VIEW_FILL_WINDOW             32876
#define ID_OPEN_FOLDER                  32878

// --- Standard identifiers of the class library used by the resources.
// Each is guarded: the class library's own headers may define it first.

#ifndef IDC_STATIC
#define IDC_STATIC                      (-1)
#endif
#ifndef ID_SEPARATOR
// A toolbar entry with id 0 is drawn as a separator, which is how the expected main-toolbar layout
// describes its two gaps. IDC_STATIC is −1 so that any number of never-addressed static controls
// can share it.
#define ID_SEPARATOR                    0
#endif

#ifndef AFX_IDS_APP_TITLE
// Each guarded value must match the class library's own. If this header is read first, the
// library's later #define has to repeat exactly the same tokens, or the compiler reports a macro
// redefinition.
#define AFX_IDS_APP_TITLE               0xE000
#endif
#ifndef AFX_IDS_IDLEMESSAGE
// The status pane shows this string when no prompt is active. The menu test expects it back after
// a menu closes without a choice.
#define AFX_IDS_IDLEMESSAGE             0xE001
#endif

#ifndef ID_FILE_NEW
#define ID_FILE_NEW                     0xE100
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN                    0xE101
#endif
#ifndef ID_FILE_CLOSE
#define ID_FILE_CLOSE                   0xE102
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE                    0xE103
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS                 0xE104
#endif
#ifndef ID_FILE_PAGE_SETUP
#define ID_FILE_PAGE_SETUP              0xE105
#endif
#ifndef ID_FILE_PRINT_SETUP
#define ID_FILE_PRINT_SETUP             0xE106
#endif
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT                   0xE107
#endif
#ifndef ID_FILE_PRINT_DIRECT
#define ID_FILE_PRINT_DIRECT            0xE108
#endif
#ifndef ID_FILE_PRINT_PREVIEW
#define ID_FILE_PRINT_PREVIEW           0xE109
#endif
#ifndef ID_FILE_MRU_FILE1
// The sixteen recent-file ids run without a gap from 0xE110 to 0xE11F. Any menu that uses them as
// one range depends on that.
#define ID_FILE_MRU_FILE1               0xE110
#endif
#ifndef ID_FILE_MRU_FILE2
#define ID_FILE_MRU_FILE2               0xE111
#endif
#ifndef ID_FILE_MRU_FILE3
#define ID_FILE_MRU_FILE3               0xE112
#endif
#ifndef ID_FILE_MRU_FILE4
#define ID_FILE_MRU_FILE4               0xE113
#endif
#ifndef ID_FILE_MRU_FILE5
#define ID_FILE_MRU_FILE5               0xE114
#endif
#ifndef ID_FILE_MRU_FILE6
#define ID_FILE_MRU_FILE6               0xE115
#endif
#ifndef ID_FILE_MRU_FILE7
#define ID_FILE_MRU_FILE7               0xE116
#endif
#ifndef ID_FILE_MRU_FILE8
#define ID_FILE_MRU_FILE8               0xE117
#endif
#ifndef ID_FILE_MRU_FILE9
#define ID_FILE_MRU_FILE9               0xE118
#endif
#ifndef ID_FILE_MRU_FILE10
#define ID_FILE_MRU_FILE10              0xE119
#endif
#ifndef ID_FILE_MRU_FILE11
#define ID_FILE_MRU_FILE11              0xE11A
#endif
#ifndef ID_FILE_MRU_FILE12
#define ID_FILE_MRU_FILE12              0xE11B
#endif
#ifndef ID_FILE_MRU_FILE13
#define ID_FILE_MRU_FILE13              0xE11C
#endif
#ifndef ID_FILE_MRU_FILE14
#define ID_FILE_MRU_FILE14              0xE11D
#endif
#ifndef ID_FILE_MRU_FILE15
#define ID_FILE_MRU_FILE15              0xE11E
#endif
#ifndef ID_FILE_MRU_FILE16
#define ID_FILE_MRU_FILE16              0xE11F
#endif

#ifndef ID_EDIT_CLEAR
// 0xE126 and 0xE127 are not defined in this block.
#define ID_EDIT_CLEAR                   0xE120
#endif
#ifndef ID_EDIT_CLEAR_ALL
#define ID_EDIT_CLEAR_ALL               0xE121
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY                    0xE122
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT                     0xE123
#endif
#ifndef ID_EDIT_FIND
#define ID_EDIT_FIND                    0xE124
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE                   0xE125
#endif
#ifndef ID_EDIT_REPEAT
#define ID_EDIT_REPEAT                  0xE128
#endif
#ifndef ID_EDIT_REPLACE
#define ID_EDIT_REPLACE                 0xE129
#endif
#ifndef ID_EDIT_SELECT_ALL
#define ID_EDIT_SELECT_ALL              0xE12A
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO                    0xE12B
#endif
#ifndef ID_EDIT_REDO
#define ID_EDIT_REDO                    0xE12C
#endif

#ifndef ID_WINDOW_SPLIT
#define ID_WINDOW_SPLIT                 0xE135
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT                    0xE140
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT                     0xE141
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE                    0xE150
#endif
#ifndef ID_PREV_PANE
#define ID_PREV_PANE                    0xE151
#endif

#ifndef AFX_ID_PREVIEW_CLOSE
#define AFX_ID_PREVIEW_CLOSE            0xE300
#endif
#ifndef AFX_ID_PREVIEW_NUMPAGE
#define AFX_ID_PREVIEW_NUMPAGE          0xE301
#endif
#ifndef AFX_ID_PREVIEW_NEXT
#define AFX_ID_PREVIEW_NEXT             0xE302
#endif
#ifndef AFX_ID_PREVIEW_PREV
#define AFX_ID_PREVIEW_PREV             0xE303
#endif
#ifndef AFX_ID_PREVIEW_PRINT
#define AFX_ID_PREVIEW_PRINT            0xE304
#endif
#ifndef AFX_ID_PREVIEW_ZOOMIN
#define AFX_ID_PREVIEW_ZOOMIN           0xE305
#endif
#ifndef AFX_ID_PREVIEW_ZOOMOUT
#define AFX_ID_PREVIEW_ZOOMOUT          0xE306
#endif

#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR                 0xE800
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR              0xE801
#endif

#ifndef ID_INDICATOR_EXT
// The indicator ids name status-bar panes, not commands.
#define ID_INDICATOR_EXT                0xE700
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS               0xE701
#endif
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM                0xE702
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL               0xE703
#endif
#ifndef ID_INDICATOR_OVR
#define ID_INDICATOR_OVR                0xE704
#endif
#ifndef ID_INDICATOR_REC
#define ID_INDICATOR_REC                0xE705
#endif

// Prompts of the window's system commands.
#ifndef AFX_IDS_SCSIZE
#define AFX_IDS_SCSIZE                  0xEF00
#endif
#ifndef AFX_IDS_SCMOVE
// The system-command prompts jump from 0xEF06 to 0xEF12 for SCRESTORE.
#define AFX_IDS_SCMOVE                  0xEF01
#endif
#ifndef AFX_IDS_SCMINIMIZE
#define AFX_IDS_SCMINIMIZE              0xEF02
#endif
#ifndef AFX_IDS_SCMAXIMIZE
#define AFX_IDS_SCMAXIMIZE              0xEF03
#endif
#ifndef AFX_IDS_SCNEXTWINDOW
#define AFX_IDS_SCNEXTWINDOW            0xEF04
#endif
#ifndef AFX_IDS_SCPREVWINDOW
#define AFX_IDS_SCPREVWINDOW            0xEF05
#endif
#ifndef AFX_IDS_SCCLOSE
#define AFX_IDS_SCCLOSE                 0xEF06
#endif
#ifndef AFX_IDS_SCRESTORE
#define AFX_IDS_SCRESTORE               0xEF12
#endif
#ifndef AFX_IDS_SCTASKLIST
#define AFX_IDS_SCTASKLIST              0xEF13
#endif
#ifndef AFX_IDS_PREVIEW_CLOSE
#define AFX_IDS_PREVIEW_CLOSE           0xF005
#endif

#endif // VELA_RESOURCE_H
