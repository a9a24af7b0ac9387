/*
 * Holds the words of the parents' screens in German and English and puts together the messages
 * that carry a number, a place, a size or a date. Every function takes the language and chooses
 * through german(), so both sides follow one rule. Fixed texts come as pointers into constant
 * tables and stay valid for the whole run; composed ones are returned as new strings. Nothing here
 * keeps state.
 */
#include "app/screens/parents/parents_texts.h"

#include <ctime>
#include <cstdio>

namespace app {
namespace {

struct Words {
    const char* de;
    const char* en;
};

// One row a text, in the order of ParentsText.
constexpr Words kTexts[] = {
    {"Für Eltern", "For parents"},
    {"Tippe diese Zahl ein:", "Type in this number:"},
    {"Zu viele Versuche. Bitte warte eine Minute.", "Too many tries. Please wait a minute."},
    {"Eltern-Ecke", "Parents' corner"},
    {"Fotos", "Photos"},
    {"Zuletzt gelöscht", "Recently deleted"},
    {"Ton und Bewegung", "Sound and motion"},
    {"Speicher", "Storage"},
    {"Alle auswählen", "Select all"},
    {"Keine auswählen", "Select none"},
    {"Außerhalb der App behalten", "Keep outside the app"},
    {"Tippe zuerst auf die Fotos, die Du behalten möchtest.", "First tap the photos you want to keep."},
    {"Die Fotos konnten nicht gespeichert werden.", "The photos could not be saved."},
    {"Hier ist nichts. Gelöschte Fotos bleiben 30 Tage hier.", "Nothing here. Deleted photos stay here for 30 days."},
    {"Zurückholen", "Restore"},
    {"Endgültig löschen", "Delete for good"},
    {"Gelöscht am %1", "Deleted on %1"},
    {"Gelöschte Fotos bleiben 30 Tage hier.", "Deleted photos stay here for 30 days."},
    {"Musik", "Music"},
    {"Geräusche", "Sound effects"},
    {"an", "on"},
    {"aus", "off"},
    {"%1 Fotos", "%1 photos"},
    {"1 Foto", "1 photo"},
    {"Belegter Platz: %1", "Space used: %1"},
    {"Alle Fotos löschen", "Delete all photos"},
    {"Noch keine Fotos.", "No photos yet."},
    {"Alle Fotos löschen?", "Delete all photos?"},
    {"Alle Fotos kommen in „Zuletzt gelöscht“ und bleiben dort 30 Tage.",
     "All photos go to \"Recently deleted\" and stay there for 30 days."},
    {"Löschen", "Delete"},
    {"Abbrechen", "Cancel"},
    {"Endgültig löschen?", "Delete for good?"},
    {"Das Foto lässt sich danach nicht mehr zurückholen.", "The photo cannot be restored afterwards."},
    {"Spielzeit", "Play timer"},
    {"Kinder", "Children"},
    {"Ruhige Bilder", "Calm mode"},
    {"Hinweis", "Note"},
    {"Ok", "OK"},
    {"1 Foto konnte nicht gelöscht werden und ist noch in der Galerie.",
     "1 photo could not be deleted and is still in the gallery."},
    {"%1 Fotos konnten nicht gelöscht werden und sind noch in der Galerie.",
     "%1 photos could not be deleted and are still in the gallery."},
    {"Das Foto konnte nicht zurückgeholt werden und ist noch hier.",
     "The photo could not be restored and is still here."},
    {"Das Foto konnte nicht gelöscht werden und ist noch hier.", "The photo could not be deleted and is still here."},
    {"Anhalten", "Stop"},
};
// Stops the build when a text is added to the enum or the table alone. It compares only the
// counts, so a new row must also stand at the same position as its enum value.
static_assert(std::size(kTexts) == size_t(ParentsText::Count_));

// The index is the digit itself, so the order from zero to nine must stay.
constexpr Words kDigits[] = {
    {"null", "zero"}, {"eins", "one"},  {"zwei", "two"},     {"drei", "three"}, {"vier", "four"},
    {"fünf", "five"}, {"sechs", "six"}, {"sieben", "seven"}, {"acht", "eight"}, {"neun", "nine"},
};

// Only exactly "de" counts as German. Every other code gets English, even a longer one such as
// "de-AT".
bool german(const std::string& language) { return language == "de"; }
const char* pick(const std::string& language, const Words& w) { return german(language) ? w.de : w.en; }

}  // namespace

// The enum value is used as the index without a check, so Count_ must not be passed: it lies one
// past the last row.
const char* parentsText(const std::string& language, ParentsText t) { return pick(language, kTexts[size_t(t)]); }

// Replaces each "%1" in the text: "%1 Fotos" with "12" becomes "12 Fotos". A text without the mark
// comes back unchanged.
std::string fillIn(const std::string& text, const std::string& value) {
    std::string out = text;
    // The search goes on behind the inserted value, so a value that itself contains "%1" is not
    // filled again and the loop comes to an end.
    for (auto at = out.find("%1"); at != std::string::npos; at = out.find("%1", at + value.size()))
        out.replace(at, 2, value);
    return out;
}

// Gives an empty word for anything outside 0 to 9 instead of reading beyond the table.
const char* digitWord(const std::string& language, int digit) {
    return digit >= 0 && digit <= 9 ? pick(language, kDigits[digit]) : "";
}

// The sentences are put together here and not in the table, because the verb changes with the
// count as well: "1 photo is", but "3 photos are". Nothing kept has a text of its own, which
// leaves out the place.
std::string keptMessage(const std::string& language, int kept, const std::string& place) {
    if (kept == 0) return parentsText(language, ParentsText::KeptNone);
    const std::string n = std::to_string(kept);
    if (german(language))
        return (kept == 1 ? std::string("1 Foto ist") : n + " Fotos sind") + " jetzt außerhalb der App: " + place;
    return (kept == 1 ? std::string("1 photo is") : n + " photos are") + " now kept outside the app: " + place;
}

// Sizes count in thousands, not in 1024s. Examples: 1500 bytes give "2 kB", and 2345678 bytes give
// "2.3 MB", or "2,3 MB" in German.
std::string spaceText(const std::string& language, long long bytes) {
    char buf[32];
    // Kilobytes are rounded up, so a single byte shows as 1 kB and only 0 shows as 0 kB. Just
    // below the limit, 999999 bytes give "1000 kB"; from 1000000 on it is "1.0 MB".
    if (bytes < 1000 * 1000)
        std::snprintf(buf, sizeof buf, "%lld kB", (bytes + 999) / 1000);
    else
        std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / 1e6);
    std::string s = buf;
    // The only point that can stand in the text is the decimal one, so replacing every point is
    // enough. Kilobytes are whole numbers and stay as they are.
    if (german(language))
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

// The day is that of the device's time zone, so the same moment can give different dates on two
// devices.
std::string dateText(const std::string& language, long long epochSeconds) {
    const std::time_t t = std::time_t(epochSeconds);
    std::tm tm{};
    // Writes into the local tm, not into a buffer shared with other callers as localtime() does.
    localtime_r(&t, &tm);
    // Used for English only, as German writes the month as a number. tm_mon counts from 0, so it
    // fits as the index directly, while the German form adds 1: a tm_mon of 2 gives "Mar" or "03".
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[32];
    if (german(language))
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    else
        std::snprintf(buf, sizeof buf, "%d %s %04d", tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900);
    return buf;
}

}  // namespace app
