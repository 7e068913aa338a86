#pragma once
// What the privacy settings dialog hands to the application root: the deletion of the
// player's data (the app quits after it) and the privacy policy's address.

#include <string>

namespace korvel {

class IPrivacySettings {
public:
    virtual ~IPrivacySettings() = default;
    virtual void OnDeleteMyData() = 0;
    virtual std::string GetUrlPrivacyPolicy() = 0;
};

} // namespace korvel
