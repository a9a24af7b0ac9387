#include "package_plan.h"

#include <algorithm>
#include <set>

#include "app/data/tables/kinds.h"
#include "app/data/tables/scenes.h"
#include "app/screens/pickers/character_picker_table.h"
#include "generator.h"
#include "raster.h"

namespace assetgen {
namespace {

/// A kind's rows: its sticker shelf's entry and the world whose scenes it is staged in.
struct KindRow {
    const char* type;
    const char* stickerEntry;
    bool underwater;
};
constexpr KindRow kKindRows[] = {
    {"meerjungfrau", "meerjungfrauen", true},
    {"elfe", "elfen", false},
    {"einhorn", "einhorn", false},
    {"hippokampus", "hippokampus", true},
};
constexpr const char* kWaterScenes = "scenes_water";
constexpr const char* kLandScenes = "scenes_land";
constexpr const char* kMenus = "menus";

// What the screens after the start menu alone show: the world home, the pickers, the
// scene picker, the dress-up screen's own controls, the parents' corner and its pages,
// the family's cubbies, the gallery's signs, the dialogs, the music and the app font
// (and the pickers' own pictures, from their table).
// Fetched first after the start: the intro and the title take long enough for it to
// be in when the start menu shows. What is named nowhere stays in the first package.
constexpr const char* kMenusFolders[] = {
    "images/tidewisp_home/",
    "images/game_tidewisp/select_char/",
    "images/game/",
    "images/eltern/",
    "images/family/",
    "images/dialog/",
    "images/game_tidewisp/farben/",
    "images/game_tidewisp/masks/",
    "images/",  // the top folder's own files
    "audio/tidewisp/",
    "ShagExpert-Exotica.otf",
};
// What the start (the intro, the title, the start menu) shows and plays, kept in the
// first package whichever later package would name it.
constexpr const char* kStartFiles[] = {
    "quillbeam_intro/",
    "images/landingpage/",
    "images/eltern/button/",
    "images/menu_button",
    "images/tidewisp_button_256",
    "images/game_tidewisp/bg",
    "images/game_tidewisp/scenes/scene13.jpg",
    "audio/",
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool isStartFile(const std::string& path) {
    for (const char* prefix : kStartFiles)
        if (startsWith(path, prefix) && !startsWith(path, "audio/tidewisp/")) return true;
    return false;
}

bool isMenusFile(const std::string& path) {
    for (const char* prefix : kMenusFolders) {
        const std::string p = prefix;
        // "images/" alone: the files of the top folder itself, not of its subfolders.
        if (p == "images/" ? startsWith(path, p) && path.find('/', p.size()) == std::string::npos : startsWith(path, p))
            return true;
    }
    return false;
}

/// The file and its "@2x" and "@4x" variants, where the manifest makes them.
void addWithVariants(const std::string& path, const std::set<std::string>& made, std::set<std::string>& into) {
    for (const char* suffix : {"", "@2x", "@4x"}) {
        const std::string p = *suffix ? variantPath(path, suffix) : path;
        if (made.count(p)) into.insert(p);
    }
}

}  // namespace

PackagePlan planPackages(const Manifest& m) {
    std::set<std::string> made;
    for (const Job& job : planJobs(m)) made.insert(job.path);
    // What the pickers show stays in the first package: they are where a kind waits.
    std::set<std::string> pickers;
    for (const app::PickerRow& row : app::pickerRows()) {
        for (const std::string& bg : row.backgrounds) addWithVariants(bg, made, pickers);
        for (const app::PickerFigure& f : row.figures) addWithVariants(f.picture.path, made, pickers);
        for (const app::PickerDecoration& d : row.decorations) addWithVariants(d.picture.path, made, pickers);
    }
    auto package = [&](const std::string& name, const std::set<std::string>& files) {
        AssetPackage p{name, {}};
        for (const std::string& f : files)
            if (!pickers.count(f) && !isStartFile(f)) p.files.push_back(f);
        return p;
    };
    auto scenes = [&](bool underwater) {
        std::set<std::string> files;
        const auto& list = underwater ? app::data::SCENES_TIDEWISP_WATER() : app::data::SCENES_TIDEWISP_LAND();
        for (const std::string& name : list) {
            addWithVariants(app::data::SCENE_TIDEWISP_PATH + name, made, files);
            addWithVariants(app::data::SCENE_TIDEWISP_SMALL_PATH + name, made, files);
        }
        return files;
    };

    PackagePlan plan;
    {
        std::set<std::string> menus = pickers;
        for (const std::string& p : made)
            if (isMenusFile(p)) menus.insert(p);
        AssetPackage first{kMenus, {}};
        for (const std::string& f : menus)
            if (!isStartFile(f)) first.files.push_back(f);
        plan.packages.push_back(std::move(first));
    }
    const auto& shelves = app::data::TIDEWISP_ADDITIONALS();
    bool waterPlanned = false, landPlanned = false;
    for (const KindRow& row : kKindRows) {
        std::set<std::string> files;
        const std::string type = row.type;
        for (const std::string& p : made)
            if (startsWith(p, "images/game_tidewisp/items/" + type + "/") ||
                startsWith(p, "images/game_tidewisp/stoff/" + type + "/"))
                files.insert(p);
        if (const auto shelf = shelves.find(row.stickerEntry); shelf != shelves.end()) {
            for (const std::string& p : shelf->second.freundinnen) addWithVariants(p, made, files);
            for (const std::string& p : shelf->second.other) addWithVariants(p, made, files);
        }
        plan.packages.push_back(package(type, files));
        // A world's scenes come right after the first kind staged in it.
        bool& planned = row.underwater ? waterPlanned : landPlanned;
        const char* world = row.underwater ? kWaterScenes : kLandScenes;
        if (!planned) plan.packages.push_back(package(world, scenes(row.underwater)));
        planned = true;
        plan.kinds.push_back({type, {kMenus, type, world}});
    }
    // A file two packages name travels with the first of them (the menus' scenes, a
    // sticker two kinds share).
    std::set<std::string> placed;
    for (AssetPackage& p : plan.packages)
        std::erase_if(p.files, [&](const std::string& f) { return !placed.insert(f).second; });
    return plan;
}

std::string packagePlanJson(const PackagePlan& plan) {
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    std::string out = "{\n  \"packages\": [\n";
    for (size_t i = 0; i < plan.packages.size(); ++i) {
        const AssetPackage& p = plan.packages[i];
        out += "    {\"name\": " + quoted(p.name) + ", \"files\": [";
        for (size_t f = 0; f < p.files.size(); ++f) out += (f ? ", " : "") + quoted(p.files[f]);
        out += std::string("]}") + (i + 1 < plan.packages.size() ? "," : "") + "\n";
    }
    out += "  ],\n  \"kinds\": {";
    for (size_t i = 0; i < plan.kinds.size(); ++i) {
        out += std::string(i ? ", " : "") + quoted(plan.kinds[i].type) + ": [";
        for (size_t n = 0; n < plan.kinds[i].needs.size(); ++n) out += (n ? ", " : "") + quoted(plan.kinds[i].needs[n]);
        out += "]";
    }
    return out + "}\n}\n";
}

}  // namespace assetgen
