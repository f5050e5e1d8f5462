// PWWConfigForm: creates the user list and the grid, binds the grid to the chosen user,
// paints the title and the hint.
#include "pww_config_form.h"

#include <new>

#include "cond_record.h"
#include "page_host.h"
#include "program.h"
#include "pww_config_table.h"
#include "settings.h"
#include "sync_mode_note.h"
#include "sync_mode_texts.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_scale.h"

const char kSyncModePageTitle[] = "Configure User Settings:";

namespace {

const char kHint[] = "* Click the table cells to modify synchronization modes.";
enum { kHintLeft = 20, kHintTop = 220, kHintBandHeight = 20 };

// Its height includes the drop-down part.
const RECT kUserListPlace = {240, 12, 240 + 130, 12 + 100};

// Takes every HotSync user, first listed first.
const long kSelectFirstUser = -1;

// The side whose Fast Synchronize the page warns about for what the grid shows now, the
// registrations the host detected last and the sequence the dispatcher will read.
int FastSecondSide(const PWWConfigTable* grid, const PageHost* host) {
  if (!grid) return kNoSecondSideNote;
  int32_t modes[kConfigCellCount];
  for (int c = 0; c < kConfigCellCount; ++c) modes[c] = grid->Mode(c);
  bool dispatcherRows[kGridRowCount];
  for (int row = 0; row < kGridRowCount; ++row) {
    dispatcherRows[row] =
        host && host->ConduitState(row, kTargetPairwell) == kStatusRegistered;
  }
  // Read at each paint: the options page writes the file, not the start-up record.
  return SecondSideFastColumn(modes, dispatcherRows, ReadSyncSequence());
}

// The line for the grid's pending one-time actions; false when there is none.
bool OnceLine(const PWWConfigTable* grid, char (&line)[PWWConfigForm::kOnceLineSize]) {
  if (!grid) return false;
  bool pending[kConfigCellCount];
  int32_t types[kConfigCellCount];
  for (int c = 0; c < kConfigCellCount; ++c) {
    pending[c] = grid->OncePending(c);
    types[c] = SyncTypeFromModeIndex(grid->OnceMode(c));
  }
  return OnceHintText(pending, types, line, sizeof line);
}

}  // namespace

PWWConfigForm::PWWConfigForm(PageHost* host)
    : PWWForm(host), grid_(nullptr), userList_(nullptr) {}

PWWConfigForm::~PWWConfigForm() {
  ClearUserList(&users_);
  delete grid_;
}

LRESULT PWWConfigForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kSyncModePageTitle);
  userList_ = CreateWindowExA(0, "COMBOBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                              0, 0, 0,
                              0, hwnd_, reinterpret_cast<HMENU>(kUserListId),
                              g_programInstance, nullptr);
  if (userList_) {
    SendMessageA(userList_, WM_SETFONT, reinterpret_cast<WPARAM>(FontBody), FALSE);
  }
  FillUserList(&users_, userList_, kSelectFirstUser);
  grid_ = new (std::nothrow) PWWConfigTable(host_);
  if (grid_) {
    grid_->Create(hwnd_, nullptr, WS_VISIBLE | WS_TABSTOP, 0);
    // An empty list answers CB_ERR (-1): the grid is bound to user -1 and shows defaults.
    LRESULT first = SendMessageA(userList_, CB_GETITEMDATA, 0, 0);
    if (!userList_) first = CB_ERR;
    grid_->BindUser(static_cast<int32_t>(first));
  }
  return 0;
}

LRESULT PWWConfigForm::OnSize(WPARAM, LPARAM) {
  if (grid_ && grid_->Handle()) {
    RECT r = GridPlacement(hwnd_);
    grid_->Move(&r, true);
  }
  if (userList_) {
    const RECT place = ScaleRect(kUserListPlace);
    MoveWindow(userList_, place.left, place.top, place.right - place.left,
               place.bottom - place.top, TRUE);
  }
  return 0;
}

void PWWConfigForm::OnScaleChanged() {
  if (userList_) {
    SendMessageA(userList_, WM_SETFONT, reinterpret_cast<WPARAM>(FontBody), FALSE);
  }
  OnSize(0, 0);
}

LRESULT PWWConfigForm::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!grid_) return 0;
  if (HIWORD(wParam) == kConfigModesChanged &&
      reinterpret_cast<HWND>(lParam) == grid_->Handle()) {
    InvalidateHintBand();
    return 0;
  }
  if (LOWORD(wParam) != kUserListId || HIWORD(wParam) != CBN_SELCHANGE) return 0;
  LRESULT selected = SendMessageA(userList_, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return 0;
  grid_->BindUser(static_cast<int32_t>(SendMessageA(userList_, CB_GETITEMDATA, selected, 0)));
  InvalidateHintBand();
  return 0;
}

void PWWConfigForm::OnActivate(int flags) {
  PWWForm::OnActivate(flags);
  if (!grid_ || !grid_->Handle()) return;
  grid_->Load();
  InvalidateHintBand();
}

void PWWConfigForm::InvalidateHintBand() {
  RECT band = {};
  BandText(&band);
  InvalidateRect(hwnd_, &band, FALSE);
  NotifyAccessibleItem(EVENT_OBJECT_NAMECHANGE, hwnd_, AccessibleItemCount() - 1);
}

const char* PWWConfigForm::BandText(RECT* rect) const {
  if (rect) {
    GetClientRect(hwnd_, rect);
    rect->top = Scale(kHintTop);
    rect->bottom = Scale(kHintTop + kHintBandHeight);
  }
  // One line in the hint's place: what the next HotSync does only once comes first (it is
  // about to happen, and goes with that HotSync), then the note on Fast Synchronize, then
  // the hint. A message box would turn every pick into two clicks.
  if (OnceLine(grid_, onceLine_)) return onceLine_;
  const int side = FastSecondSide(grid_, host_);
  return side == kNoSecondSideNote ? kHint : SecondSideNoteText(side);
}

LRESULT PWWConfigForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kSyncModePageTitle);
  HDC dc = painter.Dc();
  SelectGuard font(dc, FontBody);
  SetTextColor(dc, kHoverYellow);
  const char* line = BandText(nullptr);
  TextOutA(dc, Scale(kHintLeft), Scale(kHintTop), line, lstrlenA(line));
  return 0;
}
