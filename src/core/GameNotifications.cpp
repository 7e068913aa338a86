/*
 * Defines the static events through which parts of the game announce what happened without knowing
 * who listens. There is one instance of each for the whole program, so a subscription outlives the
 * object that made it unless it is removed.
 */
#include "core/GameNotifications.h"

namespace korvel {

HubEvent<> GameNotifications::onSave;
HubEvent<const Level&> GameNotifications::onLevelStart;
HubEvent<const Level&> GameNotifications::onLevelEnd;
HubEvent<const Level&> GameNotifications::onLevelQuit;
HubEvent<const Level&> GameNotifications::onDailyLevelStart;
HubEvent<const Level&> GameNotifications::onDailyLevelEnd;
HubEvent<const Level&> GameNotifications::onDailyLevelQuit;
HubEvent<const std::string&, int64_t> GameNotifications::onPostScore;
HubEvent<> GameNotifications::onRateShow;
HubEvent<> GameNotifications::onRateYes;
HubEvent<> GameNotifications::onRateNo;
HubEvent<> GameNotifications::onRateCancel;
HubEvent<const std::string&> GameNotifications::onOurGameClick;
// This event and the next three are AtomicEvent, the others HubEvent; a type changed here must
// change in the class declaration too.
AtomicEvent<> GameNotifications::onMove;
AtomicEvent<const Level&> GameNotifications::onGameStarting;
AtomicEvent<const Level&> GameNotifications::onGameStarted;
// The root calls RaiseAppStarted after counting the start and filling an unset first_version, so
// code run by that call finds both updated.
AtomicEvent<> GameNotifications::onAppStarted;
HubEvent<> GameNotifications::onAdRewardedRequest;
HubEvent<> GameNotifications::onAdRewardedReady;
HubEvent<const std::string&> GameNotifications::onAdRewardedStart;
// Both arguments are strings, so swapping them when raising or handling the event still compiles.
HubEvent<const std::string&, const std::string&> GameNotifications::onAdRewardedFinish;
HubEvent<> GameNotifications::onAdInterstitialRequest;
HubEvent<> GameNotifications::onAdInterstitialReady;
HubEvent<const std::string&> GameNotifications::onAdInterstitialStart;
HubEvent<const std::string&, const std::string&> GameNotifications::onAdInterstitialFinish;
HubEvent<> GameNotifications::onAdBannerClick;
HubEvent<> GameNotifications::onAdBannerShow;
HubEvent<> GameNotifications::onTutorialBegin;
HubEvent<> GameNotifications::onTutorialOpen;
HubEvent<> GameNotifications::onTutorialComplete;
HubEvent<> GameNotifications::onTutorialSkip;
HubEvent<> GameNotifications::onTutorialRepeat;
HubEvent<int> GameNotifications::onTutorialStep;
HubEvent<> GameNotifications::onUseHint;
HubEvent<const Level&> GameNotifications::onLevelRestart;
HubEvent<const Level&> GameNotifications::onDailyLevelRestart;
HubEvent<const std::string&> GameNotifications::onAchievementUnlocked;
HubEvent<bool> GameNotifications::onSocialActivated;

} // namespace korvel
