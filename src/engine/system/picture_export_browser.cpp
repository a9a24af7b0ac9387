// Keeping pictures outside the app in a browser (Emscripten only): the system's share
// sheet where the browser can share files (tablets and phones), else a download — the
// picture itself, or one zip of several (web/keep_outside.js does the page's part).
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

#include "engine/system/picture_export.h"

namespace eng {
namespace {

EM_JS(void, pageAddPicture, (int batch, const char* name, const char* bytes, int size),
      { Module.pageKeepOutside.add(batch, UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, pageKeepPictures, (int batch, const char* zipName),
      { Module.pageKeepOutside.keep(batch, UTF8ToString(zipName)); });

// How the page kept them, as the page reports it.
enum class Way { Shared = 0, Downloaded = 1, Zipped = 2 };

class BrowserPictureExport : public PictureExport {
public:
    BrowserPictureExport(std::string sharedPlace, std::string downloadsPlace, std::string zipName)
        : sharedPlace_(std::move(sharedPlace)),
          downloadsPlace_(std::move(downloadsPlace)),
          zipName_(std::move(zipName)) {
        current() = this;
    }
    ~BrowserPictureExport() override {
        if (current() == this) current() = nullptr;
    }

    bool keepsOneAtATime() const override { return false; }  // one share sheet or zip for all

    void keep(const std::vector<KeptPicture>& pictures, Done done) override {
        if (pictures.empty()) {
            if (done) done({});
            return;
        }
        const int batch = ++lastBatch_;
        Waiting& w = waiting_[batch];
        w.done = std::move(done);
        for (const KeptPicture& p : pictures) {
            w.names.push_back(p.name);
            pageAddPicture(batch, p.name.c_str(), p.bytes.data(), int(p.bytes.size()));
        }
        pageKeepPictures(batch, zipName_.c_str());
    }

    /// The page's answer for `batch`.
    void finished(int batch, int kept, Way way) {
        const auto it = waiting_.find(batch);
        if (it == waiting_.end()) return;
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        KeepResult r;
        r.kept = kept;
        r.place = placeOf(way);
        if (kept > 0) r.names = w.names;
        if (way == Way::Zipped && kept > 0) r.names = {zipName_};
        if (w.done) w.done(r);
    }

    static BrowserPictureExport*& current() {
        static BrowserPictureExport* instance = nullptr;
        return instance;
    }

private:
    struct Waiting {
        Done done;
        std::vector<std::string> names;
    };

    const std::string& placeOf(Way way) const { return way == Way::Shared ? sharedPlace_ : downloadsPlace_; }

    std::string sharedPlace_, downloadsPlace_, zipName_;
    int lastBatch_ = 0;
    std::map<int, Waiting> waiting_;
};

}  // namespace

std::unique_ptr<PictureExport> newBrowserPictureExport(std::string sharedPlace, std::string downloadsPlace,
                                                       std::string zipName) {
    return std::make_unique<BrowserPictureExport>(std::move(sharedPlace), std::move(downloadsPlace),
                                                  std::move(zipName));
}

}  // namespace eng

/// The page's answer to a keep: how many pictures arrived and how (0 shared, 1 the
/// picture downloaded, 2 a zip downloaded).
extern "C" EMSCRIPTEN_KEEPALIVE void engine_keep_outside_done(int batch, int kept, int way) {
    if (auto* e = eng::BrowserPictureExport::current()) e->finished(batch, kept, static_cast<eng::Way>(way));
}
#endif
