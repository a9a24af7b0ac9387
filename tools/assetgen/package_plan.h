#pragma once
// The browser build's packages of assets beyond the first: the menus after the start
// (world home, pickers, parents' corner, gallery, dress-up controls), each kind's own
// pictures (its wardrobe, fabric masks and stickers), and the scenes of each world. A
// browser fetches the first package (everything not named here: the intro, the title,
// the start menu) before the app starts and these afterwards, in this order, a kind's
// first when the child picks it.
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

struct AssetPackage {
    std::string name;                ///< lower case with underscores; a kind's own is its type
    std::vector<std::string> files;  ///< paths relative to the assets folder, sorted
};

struct KindPackages {
    std::string type;                ///< "meerjungfrau", ...
    std::vector<std::string> needs;  ///< the packages its screens after the picker need
};

struct PackagePlan {
    std::vector<AssetPackage> packages;  ///< in the order they are fetched
    std::vector<KindPackages> kinds;
};

/// The plan over the files the manifest makes (pictures with their variants).
PackagePlan planPackages(const Manifest& m);

/// The plan as JSON: {"packages": [{"name", "files"}], "kinds": {type: [package, ...]}}.
std::string packagePlanJson(const PackagePlan& plan);

}  // namespace assetgen
