// The faces our windows name, as the Wine prefix gives them: metric-compatible stand-ins for
// Arial and Verdana (not Wine's general fallback) and Marlett for the caption buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// A memory DC with one font selected; both released at the end of the scope.
class FontDc {
 public:
  FontDc(const char* face, LONG height, LONG weight, BYTE charset) : dc_(CreateCompatibleDC(nullptr)) {
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charset;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    font_ = CreateFontIndirectA(&font);
    old_ = SelectObject(dc_, font_);
  }
  ~FontDc() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;

  HDC Get() const { return dc_; }
  std::string Face() const {
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc_, sizeof(face), face);
    return face;
  }
  // The full name in the font file itself: which file really answers for the face.
  std::string FullName() const {
    UINT size = GetOutlineTextMetricsA(dc_, 0, nullptr);
    if (size == 0) return std::string();
    std::string buffer(size, '\0');
    OUTLINETEXTMETRICA* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(&buffer[0]);
    if (GetOutlineTextMetricsA(dc_, size, metrics) == 0) return std::string();
    return buffer.c_str() + reinterpret_cast<UINT_PTR>(metrics->otmpFullName);
  }
  LONG Width(const char* text) const {
    SIZE size = {};
    GetTextExtentPoint32A(dc_, text, lstrlenA(text), &size);
    return size.cx;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

// At an em of 2048 pixels a text's width is the sum of its design advance widths.
const LONG kDesignEm = -2048;

struct StandIn {
  const char* face;      // what a program asks for
  LONG weight;
  const char* standIn;   // part of the full name of the font that answers
  const char* text;      // a text of the program drawn in that face
  LONG designWidth;      // the text in the asked-for face, in units of a 2048 em
  double tolerance;      // how far the stand-in may differ, as a fraction
};

// Arial's advance widths are matched exactly by Liberation Sans; Verdana's are close to
// DejaVu Sans's (Wine's fallback, Liberation Sans, is 11 to 14 per cent narrower).
const StandIn kStandIns[] = {
    {"Arial", FW_NORMAL, "Liberation Sans", "Sync Palm Outlook By:", 20943, 0.005},
    {"Arial", FW_BOLD, "Liberation Sans", "Sync Palm Outlook By:", 22533, 0.005},
    {"Verdana", FW_NORMAL, "DejaVu Sans",
     "Please use Pairwell Ex to configure the HotSync settings,", 58640, 0.03},
    {"Verdana", FW_BOLD, "DejaVu Sans", "Set Sync Mode", 16738, 0.03},
};

TEST(FontFaces, NamedFacesGetTheirMetricCompatibleStandIns) {
  for (const StandIn& row : kStandIns) {
    SCOPED_TRACE(std::string(row.face) + " " + std::to_string(row.weight));
    FontDc font(row.face, kDesignEm, row.weight, DEFAULT_CHARSET);
    EXPECT_EQ(row.face, font.Face());
    EXPECT_NE(std::string::npos, font.FullName().find(row.standIn)) << font.FullName();
    const double width = static_cast<double>(font.Width(row.text));
    EXPECT_NEAR(row.designWidth, width, row.designWidth * row.tolerance);
  }
}

TEST(FontFaces, MarlettHasTheCaptionButtonGlyphs) {
  FontDc font("Marlett", -13, FW_NORMAL, SYMBOL_CHARSET);
  EXPECT_EQ("Marlett", font.Face());
  EXPECT_NE(std::string::npos, font.FullName().find("Marlett")) << font.FullName();
  TEXTMETRICA metrics = {};
  ASSERT_TRUE(GetTextMetricsA(font.Get(), &metrics));
  EXPECT_EQ(SYMBOL_CHARSET, metrics.tmCharSet);
  // Close, minimise, maximise, restore.
  WORD glyphs[4] = {};
  ASSERT_EQ(4u, GetGlyphIndicesA(font.Get(), "r012", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS));
  for (WORD glyph : glyphs) EXPECT_NE(0xFFFF, glyph);
}

// The setup dialog's label "Sync Palm Outlook By:" is 73 dialog units wide in 8-point
// Arial: at 96 dpi its text fits on one line, as on Windows, when glyph advances come from
// the font's hinting (a line too wide wraps and the label loses "By:").
TEST(FontFaces, SmallArialTextFitsTheWidthItWasLaidOutFor) {
  FontDc font("Arial", -11, FW_NORMAL, DEFAULT_CHARSET);
  // Dialog base units as the dialog manager takes them from the font.
  const LONG alphabet = font.Width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const LONG baseX = (alphabet / 26 + 1) / 2;
  const LONG labelWidth = MulDiv(73, baseX, 4);
  EXPECT_LE(font.Width("Sync Palm Outlook By:"), labelWidth);
}

}  // namespace
