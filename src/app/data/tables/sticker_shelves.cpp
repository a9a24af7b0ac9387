// The sticker shelves of the four dress-up screens: each kind's friends and its treasure
// chest (things and animals).
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"

namespace app::data {

namespace {

// Each folder ends in a slash because append joins folder and name without adding one.
const std::string kFriends = "images/game_tidewisp/additionals/friends/";
const std::string kOther = "images/game_tidewisp/additionals/other/";
const std::string kAnimals = "images/game_tidewisp/additionals/tiere/";

// Adds to the end of the list and keeps what is already there, which lets two folders share one
// shelf. With kOther, the name "perle" becomes "images/game_tidewisp/additionals/other/perle.png",
// so the tables below hold bare names without folder or extension.
void append(std::vector<std::string>& list, const std::string& folder, const std::vector<std::string>& names) {
    for (const auto& n : names) list.push_back(folder + n + ".png");
}

StickerLists lists(const std::vector<std::string>& friends, const std::vector<std::string>& things,
                   const std::vector<std::string>& animals) {
    StickerLists s;
    append(s.freundinnen, kFriends, friends);
    // Things and animals go into the same list, things first, and nothing marks where one group
    // ends. For "elfen" that gives 12 things at indexes 0 to 11, then 25 animals at 12 to 36.
    // Swapping the two calls would change every index in the chest.
    append(s.other, kOther, things);
    append(s.other, kAnimals, animals);
    return s;
}

std::map<std::string, StickerLists> makeShelves() {
    // The three lists of an entry are friends, things and animals, in that order. They have the
    // same type, so swapped lists still compile and merely point at the wrong folder. Assigning to
    // a key a second time would replace its earlier shelves.
    std::map<std::string, StickerLists> all;
    all["elfen"] = lists({"elfen_025", "elfen_026", "elfen_027", "elfen_047", "elfen_049", "elfen_053"},
                         {"elfen_013", "elfen_014", "elfen_015", "elfen_016", "elfen_032", "elfen_033", "elfen_075",
                          "elfen_076", "elfen_111", "elfen_112", "elfen_113", "elfen_114"},
                         {"elfen_011", "elfen_012", "elfen_017", "elfen_018", "elfen_020", "elfen_021", "elfen_022",
                          "elfen_023", "elfen_028", "elfen_029", "elfen_030", "elfen_031", "elfen_043", "elfen_044",
                          "elfen_045", "elfen_046", "elfen_050", "elfen_054", "elfen_055", "elfen_056", "elfen_057",
                          "elfen_058", "elfen_059", "elfen_060", "elfen_091"});
    all["meerjungfrauen"] =
        lists({"nixe_perla", "nixe_koralla", "nixe_marina", "nixe_luna", "kleiner_krake", "krabbe_kiki",
               "schildkroete_tilda", "delfin_dori"},
              {"muschel_rosa", "muschel_lila", "perle", "perlenkette", "schatztruhe", "seestern_gold", "koralle_pink",
               "koralle_tuerkis", "seegras", "anker", "flaschenpost", "krone_meer", "muschel_spiegel", "kamm_muschel"},
              {"fisch_rosa", "fisch_tuerkis", "kugelfisch", "qualle", "seepferdchen", "meeresschnecke", "krebs", "wal",
               "rochen", "oktopus"});
    all["einhorn"] = lists(
        {"fohlen_stern", "fohlen_wolke", "fee_blume", "fee_mond", "pony_regenbogen", "einhorn_baby", "pegasus_klein"},
        {"regenbogen", "wolke", "stern_gold", "herz", "mond", "blume_rosa", "blume_lila", "tulpe", "pilz", "apfel",
         "karotte", "hufeisen", "schleife", "kristall", "lutscher"},
        {"hase", "vogel", "schmetterling_rosa", "igel", "eichhoernchen", "maus", "kaetzchen", "marienkaefer",
         "kueken"});
    all["hippokampus"] =
        lists({"hippo_baby", "nixe_welle", "meerpony", "robbe_klein", "otter", "delfin_junior", "pinguin"},
              {"muschel_gold", "perle_gross", "koralle_gelb", "seestern_rosa", "schatzkarte", "tiara_perlen", "seerose",
               "sanddollar", "schatzkiste_klein", "anker_gold", "blasen"},
              {"fisch_gelb", "fisch_lila", "seepferdchen_klein", "qualle_lila", "krabbe_rot", "schildkroete", "seeigel",
               "clownfisch", "seekuh", "wal_baby", "rochen_klein"});
    return all;
}

}  // namespace

// Builds the map on the first call and returns the same one afterwards, so references into it stay
// valid until the program ends. The map is const: look keys up with find or at, since operator[]
// would need to insert.
const std::map<std::string, StickerLists>& TIDEWISP_ADDITIONALS() {
    static const std::map<std::string, StickerLists> all = makeShelves();
    return all;
}

}  // namespace app::data
