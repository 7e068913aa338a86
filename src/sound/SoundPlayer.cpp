/*
 * Plays effects by tag or entry while the stored switch is on, and ties the library, the output
 * sink and the per-frame emitter update together. Start creates the sink, makes it AudioHelper's
 * and loads the library; Stop undoes this in an order that keeps the sink alive until the emitters
 * are stopped.
 */
#include "sound/SoundPlayer.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "sound/AudioHelper.h"
#include "sound/AudioOutputSink.h"
#include "log/GameLog.h"

namespace korvel {

EventToken SoundPlayer::updateToken = 0;

namespace {

Sounds& Library() {
    static Sounds sounds;
    return sounds;
}

void Store(const char* key, int value) {
    SettingsStore* store = SettingsStore::Current();
    if (!store) {
        GameLog::Error(GameLog::DATA(), "No settings store;", key, "not kept");
        return;
    }
    store->SetInt(key, value);
    store->Save();
}

} // namespace

bool SoundPlayer::IsOn() {
    SettingsStore* store = SettingsStore::Current();
    return (store ? store->GetInt(SOUND_KEY, 1) : 1) == 1;
}

void SoundPlayer::OnSound() {
    Store(SOUND_KEY, 1);
}
void SoundPlayer::OffSound() {
    Store(SOUND_KEY, 0);
}

void SoundPlayer::LoadSounds(Sounds library) {
    Library() = std::move(library);
    Library().Initialize();
    if (Engine* engine = Engine::Current()) {
        // Drops the earlier subscription first, so loading again does not update the emitters
        // twice a frame.
        engine->onUpdate.Unsubscribe(updateToken);
        updateToken = engine->onUpdate.Subscribe([] { TempClip::UpdateAll(AudioHelper::Now()); });
    }
}

Sounds& SoundPlayer::GetSounds() {
    return Library();
}

namespace {
std::unique_ptr<AudioOutputSink>& OutputSink() {
    static std::unique_ptr<AudioOutputSink> sink;
    return sink;
}
} // namespace

void SoundPlayer::Start(AudioOutput& output, const SoundSet& set) {
    // Assigning destroys any previous sink, whose destructor clears AudioHelper's slot if it was
    // current, so SetSink has to follow.
    OutputSink() = std::make_unique<AudioOutputSink>(output);
    AudioHelper::SetSink(OutputSink().get());
    LoadSounds(AudioOutputSink::LibraryOf(set));
}

void SoundPlayer::Stop() {
    if (Engine* engine = Engine::Current()) engine->onUpdate.Unsubscribe(updateToken);
    updateToken = 0;
    TempClip::StopAll();
    // Compared before the reset, and only our own sink is removed; one set by someone else stays.
    if (AudioHelper::Sink() == OutputSink().get()) AudioHelper::SetSink(nullptr);
    OutputSink().reset();
    // The set's sounds go with it: taps after this make no emitters nobody updates.
    Library() = Sounds{};
    Library().Initialize();
}

void SoundPlayer::PlayUIClick() {
    Play("clickUI");
}

void SoundPlayer::Play(ClipInfo& clipInfo) {
    if (!IsOn()) return;
    AudioHelper::Play(clipInfo);
}

void SoundPlayer::Play(const std::string& tag) {
    if (!IsOn()) return;
    if (ClipInfo* info = Library().GetInfoByTag(tag)) AudioHelper::Play(*info);
}

} // namespace korvel
