// Build-time generator of the configuration program's pictures: the program icon (102),
// the hand cursor (103), the logo (104) and the skin (105). Runs on the build machine.
//   make_config_art OUTPUT_FOLDER
// writes program.ico, hand.cur, logo.bmp and skin.bmp into the folder.
#include <stdio.h>

#include <string>

#include "art_files.h"
#include "art_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_config_art OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";

  std::vector<uint8_t> logo;
  std::vector<art::Pixel> logoPalette;
  art::DrawLogo(logo, logoPalette);

  struct Output {
    const char* name;
    bool written;
  };
  const Output outputs[] = {
      {"program.ico", art::WriteIcon(folder + "program.ico", art::DrawProgramIcon())},
      {"hand.cur", art::WriteCursor(folder + "hand.cur", art::DrawHandCursor(), art::kCursorHotX,
                                    art::kCursorHotY)},
      {"logo.bmp", art::WriteBmp8(folder + "logo.bmp", art::kLogoSize, art::kLogoSize, logo,
                                  logoPalette)},
      {"skin.bmp", art::WriteBmp24(folder + "skin.bmp", kSkinWidth, kSkinHeight,
                                   art::DrawSkin())},
  };
  bool ok = true;
  for (const Output& output : outputs) {
    if (!output.written) {
      fprintf(stderr, "make_config_art: can't write %s%s\n", folder.c_str(), output.name);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
