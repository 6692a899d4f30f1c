// wendlefoss-assetgen: writes every picture and sound the game reads into a
// data folder, and optionally contact sheets for reviewing the art.
//
// usage: wendlefoss-assetgen OUTPUT_DIR [--contact-sheets DIR]
//
// The output depends on nothing but this program: no clock, no unseeded
// randomness, so every run writes the same bytes. Sheets are drawn and files
// compressed in parallel, each job on its own picture or file.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art.h"
#include "contact.h"
#include "jobs.h"
#include "png.h"
#include "sounds.h"

namespace {

bool parseArgs(int argc, char** argv, std::string& outDir, std::string& contactDir) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--contact-sheets" && i + 1 < argc)
      contactDir = argv[++i];
    else if (outDir.empty() && arg.rfind("--", 0) != 0)
      outDir = arg;
    else
      return false;
  }
  return !outDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, contactDir;
  if (!parseArgs(argc, argv, outDir, contactDir)) {
    std::fprintf(stderr, "usage: wendlefoss-assetgen OUTPUT_DIR [--contact-sheets DIR]\n");
    return 2;
  }

  // The menu scene borrows the game sprites, so those four come first.
  Sheet hero, tiles, objects, enemies;
  runJobs({[&] { return hero = makeHero(), true; }, [&] { return tiles = makeTiles(), true; },
           [&] { return objects = makeObjects(), true; }, [&] { return enemies = makeEnemies(), true; }});

  using Maker = Sheet (*)();
  const std::vector<Maker> makers = {makeLevelPictures, makeBadges,  makeGameFont,    makeTestCard,
                                     makeArcadeStick,   makeStudioLogo, makeDpad,     makeButtons,
                                     makeParticles,     makeIcons,   makeTitleLogo};
  std::vector<Sheet> others(makers.size() + 1);
  std::vector<std::function<bool()>> drawJobs;
  for (size_t i = 0; i < makers.size(); ++i) drawJobs.push_back([&, i] { return others[i] = makers[i](), true; });
  drawJobs.push_back([&] { return others.back() = makeMenu(hero, tiles, objects, enemies), true; });
  runJobs(drawJobs);

  std::vector<const Sheet*> sheets = {&hero, &tiles, &objects, &enemies};
  for (const Sheet& s : others) sheets.push_back(&s);

  std::vector<Sound> sounds;
  for (auto make : {makeEffects, makeDrumKits, makeInstruments})
    for (Sound& s : make()) sounds.push_back(std::move(s));

  std::vector<std::function<bool()>> writeJobs;
  for (const Sheet* s : sheets)
    for (size_t f = 0; f < s->images.size(); ++f)
      writeJobs.push_back([s, f, &outDir] {
        return writePng(s->images[f], outDir + "/" + s->spec.name + kFactorSuffix[f] + ".png");
      });
  writeJobs.push_back([&] { return writePng(makeDefaultFont(), outDir + "/tarn_font.png"); });
  for (const Sound& s : sounds) writeJobs.push_back([&s, &outDir] { return writeWav(s, outDir); });
  if (!contactDir.empty()) writeJobs.push_back([&] { return writeContactSheets(sheets, contactDir); });

  if (!runJobs(writeJobs)) {
    std::fprintf(stderr, "wendlefoss-assetgen: could not write everything into %s\n", outDir.c_str());
    return 1;
  }
  return 0;
}
