#pragma once
// Whether what the app wrote into its documents folder is kept. On a disk every write is
// kept as it is made; in a browser the folder is a copy in memory that is written back
// to the browser's storage, which takes a while and which the browser may refuse
// (private mode, a full quota). The host that keeps the folder elsewhere sets a keeper.
#include <functional>

namespace eng {

class Storage {
public:
    using Done = std::function<void(bool kept)>;
    /// Starts keeping everything written so far and calls `done` (at once, or in a later
    /// frame) with whether it is kept.
    using Keeper = std::function<void(Done done)>;

    /// Calls `done` once everything written so far is kept, with false when it cannot
    /// be; without a keeper (a disk) at once with true.
    void keep(Done done) {
        if (keeper_)
            keeper_(std::move(done));
        else if (done)
            done(true);
    }
    void setKeeper(Keeper k) { keeper_ = std::move(k); }

private:
    Keeper keeper_;
};

}  // namespace eng
