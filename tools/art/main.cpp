// strikeline-art: writes every model and texture of the game into a folder
// (models/<name>.glb, textures/<name>.png), the same bytes every run; with
// --preview, draws pictures of the models a folder holds.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "assets.h"
#include "preview.h"

namespace {

// Dispatches on the command line: one form draws pictures from an existing folder, the other
// builds each texture and then each model in memory and saves it before starting the next. Exit
// codes are 0 for success, 2 for a malformed command line and 1 for a caught exception. A failure
// midway leaves the files already written.
void Usage() {
  std::fprintf(stderr,
               "usage: strikeline-art [--stats] OUT_DIR  write models/ and textures/ into OUT_DIR\n"
               "       strikeline-art --preview CONTENT_DIR OUT_DIR [MODEL...]\n"
               "                                      draw contact sheets of CONTENT_DIR's models\n");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 4 && std::strcmp(argv[1], "--preview") == 0) {
      // With exactly four arguments this range is empty: no model was named.
      std::vector<std::string> only(argv + 4, argv + argc);
      art::PreviewAll(argv[2], argv[3], only);
      return 0;
    }
    const bool stats = argc == 3 && std::strcmp(argv[1], "--stats") == 0;
    // Drops the flag so both forms continue alike: argc goes from 3 to 2 and argv[1] becomes
    // OUT_DIR.
    if (stats) ++argv, --argc;
    // The dash test stops a lone or mistyped option, such as "--stats" without a folder, from
    // becoming a directory name.
    if (argc != 2 || argv[1][0] == '-') {
      Usage();
      return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "models");
    std::filesystem::create_directories(out / "textures");
    for (const art::TextureAsset& t : art::Textures())
      t.make().Save(out / "textures" / (t.name + ".png"));
    for (auto list : {art::Characters, art::FirstPersonWeapons, art::Props})
      for (const art::ModelAsset& m : list()) {
        const art::Model model = m.make();
        // Checked before writing, since the file is named after the list entry, not the model.
        if (model.name != m.name) throw std::runtime_error(m.name + " is built under another name");
        art::WriteGlb(model, out / "models" / (m.name + ".glb"));
        if (stats)
          std::printf("%-22s %5zu triangles %3zu joints %zu clips\n", m.name.c_str(), model.Triangles(),
                      model.skeleton ? model.skeleton->size() : 0, model.clips.size());
      }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "strikeline-art: %s\n", e.what());
    return 1;
  }
}
