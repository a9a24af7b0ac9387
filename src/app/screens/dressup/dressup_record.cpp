#include "app/screens/dressup/dressup_record.h"

#include <cmath>

#include "app/data/tables/scenes.h"

namespace app {
namespace {

std::optional<std::string> stringField(const eng::Value& params, const char* key) {
    const eng::Value& v = params.get(key);
    if (!v.isString()) return std::nullopt;
    return v.asString();
}

// A scene index must name an entry of the list: a fraction, a string or a number out of
// range would load no picture and leave a screen without a scene.
std::optional<int> sceneIndexField(const eng::Value& params, bool underwaterList) {
    const eng::Value& v = params.get("sceneIndex");
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    if (!std::isfinite(n) || n != std::floor(n)) return std::nullopt;
    const auto& list = underwaterList ? data::SCENES_TIDEWISP_WATER() : data::SCENES_TIDEWISP_LAND();
    if (n < 1 || n > static_cast<double>(list.size())) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

const std::string& DressUpRecord::variant() const {
    static const std::string none;
    return character ? *character : none;
}

eng::Value DressUpRecord::backRecord() const {
    eng::Value r = eng::Value::object();
    if (character) r.set("char", *character);
    if (path) r.set("path", *path);
    if (type) r.set("type", *type);
    return r;
}

DressUpRecord readDressUpRecord(const eng::Value& params, bool alwaysLand) {
    DressUpRecord r;
    if (!params.isObject()) return r;
    r.character = stringField(params, "char");
    r.path = stringField(params, "path");
    r.type = stringField(params, "type");
    r.isUnderwater = params.get("isUnderwater").asBool(false);
    r.underwaterList = r.isUnderwater && !alwaysLand;
    r.sceneIndex = sceneIndexField(params, r.underwaterList);
    r.outfit = params.get("outfit");
    r.playOn = stringField(params, "playOn");
    return r;
}

}  // namespace app
