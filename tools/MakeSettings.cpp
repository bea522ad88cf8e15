// Writes the shipped settings with the engine's own XML writer:
// Data.Penmark/Xmls/Settings.Xml is its output.
//
//   make_settings <output.Xml>
//
// The defaults, with the pen and 3D-mouse tests listed, the explorer opened
// at start (which also enables the developer keys), and grid and frame rate
// shown.
#include <cstdio>

#include "app/cSettings.h"

using namespace orvex;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_settings <output.Xml>\n");
        return 2;
    }
    cSettings settings;
    settings.ObjectsList = "STROKE, 3DCONNEXION";
    settings.ShowClassExplorerOnStartup = true;
    settings.ShowFps = true;
    settings.ShowGrid = true;
    cStr text;
    if (!settings.WriteToString(&text)) return 1;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    bool written = std::fwrite(text.Ptr(), 1, text.Length, out) == size_t(text.Length);
    return std::fclose(out) == 0 && written ? 0 : 1;
}
