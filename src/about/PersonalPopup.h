#pragma once
// The about and account dialog behind the settings dialog's About row: the version line,
// the privacy policy, the terms and the maker's page in the store, the privacy settings,
// save and exit, and the sign-in to the game services when not signed in yet. A sign-in
// that succeeds hands over to the app, which saves and starts its root afresh.

#include <functional>
#include <memory>
#include <string>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class GameServicesController;
class IPrivacySettings;
class Node;
class Text;

// What the dialog shows and leads to, from the app configuration.
struct AboutInfo {
    std::string VERSION;
    int BUNDLE_VERSION_CODE = 0;
    std::string URL_PRIVACY;
    std::string URL_TERMS;
    // The maker's page in the store; empty: the button only clicks.
    std::string URL_GOOGLE_PLAY_COMPANY;
};

struct AboutLinks {
    AboutInfo info;
    // The root, which deletes the player's data.
    IPrivacySettings* privacy = nullptr;
    GameServicesController* gameServices = nullptr;
    // After a sign-in that succeeded: save and start the app's root afresh.
    std::function<void()> reload;
};

class PersonalPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "PersonalPopup";

    PersonalPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* ourGamesText = nullptr;
    Text* saveExitText = nullptr;
    Text* privacyText = nullptr;
    Text* termsText = nullptr;
    Text* privacySettingsText = nullptr;
    Button* buttonClose = nullptr;
    Button* buttonOurGames = nullptr;
    Button* buttonSaveExit = nullptr;
    Button* buttonGooglePlay = nullptr;
    Button* buttonPrivacy = nullptr;
    Button* buttonTerms = nullptr;
    Button* buttonPrivacySettings = nullptr;
    Text* googlePlayText = nullptr;
    Text* versionText = nullptr;

    // "Version 1.4.2 (57)" from the localized "label_version", the version and the build.
    static std::string VersionLine(const std::string& label, const std::string& version, int build);

    // Binds the controls and fills the captions and the version line.
    void Setup(AboutLinks links);

    void OnClickClose();
    void OnClickOurGames();
    void OnClickSaveAndExit();
    void OnClickPrivacy();
    void OnClickTerms();
    void OnClickPrivacySettings();
    void OnClickGooglePlay();

    static BasePopup* Build(Node& holder);

private:
    void Log(const char* word);
    void OpenUrl(const std::string& url);

    AboutLinks links;
    bool bound = false;
};

} // namespace korvel
