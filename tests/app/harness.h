#pragma once
// Boots the real app headless in-process: a temporary documents folder, the build's
// assets, the virtual clock and the recording audio backend. Scripts drive it exactly as
// `tidewisp --script` does.
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/value.h"
#include "engine/engine.h"

namespace apptest {

struct HarnessOptions {
    std::string device = "iPad";
    int shortSide = 1536, longSide = 2048;
    std::string lang = "de";
    std::string platform = "Linux";
    bool touch = true;
    bool mouseDots = false;  ///< outside device mode: clicks leave resting dots
    std::string clock = "2026-06-01 10:00:00";
    uint64_t seed = 1;
    std::string documents{};  ///< reuse this folder (kept afterwards); empty: a fresh temporary one
    std::string assets{};     ///< the assets folder; empty: the build's
};

class AppHarness {
public:
    explicit AppHarness(const HarnessOptions& o = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    eng::Engine& engine() { return *engine_; }
    app::App& app() { return *app_; }
    const std::string& docs() const { return docs_; }

    /// Runs script text (the script language); returns its exit code (0, 1 or 2).
    int run(const std::string& script);
    /// Event lines so far; with `kind`, only those of that kind ("goto", "sound", ...).
    std::vector<std::string> events(const std::string& kind = "") const;
    /// Event lines without their time stamp.
    std::vector<std::string> eventTexts(const std::string& kind = "") const;
    /// The tree dump, parsed.
    eng::Value dump();
    /// The n-th shown object with `id` in drawing order (from 1), or null.
    eng::NodePtr find(const std::string& id, int n = 1);
    /// Every object with `id` (shown or not), in drawing order.
    std::vector<eng::NodePtr> findAll(const std::string& id);

private:
    std::string docs_;
    bool ownDocs_ = false;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<app::App> app_;
};

/// The build's assets folder.
std::string assetsDir();

}  // namespace apptest
