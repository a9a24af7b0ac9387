// The parents' pages: the imprint of the (fictional) maker and the privacy texts in
// German and English, set as pictures of readable text on a soft card.
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fonts.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;

// Layout units, not pixels: `page` scales them to the picture it is given. Text gets 1190 - 2 *
// 100 = 990 units across.
constexpr double kWidth = 1190, kMargin = 100;
const Color kText{0.24, 0.17, 0.38};

// The kind settles type size, face, colour, line spacing and indent. `layOut` and `setPage` each
// test it, so a new kind has to be handled in both as well as in `sizeOf`.
enum class Kind { Title, Heading, Body };
struct Block {
    Kind kind;
    std::string text;
};

// Type sizes in layout units. `addInfoPages` fills them by position, so {76, 46, 40} means title
// 76, heading 46, body 40; reordering the fields would silently swap the sizes.
struct Typesetting {
    double title, heading, body;
};

double sizeOf(Kind k, const Typesetting& t) {
    return k == Kind::Title ? t.title : k == Kind::Heading ? t.heading : t.body;
}

// Breaks the text into lines no wider than `width` at the current font; "\n" forces a break.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width) {
    // Measuring depends on the font set on `cr`, so the caller selects face and size first. An
    // empty text gives no lines, while an empty paragraph between two breaks gives one empty line
    // and so keeps its vertical space.
    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        std::stringstream words(paragraph);
        std::string word, line;
        // Reading word by word drops leading blanks and turns a run of spaces into one.
        while (words >> word) {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per word of a page
            const std::string candidate = line.empty() ? word : line + " " + word;
            cairo_text_extents_t ext;
            cairo_text_extents(cr, candidate.c_str(), &ext);
            // The test for an empty line lets a single word wider than the column stand on its own
            // line and run over; without it an empty line would be pushed first.
            if (ext.x_advance > width && !line.empty()) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // The last line of a paragraph never meets the width test that pushes the others, so it is
        // added here.
        lines.push_back(line);
    }
    return lines;
}

// A block with its finished line breaks. `block` points into the list handed to `layOut`, which
// must outlive this; the page texts do, being static.
struct Laid {
    const Block* block;
    std::vector<std::string> lines;
    double height;
};

// Measures without drawing, so `setPage` knows the total height before it places anything. It
// changes the current font as it goes and leaves the last block's font set.
std::vector<Laid> layOut(cairo_t* cr, const std::vector<Block>& blocks, const Typesetting& t) {
    std::vector<Laid> laid;
    for (const Block& b : blocks) {
        const double size = sizeOf(b.kind, t);
        useFont(cr, b.kind == Kind::Body ? Face::Regular : Face::Bold, size);
        // Headings wrap at 940 instead of 990, because `setPage` moves them 50 to the right to
        // make room for the star.
        auto lines = wrap(cr, b.text, kWidth - 2 * kMargin - (b.kind == Kind::Heading ? 50 : 0));
        const double lineHeight = size * (b.kind == Kind::Body ? 1.45 : 1.25);
        // Height is the lines plus a gap of 0.6 of the type size. Two body lines at size 40 take 2
        // * 58 + 24 = 140. `setPage` advances by the same factors, so change them in both places.
        laid.push_back({&b, lines, lines.size() * lineHeight + size * 0.6});
    }
    return laid;
}

// Paints over the whole surface, so it has to come before any text.
void card(cairo_t* cr, double h) {
    setColor(cr, pal::lilacPale);
    cairo_paint(cr);
    roundedRect(cr, 30, 30, kWidth - 60, h - 60, 50);
    fillOutlined(cr, pal::cream, pal::lilac, 8);
    // The last argument comes from the layout height, not the pixel height, so a page passes the
    // same value at every scale.
    scatterSparkles(cr, 40, 40, kWidth - 80, 90, 12, 14, withAlpha(pal::gold, 0.8), static_cast<uint64_t>(h));
}

// Sets the blocks top-down on a card of height h; the room left over is shared out
// before the headings, so each page fills its stated height.
void setPage(cairo_t* cr, double h, const std::vector<Block>& blocks, const Typesetting& t) {
    card(cr, h);
    const auto laid = layOut(cr, blocks, t);
    double total = 0;
    int headings = 0;
    for (const Laid& l : laid) {
        total += l.height;
        // The comparison counts as 1 for a heading and 0 otherwise.
        headings += l.block->kind == Kind::Heading;
    }
    const double room = h - 2 * kMargin - total;
    // Thrown while the picture is drawn, not when it is registered. A longer text or larger type
    // therefore needs a larger height in `addInfoPages`.
    if (room < 0) throw std::runtime_error("text is taller than the page");
    // Each heading gets an equal share, but at most 2.5 heading sizes: 115 on the imprint with
    // size 46. With 600 to spare, its three headings would take 345 and the rest would stay blank
    // at the bottom. A page without headings skips the division.
    const double extra = headings ? std::min(room / headings, t.heading * 2.5) : 0;
    // Starting 20 below the margin still fits: the text ends no lower than h - 80, while the
    // card's edge lies at h - 30.
    double y = kMargin + 20;
    for (const Laid& l : laid) {
        const Kind kind = l.block->kind;
        const double size = sizeOf(kind, t);
        if (kind == Kind::Heading) y += extra;
        // Must be the same face and size as in `layOut`, or the stored line breaks no longer match
        // the drawn widths.
        useFont(cr, kind == Kind::Body ? Face::Regular : Face::Bold, size);
        const double lineHeight = size * (kind == Kind::Body ? 1.45 : 1.25);
        double x = kMargin;
        if (kind == Kind::Heading) {
            starPath(cr, kMargin + 18, y + size * 0.62, size * 0.5, size * 0.22, 5);
            setColor(cr, pal::pinkDeep);
            cairo_fill(cr);
            x += 50;
        }
        for (const std::string& line : l.lines) {
            // Cairo places text by its baseline, so y goes down by the type size before drawing
            // and by the rest of the line height after it: 40, then 18, for body text at size 40.
            y += size;
            double lx = x;
            if (kind == Kind::Title) {
                cairo_text_extents_t ext;
                cairo_text_extents(cr, line.c_str(), &ext);
                // Each title line is centred on its own advance width; other kinds start at the
                // left.
                lx = kWidth / 2 - ext.x_advance / 2;
            }
            cairo_move_to(cr, lx, y);
            setColor(cr, kind == Kind::Body ? kText : pal::lilacDeep);
            cairo_show_text(cr, line.c_str());
            y += lineHeight - size;
        }
        y += size * 0.6;
    }
}

// Built on the first call and kept until the program ends, so the returned reference and the
// pointers in `Laid` stay valid. The breaks in the address are forced ones, one line for each
// part.
const std::vector<Block>& imprint() {
    static const std::vector<Block> blocks{
        {Kind::Title, "Impressum"},
        {Kind::Heading, "Anbieter"},
        {Kind::Body, "Quillbeam Kinder-Apps\nInhaberin: Mara Federlicht\nLichtweg 7\n12345 Sternhausen\nDeutschland"},
        {Kind::Heading, "Kontakt"},
        {Kind::Body, "E-Mail: hallo@quillbeam.example\nTelefon: +49 123 4567890"},
        {Kind::Heading, "Verantwortlich für den Inhalt"},
        {Kind::Body, "Mara Federlicht, Anschrift wie oben.\nTidewisp, Version 1.6"},
    };
    return blocks;
}

// Adjacent literals are joined with nothing between them, so a piece that carries on a sentence
// ends in its own space. Bullets are plain characters after a forced break; their wrapped lines
// return to the left margin without an indent.
const std::vector<Block>& privacyGerman() {
    static const std::vector<Block> blocks{
        {Kind::Title, "Datenschutz"},
        {Kind::Body,
         "Tidewisp ist eine Anzieh- und Sticker-App für Kinder. Hier steht, welche Daten die App "
         "verwendet: fast keine, und alle bleiben auf dem Gerät."},
        {Kind::Heading, "Kurz gesagt"},
        {Kind::Body,
         "Die App sammelt keine persönlichen Daten und sendet nichts. Sie funktioniert ganz ohne "
         "Internet, ohne Anmeldung und ohne Werbung."},
        {Kind::Heading, "Kein Internet"},
        {Kind::Body,
         "Tidewisp baut keine Verbindung ins Internet auf. Es gibt keine Statistik-Dienste, keine "
         "Werbung, keine Käufe in der App und keine Links nach draußen."},
        {Kind::Heading, "Kein Konto"},
        {Kind::Body,
         "Man muss sich nirgends anmelden. Die App fragt nach keinem Namen, keiner E-Mail-Adresse "
         "und keinem Alter."},
        {Kind::Heading, "Was auf dem Gerät gespeichert wird"},
        {Kind::Body,
         "Nur im eigenen Ordner der App und nur auf diesem Gerät:\n"
         "• die Fotos, die Ihr Kind mit der Kamera-Taste von seiner Spielszene macht, im "
         "Galerie-Ordner der App;\n"
         "• ein Bild der zuletzt angezogenen Figur, das beim nächsten Anziehen überschrieben wird;\n"
         "• eine kleine Datenbank mit Einstellungen der App.\n"
         "Die Fotos zeigen nur die gemalte Spielszene. Kamera und Mikrofon des Geräts werden nicht "
         "benutzt."},
        {Kind::Heading, "Keine Weitergabe"},
        {Kind::Body, "Da nichts gesendet wird, gibt die App auch nichts an andere weiter."},
        {Kind::Heading, "Löschen"},
        {Kind::Body,
         "Ein Foto löschen: in der Galerie das Foto antippen, dann den Mülleimer, und mit „Ja“ "
         "bestätigen.\nAlles löschen: die App vom Gerät entfernen. Dabei werden alle Fotos, das Bild "
         "der Figur und die Datenbank gelöscht."},
        {Kind::Heading, "Fragen"},
        {Kind::Body,
         "Schreiben Sie uns: hallo@quillbeam.example\nQuillbeam Kinder-Apps, Lichtweg 7, 12345 "
         "Sternhausen"},
    };
    return blocks;
}

// Has the same headings in the same order as the German text, so a change to one usually belongs
// in the other. The button word "Ja" stays German here, with its meaning beside it.
const std::vector<Block>& privacyEnglish() {
    static const std::vector<Block> blocks{
        {Kind::Title, "Privacy"},
        {Kind::Body,
         "Tidewisp is a dress-up and sticker app for children. This page tells you which data the "
         "app uses: almost none, and all of it stays on the device."},
        {Kind::Heading, "In short"},
        {Kind::Body,
         "The app collects no personal data and sends nothing anywhere. It works completely "
         "offline, without an account and without advertising."},
        {Kind::Heading, "No internet"},
        {Kind::Body,
         "Tidewisp never connects to the internet. There are no analytics services, no "
         "advertisements, no in-app purchases and no links that lead out of the app."},
        {Kind::Heading, "No account"},
        {Kind::Body, "Nobody needs to sign in. The app never asks for a name, an email address or an age."},
        {Kind::Heading, "What is kept on the device"},
        {Kind::Body,
         "Only in the app's own folder, and only on this device:\n"
         "• the photos your child takes of a play scene with the camera button, in the app's "
         "gallery folder;\n"
         "• one picture of the figure dressed last, which is replaced the next time a figure is "
         "finished;\n"
         "• a small database with the app's settings.\n"
         "The photos show only the painted play scene. The device's camera and microphone are "
         "never used."},
        {Kind::Heading, "Nothing is shared"},
        {Kind::Body, "As nothing is sent, the app does not pass anything on to anyone."},
        {Kind::Heading, "Deleting"},
        {Kind::Body,
         "To delete a photo: open the gallery, tap the photo, tap the bin and confirm with "
         "\"Ja\" (yes).\nTo delete everything: remove the app from the device. This deletes all "
         "photos, the picture of the figure and the database."},
        {Kind::Heading, "Questions"},
        {Kind::Body,
         "Write to us: hallo@quillbeam.example\nQuillbeam Kinder-Apps, Lichtweg 7, 12345 Sternhausen, "
         "Germany"},
    };
    return blocks;
}

// Takes the function rather than its list, so a text is built only when its page is first drawn.
// The lambda copies all it needs and can outlive this call.
DrawFn page(const std::vector<Block>& (*blocks)(), double height, Typesetting t) {
    return [blocks, height, t](cairo_t* cr, double w, double h) {
        // Maps the layout onto the requested size; a target 1428 wide gives a scale of 1.2.
        cairo_scale(cr, w / kWidth, h / height);
        setPage(cr, height, blocks(), t);
    };
}

}  // namespace

void addInfoPages(Manifest& m) {
    // Shown 360 units wide (1536 pixels on a 2048 × 1536 tablet); the tallest variant
    // stays within 8192 pixels, the texture limit of common graphics drivers.
    const std::vector<double> variants{1.0, 1.2};
    // The height stands twice in each entry, as picture size and as layout height. Keep the two
    // equal, or the text is stretched vertically.
    m.pictures.push_back({"images/eltern/eltern_impressum_inhalt.png", kWidth, 1190, page(imprint, 1190, {76, 46, 40}),
                          variants, "info pages"});
    m.pictures.push_back({"images/eltern/datenschutz.png", kWidth, 3704, page(privacyGerman, 3704, {80, 50, 42}),
                          variants, "info pages"});
    // The tallest page: at the 1.2 variant 6802 becomes about 8162, just under the 8192 limit, so
    // there is hardly room to grow. Larger type or more text would need a smaller variant.
    m.pictures.push_back({"images/eltern/datenschutz_en.png", kWidth, 6802, page(privacyEnglish, 6802, {110, 72, 62}),
                          variants, "info pages"});
}

}  // namespace assetgen::world
