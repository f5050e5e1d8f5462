// Build-time generator of the configuration program's pictures: the program icon (102),
// the hand cursor (103), the logo (104) and the skin (105). Runs on the build machine.
//   make_config_art OUTPUT_FOLDER
// writes program.ico, hand.cur, logo.bmp and skin.bmp into the folder, and the logo and the
// skin drawn for the larger display scales as logo_125.bmp, skin_125.bmp, ... skin_200.bmp.
#include <stdio.h>

#include <string>
#include <vector>

#include "art_files.h"
#include "art_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_config_art OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";

  struct Output {
    std::string name;
    bool written;
  };
  std::vector<Output> outputs = {
      {"program.ico", art::WriteIcon(folder + "program.ico", art::DrawProgramIcon())},
      {"hand.cur", art::WriteCursor(folder + "hand.cur", art::DrawHandCursor(), art::kCursorHotX,
                                    art::kCursorHotY)},
  };
  for (int dpi : kArtDpis) {
    // "logo.bmp" at 100 %, "logo_125.bmp" at 125 % ...
    const std::string suffix = dpi == 96 ? "" : "_" + std::to_string(dpi * 100 / 96);
    std::vector<uint8_t> logo;
    std::vector<art::Pixel> logoPalette;
    art::DrawLogo(logo, logoPalette, dpi);
    const int logoSize = ArtScaled(art::kLogoSize, dpi);
    const std::string logoName = "logo" + suffix + ".bmp", skinName = "skin" + suffix + ".bmp";
    outputs.push_back(
        {logoName, art::WriteBmp8(folder + logoName, logoSize, logoSize, logo, logoPalette)});
    outputs.push_back({skinName, art::WriteBmp24(folder + skinName, ArtScaled(kSkinWidth, dpi),
                                                 ArtScaled(kSkinHeight, dpi),
                                                 art::DrawSkin(dpi))});
  }
  bool ok = true;
  for (const Output& output : outputs) {
    if (!output.written) {
      fprintf(stderr, "make_config_art: can't write %s%s\n", folder.c_str(),
              output.name.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
