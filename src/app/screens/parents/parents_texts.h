#pragma once
// The words of the grown-ups' screens (the parental gate and the parents' corner), in
// German and in English; every other language reads the English ones. The children's
// screens have no words and keep it that way. Each takes the device's two-letter
// language (DeviceValues::language).
#include <string>

namespace app {

enum class ParentsText {
    GateTitle,
    GatePrompt,
    GateLocked,
    CornerTitle,
    TabPhotos,
    TabBin,
    TabSound,
    TabStorage,
    SelectAll,
    SelectNone,
    KeepOutside,
    NothingSelected,
    KeptNone,
    BinEmpty,
    Restore,
    DeleteForGood,
    DeletedOn,
    BinNote,
    Music,
    Effects,
    On,
    Off,
    PhotoCount,
    PhotoCountOne,
    SpaceTaken,
    DeleteAll,
    NoPhotos,
    DeleteAllTitle,
    DeleteAllMessage,
    DeleteAllYes,
    DeleteAllNo,
    EraseTitle,
    EraseMessage,
    TabTimer,
    TabChildren,
    CalmMode,
    NoticeTitle,
    NoticeOk,
    NotDeletedOne,
    NotDeletedMany,
    NotRestored,
    NotErased,
    KeepStop,
    Count_
};

/// The text in `language`: German for "de", else English.
const char* parentsText(const std::string& language, ParentsText t);
/// `text` with every "%1" replaced by `value`.
std::string fillIn(const std::string& text, const std::string& value);

/// The digit 0–9 as a word ("sieben", "seven").
const char* digitWord(const std::string& language, int digit);

/// "2 Fotos wurden außerhalb der App gespeichert: <place>" and its English form.
std::string keptMessage(const std::string& language, int kept, const std::string& place);
/// "3,4 MB" / "3.4 MB" (kB below one megabyte).
std::string spaceText(const std::string& language, long long bytes);
/// "24.12.2026" / "24 Dec 2026" for a local time.
std::string dateText(const std::string& language, long long epochSeconds);

}  // namespace app
