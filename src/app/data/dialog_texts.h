#pragma once
// The texts of the app's alerts, by interface language.
#include <string>

namespace app {

/// The picture view's two alerts: the delete question and the failed deletion.
struct PictureViewTexts {
    std::string language;  ///< two letters
    std::string title;
    std::string askMessage, yes, no;
    std::string failedMessage, ok;
};

/// The texts for a device language (two letters): English on an English device, the
/// app's German everywhere else.
const PictureViewTexts& pictureViewTexts(const std::string& deviceLanguage);

}  // namespace app
