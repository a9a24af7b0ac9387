/*
 * Builds the four kinds on the first call to kinds() and serves lookups from that one static list.
 * Path lookups match by substring and take the first hit, so table order decides between
 * overlapping keys, while id, screen and type must match exactly. The pointers returned point into
 * the list and stay valid while the program runs.
 */
#include "app/data/tables/kinds.h"

#include "app/data/tables/kind_rows.h"

namespace app::data {

namespace {

bool pathHasAny(const std::string& path, const std::vector<std::string>& keys) {
    for (const auto& k : keys)
        if (path.find(k) != std::string::npos) return true;
    return false;
}

}  // namespace

const RuleValues& PlacementRule::forVariant(const std::string& character) const {
    const auto it = variants.find(character);
    // A variant's entry replaces the plain values whole, copies included; nothing is merged.
    return it == variants.end() ? plain : it->second;
}

// A pattern without keys applies to every path, so patterns placed after it are not reached.
bool CopyPattern::appliesTo(const std::string& imagePath) const { return keys.empty() || pathHasAny(imagePath, keys); }

const PlacementRule* Category::ruleFor(const std::string& imagePath) const {
    // Put longer keys first: with "a.png" ahead of "aa.png", the path "x/aa.png" gets the rule of
    // "a.png".
    for (const auto& r : rules)
        if (imagePath.find(r.key) != std::string::npos) return &r;
    return nullptr;
}

const CopyPattern* Category::copyPatternFor(const std::string& imagePath) const {
    for (const auto& p : copyPatterns)
        if (p.appliesTo(imagePath)) return &p;
    return nullptr;
}

const Category* Kind::category(const std::string& id) const {
    for (const auto& c : categories)
        if (c.id == id) return &c;
    return nullptr;
}

const std::vector<Kind>& kinds() {
    // The catalog functions below read positions 0 to 3, so this order must stay.
    static const std::vector<Kind> all{rows::build(rows::mermaidRows()), rows::build(rows::elfRows()),
                                       rows::build(rows::unicornRows()), rows::build(rows::hippoRows())};
    return all;
}

const Kind* kindByScreen(const std::string& screen) {
    for (const auto& k : kinds())
        if (k.screen == screen) return &k;
    return nullptr;
}

const Kind* kindByType(const std::string& type) {
    for (const auto& k : kinds())
        if (k.type == type) return &k;
    return nullptr;
}

const std::map<std::string, std::vector<std::string>>& MEERJUNGFRAUEN_ITEM_PATHS() { return kinds()[0].catalog; }
const std::map<std::string, std::vector<std::string>>& ELFEN_ITEM_PATHS() { return kinds()[1].catalog; }
const std::map<std::string, std::vector<std::string>>& EINHORN_ITEM_PATHS() { return kinds()[2].catalog; }
const std::map<std::string, std::vector<std::string>>& HIPPOKAMPUS_ITEM_PATHS() { return kinds()[3].catalog; }

}  // namespace app::data
