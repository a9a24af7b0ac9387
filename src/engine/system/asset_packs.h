#pragma once
// Which packages of the app's pictures and sounds are there yet. On a disk every one is;
// a browser fetches the first before the app starts and the others in the background,
// one after another, and its host tells how far each has come.
#include <functional>
#include <string>

namespace eng {

class AssetPacks {
public:
    /// What the host knows: the loaded share of a package (1: there), and a request to
    /// fetch one before the others still to come.
    struct Source {
        std::function<double(const std::string& pack)> share;
        std::function<void(const std::string& pack)> want;
    };

    /// The loaded share of `pack`, from 0 to 1; without a source (a disk) 1.
    double share(const std::string& pack) const { return source_.share ? source_.share(pack) : 1.0; }
    bool ready(const std::string& pack) const { return share(pack) >= 1.0; }
    /// Asks for `pack` before the other packages still to come; nothing when it is there.
    void want(const std::string& pack) {
        if (source_.want && !ready(pack)) source_.want(pack);
    }
    void setSource(Source s) { source_ = std::move(s); }

private:
    Source source_;
};

}  // namespace eng
