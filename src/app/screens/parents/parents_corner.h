#pragma once
// The parents' corner, reached only through the parental gate: a column of tabs on the
// left (photos, recently deleted, sound, storage, play timer, children) and the chosen
// section beside it, with a home button back to the start menu. The record's "section"
// ("photos", "bin", "sound", "storage", "timer", "children") chooses the first section;
// photos when none is given.
#include <memory>
#include <string>

#include "app/screens/app_screen.h"
#include "app/screens/parents/corner_section.h"

namespace app {

class ParentsCornerScreen : public AppScreen {
public:
    explicit ParentsCornerScreen(App& a) : AppScreen(a) {}
    void create(const eng::Value& params) override;
    void hide(eng::Phase phase) override;

    const std::string& section() const { return section_; }

private:
    void buildFrame();
    void buildTabs();
    void choose(const std::string& section);
    void goHome();

    std::string section_;
    eng::GroupPtr tabs_;
    eng::GroupPtr sectionRoot_;
    std::unique_ptr<CornerSection> current_;
    bool leaving_ = false;
};

}  // namespace app
