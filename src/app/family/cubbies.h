#pragma once
// The cubbies: one space a child, each known by a picture symbol, so that siblings sharing
// a tablet find their own photos and bin. Off (no symbols stored), there is one child and
// everything is where it always was. On, the first symbol's child keeps that same place
// (the photos there when cubbies were turned on stay and are its own); every other child
// has the folder "Cubbies/<symbol>" in the documents folder, laid out as the documents
// folder itself (Gallery/meer, Gallery/.bin, Gallery/.thumbs, its own app_data for what a
// child keeps). Family-wide settings stay in the main database. While a child is chosen,
// the engine's documents folder is that child's space, so every screen finds its things
// without knowing about cubbies.
#include <optional>
#include <string>
#include <vector>

#include "engine/system/system.h"

namespace app {

class App;

class Cubbies {
public:
    /// Loads the symbols; the bins of every child's space are purged as the main one is.
    explicit Cubbies(App& app);

    bool on() const { return !symbols_.empty(); }
    const std::vector<std::string>& symbols() const { return symbols_; }
    /// The child of this run, once a symbol has been chosen.
    const std::optional<std::string>& chosen() const { return chosen_; }

    /// The child `symbol` plays now: the documents folder becomes its space. False (and
    /// nothing changes) for a symbol that is not a cubby or a space that cannot be made.
    bool choose(const std::string& symbol);
    /// Back to choosing: the documents folder is the first child's again.
    void forget();

    /// For a grown-up in the parents' corner: the documents folder becomes the space of
    /// `symbol` without choosing who plays. False (nothing changes) as for choose.
    bool lookAt(const std::string& symbol);
    /// The documents folder is the playing child's (or the first child's) again.
    void lookAtChosen();
    /// The child whose space the documents folder is now.
    std::string lookedAt() const;
    /// Whose kept outfits the dress-up screen reads and writes: the child playing, or the
    /// empty name for the first child and with cubbies off, so that what was kept before
    /// cubbies were turned on stays the first child's.
    std::string outfitOwner() const;

    /// Turns cubbies on, or gives them more symbols: `symbols` (1 to MAX_CUBBIES of the
    /// symbols, no repeats) keeps those already given in their order. False when refused.
    bool setSymbols(const std::vector<std::string>& symbols);

    /// What becomes of the other children's photos when cubbies are turned off.
    enum class OthersPhotos { ToBin, ToFirstGallery };
    /// Moves every other child's photos (and their bins) into the first child's place as
    /// asked, then turns cubbies off. A photo that cannot be moved stays in its space and
    /// cubbies stay on: nothing is lost. True when off.
    bool turnOff(OthersPhotos what);

    /// "Cubbies/<symbol>": a child's space in the documents folder ("" for the first).
    std::string spaceOf(const std::string& symbol) const;
    /// The documents folder of a child's space, when it is a real folder (no link).
    std::optional<eng::Documents> documentsOf(const std::string& symbol) const;

private:
    /// The space of one of the symbols, its folders made; nullopt when it cannot be.
    std::optional<eng::Documents> makeSpace(const std::string& symbol) const;
    void use(const eng::Documents& docs);

    App& app_;
    std::string mainBase_;
    std::vector<std::string> symbols_;
    std::optional<std::string> chosen_;
    std::optional<std::string> lookedAt_;
};

}  // namespace app
